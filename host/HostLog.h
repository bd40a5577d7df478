#pragma once

#include <QString>
#include <cstdio>

namespace hostlog {
// The host's log: one line on the standard output.
inline void line(const QString& text)
{
    std::fputs(text.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}
}
