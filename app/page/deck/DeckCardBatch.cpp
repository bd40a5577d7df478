#include "page/deck/DeckCardBatch.h"

#include "App.h"
#include "common/Translations.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/CardBatchOps.h"

namespace DeckCardBatch {

void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed)
{
    app().routerPush(context, new LxReviewCardsWidget(std::make_shared<QList<QVariantMap>>(cards), index, std::move(closed)));
}

namespace {

// The number of cards changed, or 0 after telling the user why nothing was.
int counted(const ResultOf<int>& result)
{
    if (!result.ok()) {
        if (!result.shownMessage().isEmpty())
            app().toast(result.shownMessage());
        return 0;
    }
    return result.data;
}

} // namespace

int deleteCards(const QList<qint64>& cardIds) { return counted(CardBatchOps().deleteCards(cardIds)); }

int suspendCards(const QList<qint64>& cardIds) { return counted(CardBatchOps().suspendCards(cardIds)); }

int unsuspendCards(const QList<qint64>& cardIds) { return counted(CardBatchOps().unsuspendCards(cardIds)); }

int setCardsNew(const QList<qint64>& cardIds) { return counted(CardBatchOps().setCardsNew(cardIds)); }

} // namespace DeckCardBatch
