#pragma once

#include "common/Log.h"

#include <QDebug>

// The log calls for several values, written as a Qt log line writes them: separated by spaces,
// texts unquoted.
namespace applog {

namespace detail {
template <typename... A> QString join(const A&... parts)
{
    QString text;
    {
        QDebug stream(&text);
        stream.noquote();
        (stream << ... << parts);
    }
    if (text.endsWith(u' '))
        text.chop(1);
    return text;
}
}

template <typename... A> void i(const A&... parts) { i(detail::join(parts...)); }
template <typename... A> void w(const A&... parts) { w(detail::join(parts...)); }
template <typename... A> void e(const A&... parts) { e(detail::join(parts...)); }
}
