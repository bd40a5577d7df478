#include "page/card/CardViewSheets.h"

#include "App.h"
#include "common/Preferences.h"
#include "component/CardView.h"
#include "component/ImageGalleryWidget.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/card/CardAtWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"

#include <QPointer>

void CardViewSheets::install()
{
    CardView::setImageGalleryOpener([](QWidget* context, const QVariantMap& images) {
        // Nothing in the program turns this off; a stored false is still honoured.
        if (app().sp().getBool("clickImageFullScreenEnable") == false)
            return;
        auto* gallery = new ImageGalleryWidget(images);
        OverlayRoute* route = app().dialog(context, gallery, true);
        QPointer<OverlayRoute> guard(route);
        QObject::connect(gallery, &ImageGalleryWidget::closeRequested, route, [guard] {
            if (guard)
                guard->close();
        });
        gallery->setFocus();
    });
    CardView::setLinkedCardsOpener([](QWidget* context, const QStringList& allIds,
                                       const BackLinkCards& backLinks, int startPage, int height) {
        App::ModalOptions options;
        options.height = height;
        options.backgroundColor = QColor(LOOK_PAGE);
        app().modalPage(context, new CardAtWidget(allIds, backLinks, startPage), options);
    });
    // A tap on a back-link of the linked-cards sheet pages through all of them in the review
    // pager. The pager is a page under the window's sheets, so the sheet steps aside while it is
    // open and comes back when it closes.
    CardAtWidget::setReviewOpener([](QWidget* context, const std::shared_ptr<CardRows>& rows, int index) {
        QPointer<OverlayRoute> route = OverlayRoute::of(context);
        if (route)
            route->hide();
        app().routerPush(context, new LxReviewCardsWidget(rows, index), [route](const QVariant&) {
            if (!route)
                return;
            route->show();
            route->raise();
        });
    });
    CardView::setTagCardsOpener([](QWidget* context, const QString& tag, const QList<QVariantMap>& cards, int height) {
        App::ModalOptions options;
        options.height = height;
        app().modalPage(context, new LxTagCardsWidget(cards, tag), options);
    });
    CardView::setTagListOpener([](QWidget* context, std::function<void(const QString&)> onTag,
                                   std::function<void()> onTagDeleted, int height) {
        App::ModalOptions options;
        options.height = height;
        app().modalPage(context, new LxTagListWidget(std::move(onTag), std::move(onTagDeleted)), options);
    });
}
