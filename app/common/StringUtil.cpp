#include "common/StringUtil.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

const QString kCoverOpen = QStringLiteral(
    "<span class=\"qv-cover-random\" onclick=\"if(this.style.color == 'inherit'){this.style.color = "
    "'rgba(0, 0, 0, 0)';}else{this.style.color = 'inherit';}\" >");
const QString kCoverClose = QStringLiteral("</span>");

// The first `c` at or after `from`, or -1: a plain loop, cheaper than a library search on the
// short texts of fields, where the next tag is a few characters away.
qsizetype find(QStringView text, char16_t c, qsizetype from)
{
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    const char16_t* at = std::find(begin + std::min(from, text.size()), end, c);
    return at == end ? -1 : at - begin;
}

bool mustStayVisible(QStringView piece)
{
    for (QChar c : piece) {
        switch (c.unicode()) {
        case u'，':
        case u'。':
        case u'、':
        case u',':
        case u'.':
        case u'！':
        case u'？':
        case u'?':
        case u'!':
        case u'；':
        case u';':
        case u'\n':
            return true;
        default:
            if (c >= u'0' && c <= u'9')
                return true;
        }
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
    for (qsizetype open = find(text, u'<', 0); open >= 0; open = find(text, u'<', open + 1)) {
        const QStringView after = QStringView(text).mid(open + 1);
        if (after.size() >= 3 && after.at(0) == u'!' && after.at(1) == u'-' && after.at(2) == u'-')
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

// Writes `part` at `to` with every "&nbsp;" as a space; returns the end of what it wrote.
QChar* putSpacingNbsp(QChar* to, QStringView part)
{
    static const QLatin1String nbsp("&nbsp;");
    qsizetype copied = 0;
    for (qsizetype at = find(part, u'&', 0); at >= 0; at = find(part, u'&', at + 1)) {
        if (part.sliced(at).startsWith(nbsp)) {
            to = std::copy(part.begin() + copied, part.begin() + at, to);
            *to++ = u' ';
            copied = at + nbsp.size();
            at = copied - 1;
        }
    }
    return std::copy(part.begin() + copied, part.end(), to);
}

QString spacingNbsp(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    out.truncate(putSpacingNbsp(out.data(), text) - out.constData());
    return out;
}

// "&nbsp;" as a space, then withoutTags(breakBlocks(text)), in one pass over the characters
// where the passes agree step by step: unless a tag that is not a block holds another "<"
// (breakBlocks would look at that one too). "&nbsp;" holds no "<" or ">", so spacing the text
// between tags is enough. What it writes is never longer than the text: it is written into a
// string of that size.
QString visibleTextOfMarkup(const QString& text)
{
    static const QLatin1String nbsp("&nbsp;");
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    for (const QChar* at = begin; at < end;) {
        if (*at == u'&' && QStringView(at, end).startsWith(nbsp)) {
            *to++ = u' ';
            at += nbsp.size();
            continue;
        }
        if (*at != u'<') {
            *to++ = *at++;
            continue;
        }
        const QChar* close = at + 1;
        bool holdsOpen = false;
        for (; close < end && *close != u'>'; ++close)
            holdsOpen = holdsOpen || *close == u'<';
        if (close == end) { // neither pass finds a tag from here on
            to = putSpacingNbsp(to, QStringView(at, end));
            break;
        }
        const bool block = startsBlockTag(QStringView(at + 1, end));
        if (!block && holdsOpen)
            return withoutTags(breakBlocks(spacingNbsp(text)));
        if (block)
            *to++ = u'\n';
        at = close + 1;
    }
    out.truncate(to - out.constData());
    return out;
}

} // namespace

QString StringUtil::generateCloze(const QString& text, CoverRandom& random)
{
    CoverPieces pieces;
    pickCoverPieces(text, random, 0, pieces);
    return withCovers(text, pieces);
}

void StringUtil::pickCoverPieces(QStringView text, CoverRandom& random, qsizetype offset, CoverPieces& pieces)
{
    // Walked by code points, so a character outside the basic plane is never cut in half.
    auto nextStart = [&text](qsizetype at) {
        return at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate()
            ? at + 2
            : at + 1;
    };
    qsizetype remaining = 0; // code points from `at` to the end
    for (qsizetype at = 0; at < text.size(); at = nextStart(at))
        ++remaining;
    qsizetype at = 0;
    auto skip = [&](qsizetype count) {
        for (; count > 0 && remaining > 0; --count, --remaining)
            at = nextStart(at);
    };
    while (remaining > 0) {
        if (random.bounded(100) >= 70) {
            skip(1);
            continue;
        }
        const int n = random.bounded(int(std::min<qsizetype>(3, remaining))) + 1;
        qsizetype end = at;
        for (int k = 0; k < n; ++k)
            end = nextStart(end);
        if (mustStayVisible(text.mid(at, end - at))) {
            skip(1);
            continue;
        }
        pieces.append({ offset + at, offset + end });
        at = end;
        remaining -= n;
        skip(random.bounded(4) + 1);
    }
}

QString StringUtil::withCovers(QStringView text, const CoverPieces& pieces)
{
    // Sized once and written in order: a covered text is some thirty times its source.
    QString out(text.size() + pieces.size() * (kCoverOpen.size() + kCoverClose.size()), Qt::Uninitialized);
    QChar* to = out.data();
    auto put = [&to](QStringView part) {
        // Most parts are a few characters: a loop, rather than a call to copy memory.
        if (part.size() > 16) {
            to = std::copy(part.begin(), part.end(), to);
            return;
        }
        for (QChar c : part)
            *to++ = c;
    };
    qsizetype copied = 0;
    for (const auto& [start, end] : pieces) {
        put(text.mid(copied, start - copied));
        put(kCoverOpen);
        put(text.mid(start, end - start));
        put(kCoverClose);
        copied = end;
    }
    put(text.mid(copied));
    return out;
}

QString StringUtil::visibleText(const QString& html)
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
    if (find(text, u'<', 0) >= 0 || find(text, u'&', 0) >= 0)
        text = visibleTextOfMarkup(text);
    return text;
}

QStringList StringUtil::extractTextSegments(const QString& html)
{
    const QString text = visibleText(html);
    QStringList lines;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed.toString());
    }
    return lines;
}

namespace {

// The needle's first character looked for, the rest compared: for Latin-1 needles with the
// library's vectorised search (they are looked for in whole pages too), for the others with
// the plain loop above (they are looked for in field values, a few characters long).
template <typename Needle> qsizetype indexOfNeedle(QStringView text, Needle needle, qsizetype from)
{
    const QChar first(needle.front());
    const Needle rest = needle.sliced(1);
    auto next = [&text, first](qsizetype at) {
        if constexpr (std::is_same_v<Needle, QLatin1String>)
            return text.indexOf(first, at);
        else
            return find(text, first.unicode(), at);
    };
    for (qsizetype at = next(from); at >= 0; at = next(at + 1)) {
        if (text.size() - at - 1 < rest.size())
            return -1;
        if (text.sliced(at + 1, rest.size()) == rest)
            return at;
    }
    return -1;
}

} // namespace

qsizetype StringUtil::indexOf(QStringView text, QStringView needle, qsizetype from)
{
    return indexOfNeedle(text, needle, from);
}

qsizetype StringUtil::indexOf(QStringView text, QLatin1String needle, qsizetype from)
{
    return indexOfNeedle(text, needle, from);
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
