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

    static QString replaceLiteral(
        const QString& text, const QRegularExpression& pattern, const QString& after);
    static QString replaceEach(const QString& text, const QRegularExpression& pattern,
        const std::function<QString(const QRegularExpressionMatch&)>& replacement);
};
