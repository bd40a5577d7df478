#pragma once

#include <QString>
#include <ostream>

// Failed checks on texts print the text itself rather than its bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
