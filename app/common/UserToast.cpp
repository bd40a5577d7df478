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
    applog::i("errrorText:" + message);
    if (sink())
        sink()(message);
}

void setSink(Sink newSink) { sink() = std::move(newSink); }

}
