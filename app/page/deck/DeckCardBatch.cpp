#include "page/deck/DeckCardBatch.h"

#include "App.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/CardActions.h"

namespace DeckCardBatch {

void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed)
{
    app().routerPush(context, new LxReviewCardsWidget(cards, index, std::move(closed)));
}

int deleteCards(const QList<qint64>& cardIds)
{
    CardActions actions;
    int deleted = 0;
    for (qint64 id : cardIds)
        deleted += actions.deleteCard(id) ? 1 : 0;
    return deleted;
}

} // namespace DeckCardBatch
