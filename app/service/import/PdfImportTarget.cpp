#include "service/import/PdfImportTarget.h"

#include "service/decks/DecksService.h"

namespace PdfImportTarget {

namespace {
// What the deck editor says when a deck of the name is there.
const QString kNameTaken = QStringLiteral("已经存在同名记忆库");
}

std::optional<QVariantMap> forQuickRun(
    DecksService& decks, const std::optional<QVariantMap>& picked, const QString& pdfName)
{
    if (picked)
        return picked;
    // A taken name gets the first free number after it: "a.pdf(2)", "a.pdf(3)", ...
    for (int number = 1; number < 10000; ++number) {
        const QString name = number == 1 ? pdfName : QStringLiteral("%1(%2)").arg(pdfName).arg(number);
        const ResultOf<QVariantMap> created = decks.createDecks(name, QString());
        if (created.ok())
            return created.data;
        if (created.message != kNameTaken)
            break;
    }
    return std::nullopt;
}

std::optional<QVariantMap> forPageRun(DecksService& decks, const std::optional<QVariantMap>& picked,
    const std::optional<QVariantMap>& earlier, const QString& pdfName)
{
    if (picked)
        return picked;
    if (earlier)
        return earlier;
    const ResultOf<QVariantMap> created = decks.createDecks(pdfName, QString());
    if (created.ok())
        return created.data;
    std::optional<QVariantMap> found;
    for (const QVariant& deck : decks.getAllTopDecks())
        if (deck.toMap().value("name").toString() == pdfName)
            found = deck.toMap();
    return found;
}

}
