#include "page/deck/DeckCardBatch.h"

#include "App.h"
#include "common/Translations.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/CardActions.h"

namespace DeckCardBatch {

void openReview(QWidget* context, const QList<QVariantMap>& cards, int index, std::function<void()> closed)
{
    app().routerPush(context, new LxReviewCardsWidget(std::make_shared<QList<QVariantMap>>(cards), index, std::move(closed)));
}

int deleteCards(const QList<qint64>& cardIds)
{
    CardActions actions;
    int deleted = 0;
    for (qint64 id : cardIds)
        deleted += actions.deleteCard(id) ? 1 : 0;
    return deleted;
}

int suspendCards(const QList<qint64>& cardIds)
{
    CardActions actions;
    int changed = 0;
    for (qint64 id : cardIds)
        changed += actions.suspendCard(id) ? 1 : 0;
    return changed;
}

int unsuspendCards(const QList<qint64>& cardIds)
{
    CardActions actions;
    int changed = 0;
    for (qint64 id : cardIds)
        changed += actions.resumeCard(id) ? 1 : 0;
    return changed;
}

int setCardsNew(const QList<qint64>& cardIds)
{
    CardActions actions;
    int changed = 0;
    for (qint64 id : cardIds)
        changed += actions.resetCard(id) ? 1 : 0;
    return changed;
}

void copyCards(QWidget*, const QList<qint64>&) { app().toast(changeLangeString("此功能即将推出")); }

void changeCardsModel(QWidget*, const QList<qint64>&) { app().toast(changeLangeString("此功能即将推出")); }

} // namespace DeckCardBatch
