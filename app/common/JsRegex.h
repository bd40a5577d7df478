#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>

// Card templates were written against JavaScript's regular expressions. These pieces give
// Qt's engine the same meaning, and replacements insert text as it stands (Qt's replace()
// would read "\1" in the inserted text as a back-reference).
class JsRegex {
public:
    // JavaScript's "." : anything but a line terminator.
    static QString dot();
    // JavaScript's "\s": the Unicode spaces and line terminators.
    static QString space();
    // One character of "\s".
    static bool isSpace(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A)
            || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
    }
    // A pattern compiled and optimised once, for patterns kept and matched many times.
    static QRegularExpression compiled(const QString& pattern);

    static QString replaceLiteral(
        const QString& text, const QRegularExpression& pattern, const QString& after);
    static QString replaceEach(const QString& text, const QRegularExpression& pattern,
        const std::function<QString(const QRegularExpressionMatch&)>& replacement);
};
