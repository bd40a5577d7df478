/*
 * Sets up the picture cover editor's page on top of the card page. Scripts registered as the card
 * channels are removed and the cover editor's channel script is inserted in their place;
 * channelNames lists the callbacks that script exposes. Every feature permission request is
 * refused, without logging.
 */
#include "component/ImageCoverWebPage.h"

#include <QWebEngineScriptCollection>

QStringList ImageCoverWebPage::channelNames()
{
    return { QStringLiteral("loadNotification"), QStringLiteral("imageCoverValue"),
        QStringLiteral("handleImageCoverNotification"), QStringLiteral("onSavedH5Back") };
}

ImageCoverWebPage::ImageCoverWebPage(std::shared_ptr<CardPageContent> content, QObject* parent)
    : CardWebPage(std::move(content), parent)
{
    for (const QWebEngineScript& script : scripts().find(QStringLiteral("card-channels")))
        scripts().remove(script);
    scripts().insert(
        channelScript(QStringLiteral("image-cover-channels"), QStringLiteral(":/assets/image-cover-channels.js")));
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        });
}
