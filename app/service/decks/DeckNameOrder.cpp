/*
 * Compares and sorts deck names level by level. Each name is split on the separator, Chinese
 * numerals in each level become Arabic digits, and the levels are compared in natural order, where
 * digit runs compare by value. sort and compareDecks both build keys with deckSortKey and compare
 * them with compareDeckSortKeys, which calls compareNatural once per level.
 */
#include "service/decks/DeckNameOrder.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

bool DeckNameOrder::inSubtree(const QString& name, const QString& root)
{
    // The separator check keeps "AB" out of the subtree of "A", while "A::B" and "A" itself are in
    // it.
    return name == root || name.startsWith(root + kSeparator);
}

void DeckNameOrder::sort(QList<QPair<qint64, QString>>& decks)
{
    // Keys are built once per name rather than once per comparison; stable_sort keeps pairs with
    // equal keys in their input order.
    QList<std::pair<QStringList, QPair<qint64, QString>>> keyed;
    keyed.reserve(decks.size());
    for (const auto& deck : decks)
        keyed.append({ deckSortKey(deck.second), deck });
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return compareDeckSortKeys(a.first, b.first) < 0; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        decks[i] = keyed[i].second;
}

int DeckNameOrder::compareNatural(const QString& a, const QString& b)
{
    // Only ASCII digits start a run; every other character compares by its UTF-16 code unit.
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && isDigit(a[i]))
                ++i;
            while (j < b.size() && isDigit(b[j]))
                ++j;
            // Compared as digit texts without leading zeros: no run is too long for this.
            qsizetype zeroA = startA, zeroB = startB;
            // Leading zeros are skipped, but the last digit of a run is kept, so "000" counts as
            // "0". After that a shorter run is smaller: "9" sorts before "10".
            while (zeroA < i - 1 && a[zeroA] == QLatin1Char('0'))
                ++zeroA;
            while (zeroB < j - 1 && b[zeroB] == QLatin1Char('0'))
                ++zeroB;
            const qsizetype lengthA = i - zeroA, lengthB = j - zeroB;
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            for (qsizetype k = 0; k < lengthA; ++k)
                if (a[zeroA + k] != b[zeroB + k])
                    return a[zeroA + k] < b[zeroB + k] ? -1 : 1;
            // Equal values: fewer leading zeros first ("1" before "01").
            if (i - startA != j - startB)
                return (i - startA) < (j - startB) ? -1 : 1;
            continue;
        }
        if (a[i] != b[j])
            return a[i].unicode() < b[j].unicode() ? -1 : 1;
        ++i;
        ++j;
    }
    // When the texts are equal up to the end of the shorter one, the shorter comes first: "ab"
    // before "abc".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int DeckNameOrder::compareDecks(const QString& a, const QString& b)
{
    return compareDeckSortKeys(deckSortKey(a), deckSortKey(b));
}

QStringList DeckNameOrder::deckSortKey(const QString& name)
{
    QStringList levels = name.split(kSeparator);
    for (QString& level : levels)
        level = chineseNumberToArabic(level);
    return levels;
}

int DeckNameOrder::compareDeckSortKeys(const QStringList& a, const QStringList& b)
{
    const qsizetype shared = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < shared; ++i) {
        const int result = compareNatural(a[i], b[i]);
        if (result != 0)
            return result;
    }
    // When all shared levels are equal, fewer levels come first, so "A" sorts before "A::B".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

QString DeckNameOrder::chineseNumberToArabic(const QString& text)
{
    // Group 1 is the optional prefix, kept as it is, and group 2 is the numeral run, so a level
    // "第十二" becomes "第12".
    static const QRegularExpression numeral(QStringLiteral("([第]?)([零一二三四五六七八九十百千两]+)"));
    QString out;
    qsizetype last = 0;
    auto matches = numeral.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += match.captured(1) + QString::number(parseChineseNumber(match.captured(2)));
        last = match.capturedEnd();
    }
    // A match is never empty, so last is still 0 only when nothing matched; the text is then
    // returned unchanged.
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

qint64 DeckNameOrder::parseChineseNumber(const QString& text)
{
    // A digit sets current, and a unit adds current times the unit to total, with a bare unit
    // counting as one. So "十二" gives 10 + 2 = 12, and "一百零五" gives 100, then 0, then 5, for 105.
    qint64 total = 0;
    qint64 current = 0;
    for (const QChar c : text) {
        int digit = -1;
        int unit = 0;
        switch (c.unicode()) {
        case u'零':
            digit = 0;
            break;
        case u'一':
            digit = 1;
            break;
        case u'二':
        case u'两':
            digit = 2;
            break;
        case u'三':
            digit = 3;
            break;
        case u'四':
            digit = 4;
            break;
        case u'五':
            digit = 5;
            break;
        case u'六':
            digit = 6;
            break;
        case u'七':
            digit = 7;
            break;
        case u'八':
            digit = 8;
            break;
        case u'九':
            digit = 9;
            break;
        case u'十':
            unit = 10;
            break;
        case u'百':
            unit = 100;
            break;
        case u'千':
            unit = 1000;
            break;
        default:
            break;
        }
        if (digit >= 0) {
            current = digit;
        } else if (unit > 0) {
            total += (current == 0 ? 1 : current) * unit;
            current = 0;
        }
    }
    return total + current;
}
