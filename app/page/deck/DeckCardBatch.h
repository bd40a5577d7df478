#pragma once

#include <QList>
#include <QVariantMap>
#include <functional>

class QWidget;

// What the deck page and its tabs ask of the card pager, so the pager can grow behind it. The
// batch operations on many cards go through `CardBatchController`.
namespace DeckCardBatch {

// Opens the pager over the cards at the given position; closed runs once it has been closed.
void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed);

} // namespace DeckCardBatch
