#pragma once

#include <QList>
#include <QVariantMap>
#include <functional>

class QWidget;

// What the deck page asks of the card pager and of the card operations on many cards. The
// deck page and its tabs call only these, so the pager and the batch operations can grow
// behind them.
namespace DeckCardBatch {

// Opens the pager over the cards at the given position; closed runs once it has been closed.
void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed);

// Deletes the cards by the one card-delete rule (a note goes with its last card); returns how
// many were deleted, in one transaction; a failure is shown and counts 0.
int deleteCards(const QList<qint64>& cardIds);
// Suspends the cards, puts suspended cards back in their queue, or makes the cards new again;
// returns how many were changed, in one transaction; a failure is shown and counts 0.
int suspendCards(const QList<qint64>& cardIds);
int unsuspendCards(const QList<qint64>& cardIds);
int setCardsNew(const QList<qint64>& cardIds);

} // namespace DeckCardBatch
