#include "common/UserToast.h"

#include <QtDebug>

namespace usertoast {

namespace {
Sink& sink()
{
    static Sink current;
    return current;
}
}

void show(const QString& message)
{
    qInfo().noquote() << "errrorText:" + message;
    if (sink())
        sink()(message);
}

void setSink(Sink newSink) { sink() = std::move(newSink); }

}
