#include "component/EditorWebPage.h"

#include <QFile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtDebug>

namespace {

QString readResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}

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
    QWebEngineScript channels;
    channels.setName(QStringLiteral("editor-channels"));
    channels.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channels.setWorldId(QWebEngineScript::MainWorld);
    channels.setRunsOnSubFrames(false);
    channels.setSourceCode(readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n'
        + readResource(QStringLiteral(":/assets/editor-channels.js")));
    scripts().insert(channels);

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            qInfo().noquote() << "webview: permission request" << int(feature) << "refused";
            setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        });
}
