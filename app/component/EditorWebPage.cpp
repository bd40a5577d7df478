/*
 * Sets up the card editor's web page on top of the card page. The constructor removes every script
 * registered under the card channels' name and inserts the editor channel script in its place;
 * channelNames lists the callbacks that script exposes. Every feature permission request is logged
 * with its feature number and then refused.
 */
#include "component/EditorWebPage.h"
#include "common/Log.h"
#include "common/LogValues.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtDebug>

QStringList EditorWebPage::channelNames()
{
    return { QStringLiteral("onSavedH5Back"), QStringLiteral("handleKeyDownEvent"),
        QStringLiteral("handleImageUploadNotification"), QStringLiteral("handlePastedFiles"),
        QStringLiteral("handleImageCoverNotification"), QStringLiteral("loadNotification"),
        QStringLiteral("ckeditor5CommandStatus") };
}

EditorWebPage::EditorWebPage(std::shared_ptr<CardPageContent> content, QObject* parent)
    : CardWebPage(std::move(content), parent)
{
    for (const QWebEngineScript& script : scripts().find(QStringLiteral("card-channels")))
        scripts().remove(script);
    scripts().insert(channelScript(QStringLiteral("editor-channels"), QStringLiteral(":/assets/editor-channels.js")));

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            applog::i("webview: permission request", int(feature), "refused");
            // The refusal is answered as if the user had denied it, so the request is settled
            // rather than left waiting.
            setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        });
}
