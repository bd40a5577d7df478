/*
 * Pushes a review pager onto the router and gives it its own shared copy of the cards, so the
 * caller's list is not changed.
 */
#include "page/deck/DeckCardBatch.h"

#include "App.h"
#include "page/deck/LxReviewCardsWidget.h"

#include <memory>

namespace DeckCardBatch {

void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed)
{
    app().routerPush(context, new LxReviewCardsWidget(std::make_shared<QList<QVariantMap>>(cards), index, std::move(closed)));
}

} // namespace DeckCardBatch
