#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class DbService;
class MediaStaging;

// The writing step of a quick PDF import: the rendered pages, staged, go into the user folder
// and each becomes a picture card in the run's deck. The deck may be made for the run; it and
// the cards commit together, so a run stopped half-way leaves neither an empty deck nor a page
// without its card (the staging's journal covers the files).
namespace PdfQuickRun {

struct Written {
    QVariantMap deck;
    int cards = 0;
};

// Gives the run's deck, making it when it has to, inside the run's transaction; nothing when it
// cannot.
using ChooseDeck = std::function<std::optional<QVariantMap>()>;

// Pages: the staged names, in the order of the cards. A failure carries the text to show and
// leaves the collection and the user folder as they were.
ResultOf<Written> write(DbService& db, MediaStaging& staging, const QStringList& pages, const QString& userFolder,
    qint64 cardOffset, const ChooseDeck& chooseDeck);

}
