#include "common/StringUtil.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

const QString kCoverOpen = QStringLiteral(
    "<span class=\"qv-cover-random\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
    "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >");
const QString kCoverClose = QStringLiteral("</span>");

// Where each code point starts, and the text's end: a character outside the basic plane is
// never cut in half.
std::vector<qsizetype> codePointStarts(const QString& text)
{
    std::vector<qsizetype> starts;
    starts.reserve(size_t(text.size()) + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    starts.push_back(text.size());
    return starts;
}

bool mustStayVisible(QStringView piece)
{
    static const QString punctuation = QStringLiteral("，。、,.！？?!；;\n");
    for (QChar c : piece) {
        if (punctuation.contains(c) || (c >= u'0' && c <= u'9'))
            return true;
    }
    const QChar last = piece.back();
    return last >= QChar(0x2460) && last <= QChar(0x2469); // ① to ⑩
}

struct TagStarts {
    bool comment = false; // "<!--"
    bool script = false; // "<script" in any case
};

// One look at every "<" of the text, in place of a search per pattern.
TagStarts tagStarts(const QString& text)
{
    static const QLatin1String script("script");
    TagStarts found;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        const QStringView after = QStringView(text).mid(open + 1);
        if (after.startsWith(QLatin1String("!--")))
            found.comment = true;
        // Compared as the case-insensitive pattern does: letters in either case, and the long
        // s (U+017F) for "s".
        bool isScript = after.size() >= script.size();
        for (qsizetype i = 0; isScript && i < script.size(); ++i) {
            const char16_t c = after.at(i).unicode();
            isScript = (c < 0x80 && (c | 0x20) == char16_t(script.at(i).unicode())) || (i == 0 && c == 0x017F);
        }
        found.script = found.script || isScript;
    }
    return found;
}

bool startsBlockTag(QStringView name)
{
    auto is = [name](qsizetype at, char16_t lower) {
        return at < name.size() && (name.at(at).unicode() | 0x20) == lower;
    };
    if (is(0, u'p'))
        return true;
    if (is(0, u'd'))
        return is(1, u'i') && is(2, u'v');
    if (is(0, u'b'))
        return is(1, u'r');
    if (is(0, u'l'))
        return is(1, u'i');
    return is(0, u'h') && name.size() > 1 && name.at(1) >= u'1' && name.at(1) <= u'6';
}

// Every tag "<p …>", "<div …>", "<br …>", "<li …>" or "<h1 …>" to "<h6 …>" (any case; the
// name's start is enough) replaced by a line break.
QString breakBlocks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        if (!startsBlockTag(QStringView(text).mid(open + 1)))
            continue;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break; // no tag closes after this point
        out += QStringView(text).mid(done, open - done);
        out += u'\n';
        done = close + 1;
        open = close;
    }
    out += QStringView(text).mid(done);
    return out;
}

// The text with every "<…>" taken out.
QString withoutTags(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', done)) {
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        out += QStringView(text).mid(done, open - done);
        done = close + 1;
    }
    out += QStringView(text).mid(done);
    return out;
}

} // namespace

QString StringUtil::generateCloze(const QString& text, CoverRandom& random)
{
    const std::vector<qsizetype> starts = codePointStarts(text);
    const size_t length = starts.size() - 1;
    auto chars = [&](size_t from, size_t count) {
        return QStringView(text).mid(starts[from], starts[from + count] - starts[from]);
    };
    QString out;
    // About one cover of some 160 characters per five characters of text.
    out.reserve(text.size() * 36 + 16);
    size_t i = 0;
    while (i < length) {
        if (random.bounded(100) >= 70) {
            out += chars(i++, 1);
            continue;
        }
        const size_t maxPiece = std::min<size_t>(3, length - i);
        const size_t n = size_t(random.bounded(int(maxPiece))) + 1;
        const QStringView piece = chars(i, n);
        if (mustStayVisible(piece)) {
            out += chars(i++, 1);
            continue;
        }
        out += kCoverOpen;
        out += piece;
        out += kCoverClose;
        i += n;
        const size_t visible = size_t(random.bounded(4)) + 1;
        for (size_t k = 0; k < visible && i < length; ++k)
            out += chars(i++, 1);
    }
    return out;
}

QStringList StringUtil::extractTextSegments(const QString& html)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression script(QStringLiteral("<script.*?>.*?</script>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);

    QString text = html;
    // Each pattern only where its start is present: most fields hold no comment or script.
    const TagStarts starts = tagStarts(text);
    if (starts.comment)
        text.remove(comment);
    if (starts.script)
        text.remove(script);
    if (text.contains(QLatin1String("&nbsp;")))
        text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    if (text.contains(u'<'))
        text = withoutTags(breakBlocks(text));
    QStringList lines;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed.toString());
    }
    return lines;
}

QString StringUtil::removeHtmlTags(const QString& html)
{
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"));
    static const QRegularExpression script(QStringLiteral("<script.*?>.*?</script>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));

    QString text = html;
    text.remove(comment);
    text.remove(script);
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return text;
}

QString StringUtil::processStringForTTS(const QString& text)
{
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    QString s = text;
    s.replace(spaces, QStringLiteral("."));
    auto isLatin = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u' ' && i > 0 && i < s.size() - 1 && !(isLatin(s.at(i - 1)) && isLatin(s.at(i + 1))))
            out += u',';
        else
            out += c;
    }
    return out;
}

QString StringUtil::formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == std::trunc(value) && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 1);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, end - buffer);
}
