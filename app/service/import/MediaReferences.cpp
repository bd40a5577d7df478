#include "service/import/MediaReferences.h"

#include <QRegularExpression>
#include <optional>

namespace MediaReferences {

namespace {

QString unescapeHtml(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The new name of a reference as written in the field, or nothing.
std::optional<QString> renamed(const QString& written, const QHash<QString, QString>& renames)
{
    if (auto it = renames.constFind(written); it != renames.cend())
        return *it;
    const QString plain = unescapeHtml(written);
    if (plain != written)
        if (auto it = renames.constFind(plain); it != renames.cend())
            return it->toHtmlEscaped();
    return std::nullopt;
}

// src="name", src='name', src=name; and [sound:name].
const QRegularExpression& referencePattern()
{
    static const QRegularExpression reference(QStringLiteral(
        R"re((\bsrc\s*=\s*)(?:"([^"]*)"|'([^']*)'|([^\s"'>]+))|\[sound:([^\]]+)\])re"),
        QRegularExpression::CaseInsensitiveOption);
    return reference;
}

// Each reference the pattern captures (in its first matched group from `firstGroup` on) that
// `renames` names, pointed at its new name; the rest of the text byte for byte.
QString rewriteMatches(const QString& text, const QRegularExpression& reference, int firstGroup,
    const QHash<QString, QString>& renames)
{
    QString result;
    qsizetype copied = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        for (int group = firstGroup; group <= match.lastCapturedIndex(); ++group) {
            if (match.capturedStart(group) < 0)
                continue;
            if (const auto name = renamed(match.captured(group), renames)) {
                result += QStringView(text).mid(copied, match.capturedStart(group) - copied);
                result += *name;
                copied = match.capturedEnd(group);
            }
            break;
        }
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

// What referencePattern finds, and the style sheet's url("name"), url('name'), url(name) and
// @import "name", in one pass: a new name is never looked at again.
const QRegularExpression& templateReferencePattern()
{
    static const QRegularExpression reference(referencePattern().pattern()
            + QStringLiteral(
                R"re(|\burl\(\s*(?:"([^"]*)"|'([^']*)'|([^\s"'()]+))\s*\)|@import\s+(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    return reference;
}

} // namespace

QString rewrite(const QString& fields, const QHash<QString, QString>& renames)
{
    if (renames.isEmpty())
        return fields;
    return rewriteMatches(fields, referencePattern(), 2, renames);
}

QString rewriteTemplate(const QString& text, const QHash<QString, QString>& renames)
{
    if (renames.isEmpty())
        return text;
    return rewriteMatches(text, templateReferencePattern(), 2, renames);
}

QSet<QString> names(const QString& fields)
{
    QSet<QString> found;
    auto matches = referencePattern().globalMatch(fields);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        for (int group = 2; group <= 5; ++group) {
            if (match.capturedStart(group) < 0)
                continue;
            const QString written = match.captured(group);
            found.insert(written);
            found.insert(unescapeHtml(written));
            break;
        }
    }
    return found;
}

}
