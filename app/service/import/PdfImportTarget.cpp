#include "service/import/PdfImportTarget.h"

#include "common/TimeUtil.h"
#include "service/decks/DecksService.h"

namespace PdfImportTarget {

std::optional<QVariantMap> forQuickRun(
    DecksService& decks, const std::optional<QVariantMap>& picked, const QString& pdfName)
{
    if (picked)
        return picked;
    Result created = decks.createDecks(pdfName, QString());
    if (!created.ok())
        created = decks.createDecks(pdfName + QString::number(TimeUtil::nowSecond()), QString());
    if (!created.ok())
        return std::nullopt;
    return created.data.toMap();
}

std::optional<QVariantMap> forPageRun(DecksService& decks, const std::optional<QVariantMap>& picked,
    const std::optional<QVariantMap>& earlier, const QString& pdfName)
{
    if (picked)
        return picked;
    if (earlier)
        return earlier;
    const Result created = decks.createDecks(pdfName, QString());
    if (created.ok())
        return created.data.toMap();
    std::optional<QVariantMap> found;
    for (const QVariant& deck : decks.getAllTopDecks())
        if (deck.toMap().value("name").toString() == pdfName)
            found = deck.toMap();
    return found;
}

}
