/*
 * Turns the linked-cards sheet's inputs into values: the link ids and start page, the grid's
 * column count and cell width, and the text to read aloud.
 */
#include "service/cards/LinkedCardsRules.h"

#include "common/StringUtil.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

LinkedCardsRules::Links LinkedCardsRules::parse(const QStringList& ids, int startPage)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,18}$"));
    Links links;
    for (int i = 0; i < ids.size(); ++i) {
        // startPage takes the count of ids kept so far, so for ids "5", "x", "7" and startPage 1
        // it becomes 1, pointing at id 7.
        if (i == startPage)
            links.startPage = int(links.ids.size());
        if (decimal.match(ids.at(i)).hasMatch())
            links.ids.append(ids.at(i).toLongLong());
    }
    // Also when the start page was never reached.
    if (links.startPage >= links.ids.size())
        links.startPage = -1;
    return links;
}

int LinkedCardsRules::gridColumns(double width)
{
    // Width 400 gives floor(368 / 148) = 2 columns.
    return std::max(2, int(std::floor((width - kGridMargin) / kMinCellSlot)));
}

double LinkedCardsRules::cellWidth(double width)
{
    const int columns = gridColumns(width);
    // Width 400 gives (400 − 32 − 16) / 2 = 176.
    return (width - kGridMargin - (columns - 1) * kGridSpacing) / columns;
}

LinkedCardsRules::Reading LinkedCardsRules::textToRead(
    const QString& pageText, const QString& frontText, bool showingAnswer)
{
    if (!showingAnswer)
        return { StringUtil::removeHtmlTags(pageText), pageText };
    QString text = pageText;
    if (!frontText.isEmpty()) {
        // Only the first occurrence of the front is removed.
        const qsizetype at = text.indexOf(frontText);
        if (at >= 0)
            text.remove(at, frontText.size());
    }
    return { StringUtil::removeHtmlTags(text), frontText };
}
