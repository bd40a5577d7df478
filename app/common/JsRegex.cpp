/*
 * Supplies JavaScript-equivalent pattern pieces, and literal replacement over Qt's regular
 * expressions.
 */
#include "common/JsRegex.h"

QString JsRegex::dot()
{
    return QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
}

QString JsRegex::space()
{
    return QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
                          "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");
}

QRegularExpression JsRegex::compiled(const QString& pattern)
{
    QRegularExpression regex(pattern);
    regex.optimize();
    return regex;
}

QString JsRegex::replaceLiteral(const QString& text, const QRegularExpression& pattern, const QString& after)
{
    // The lambda returns after unchanged, so a backslash or "$" in it is never read as a
    // reference.
    return replaceEach(text, pattern, [&after](const QRegularExpressionMatch&) { return after; });
}

QString JsRegex::replaceEach(const QString& text, const QRegularExpression& pattern,
    const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    // With no match the input comes back as it is. Otherwise each gap between matches is copied
    // and each match replaced: "a1b22c" with \d+ and "#" appends "a", "#", "b", "#", then the tail
    // "c", giving "a#b#c".
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out.append(QStringView(text).mid(copied, match.capturedStart() - copied));
        out.append(replacement(match));
        copied = match.capturedEnd();
    }
    out.append(QStringView(text).mid(copied));
    return out;
}
