#include "common/UserToast.h"
#include "common/Log.h"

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
    // The toast line keeps its own mark, without the log's "appi:": it is what log readers look for.
    qInfo().noquote() << "errrorText:" + message;
    if (sink())
        sink()(message);
}

void setSink(Sink newSink) { sink() = std::move(newSink); }

}
