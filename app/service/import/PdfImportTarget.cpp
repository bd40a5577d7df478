/*
 * Chooses the deck a PDF import run writes into. Quick runs try the picked deck, then a new
 * top-level deck named after the PDF, then that name with epoch seconds appended. Page runs try
 * the picked deck, then the earlier runs' deck, then a new deck, then an existing top-level deck
 * with the same name. Only createDecks and readAllTopDecks of DecksService are called, each create
 * with an empty second argument.
 */
#include "service/import/PdfImportTarget.h"

#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/decks/DecksService.h"

namespace PdfImportTarget {

std::optional<QVariantMap> forQuickRun(
    DecksService& decks, const std::optional<QVariantMap>& picked, const QString& pdfName)
{
    if (picked)
        return picked;
    const ResultOf<QVariantMap> created = decks.createDecks(pdfName, QString());
    if (created.ok())
        return created.data;
    // A refused name (taken, or empty before a file is read) gets the time after it, once.
    const ResultOf<QVariantMap> again
        = decks.createDecks(pdfName + QString::number(TimeUtil::nowSecond()), QString());
    // The seconds are appended with no separator: "notes" at second 1234 is retried as
    // "notes1234". A second refusal yields nothing.
    if (again.ok())
        return again.data;
    return std::nullopt;
}

ResultOf<QVariantMap> forPageRun(DecksService& decks, const std::optional<QVariantMap>& picked,
    const std::optional<QVariantMap>& earlier, const QString& pdfName)
{
    if (picked)
        return ResultOf<QVariantMap>::success(*picked);
    if (earlier)
        return ResultOf<QVariantMap>::success(*earlier);
    const ResultOf<QVariantMap> created = decks.createDecks(pdfName, QString());
    if (created.ok())
        return created;
    // Page runs do not retry with a suffix. After a refused create they look for an exact name
    // match among the top-level decks.
    const ResultOf<QVariantList> topDecks = decks.readAllTopDecks();
    if (!topDecks.ok())
        return ResultOf<QVariantMap>::error(topDecks.message, topDecks.kind);
    std::optional<QVariantMap> found;
    // Every match overwrites found, so the last one in readAllTopDecks order wins.
    for (const QVariant& deck : topDecks.data)
        if (deck.toMap().value("name").toString() == pdfName)
            found = deck.toMap();
    if (!found)
        return ResultOf<QVariantMap>::error(changeLangeString("记忆库创建失败"));
    return ResultOf<QVariantMap>::success(*found);
}

}
