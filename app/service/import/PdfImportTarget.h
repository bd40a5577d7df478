#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class DecksService;

// The deck that receives the cards of a PDF import run.
namespace PdfImportTarget {

// Quick mode: the chosen deck; otherwise a new top-level deck named after the file, made anew
// for every run, or, when that name is refused, the name followed by the epoch seconds.
// Nothing when neither deck can be made.
std::optional<QVariantMap> forQuickRun(
    DecksService& decks, const std::optional<QVariantMap>& picked, const QString& pdfName);

// Page by page: the chosen deck; otherwise the deck of the screen's earlier runs; otherwise a
// new top-level deck named after the file, or the existing top-level deck of that name (the
// last one when several have it). Fails with what to show when no deck can be made or found,
// the decks' read failing among them.
ResultOf<QVariantMap> forPageRun(DecksService& decks, const std::optional<QVariantMap>& picked,
    const std::optional<QVariantMap>& earlier, const QString& pdfName);

}
