/*
 * Sets up the Word viewer's page on top of the card page. It swaps the card channel script for the
 * viewer's own channel script and refuses every feature permission the page asks for. It also
 * takes over the page's file picking, so that a chosen path goes to documentChosen instead of into
 * the page.
 */
#include "page/import/WordWebPage.h"
#include "common/Log.h"
#include "common/LogValues.h"
#include "common/Translations.h"
#include "component/FileChooser.h"

#include <QWebEngineView>

#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWidget>
#include <QtDebug>

QStringList WordWebPage::channelNames()
{
    // The four channel names the viewer's page script talks over.
    return { QStringLiteral("returnHtmlValue"), QStringLiteral("loadNotification"), QStringLiteral("onSavedH5Back"),
        QStringLiteral("returnedContent") };
}

WordWebPage::WordWebPage(std::shared_ptr<CardPageContent> content, QObject* parent)
    : CardWebPage(std::move(content), parent)
{
    // find returns a copy of the matching scripts, so removing them inside the loop is allowed.
    // The page ends up with only the viewer's channel script.
    for (const QWebEngineScript& script : scripts().find(QStringLiteral("card-channels")))
        scripts().remove(script);
    scripts().insert(channelScript(QStringLiteral("word-channels"), QStringLiteral(":/assets/word-channels.js")));

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            applog::i("word viewer: permission request", int(feature), "refused");
            // The feature number is logged, then the request is denied.
            setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        });
}

QStringList WordWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&)
{
    const QString path = FileChooser::openFile(
        QWebEngineView::forPage(this), changeLangeString("打开Word文档"), filekinds::Kind::Word);
    // The page gets no file: the program serves the document once it has been checked.
    if (!path.isEmpty() && documentChosen)
        QTimer::singleShot(0, this, [this, path] {
            if (documentChosen)
                documentChosen(path);
        });
    // An empty list reads to the page as a cancelled pick.
    return {};
}
