#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>
#include <memory>

// What one card view serves to its page: the page itself and the user folder its media come from.
struct CardPageContent
{
    QString host; // the view's own origin: <scheme>://<host>/
    QString folder; // the user folder; empty until the viewer bundle is installed
    QByteArray html; // the current "viewer.html"
};

// Serves the card pages. Every card view gets its own host, so its page has its own origin (all
// of them under one site, CardWebProfile::siteDomain(), and so in one renderer process): a
// page only ever gets its own view's "viewer.html" and files from the top of the user folder
// (ViewerFileAccess), never other views' pages or anything outside.
class CardSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // A new page slot with a host of its own; the slot lives as long as the caller keeps it.
    std::shared_ptr<CardPageContent> registerPage();

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    static QString pagePath() { return QStringLiteral("/viewer.html"); }

private:
    QHash<QString, std::weak_ptr<CardPageContent>> m_pages;
    quint64 m_nextId = 1;
};
