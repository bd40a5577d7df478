#pragma once

#include "service/collection/BackgroundWork.h"
#include "service/import/WordCards.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class ImportTargetRows;
class QLabel;
class QWebChannel;
class QWebEngineView;
class WordWebPage;
struct CardPageContent;

// Cards from a Word document: the viewer page converts the document, the user marks blocks as
// question (green) or answer (yellow) text, and "批量生成" writes one note and card per question
// into the chosen deck. The callback runs when the page is closed.
class LxWordViewWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxWordViewWidget(std::function<void()> onClosed, QWidget* parent = nullptr);
    ~LxWordViewWidget() override;

    ImportTargetRows* targets() const { return m_targets; }
    QWebEngineView* webView() const { return m_webView; }
    WordWebPage* page() const { return m_page; }
    const WordCards& blocks() const { return m_cards; }
    // The viewer's index page; empty until the bundle is installed.
    const QString& pagePath() const { return m_pagePath; }

    // Shows the document in the viewer (what the page's own open button does with a picked file).
    void openDocument(const QString& path);
    // One block report from the page ("returnHtmlValue").
    void setHtmlMap(const QString& message);
    // Writes the cards of the marked blocks (the "批量生成" action).
    void creatCards();

signals:
    // A message on one of the page's channels, after the screen has handled it.
    void pageMessage(const QString& channel, const QString& message);

private:
    void loadWordViewer();
    // What the page reports of a conversion: a refused document's message is shown here and
    // the page is loaded afresh, so that the memory the document took is let go.
    void onLoadNotification(const QString& message);
    void showFailure(const QString& text);
    // 加载中 from a document's pick until the page has drawn it or it is refused; the page takes
    // no clicks meanwhile.
    void setLoading(bool loading);
    // Names why the picked document is not shown and clears the page of the one before.
    void refuse(const QString& text);
    void loadPage(bool withDocument);
    // Hands the checked copy to the page, with the files its pictures are in.
    void serveDocument(const QString& checked, QStringList pictures);
    // A report the page sent off has come (or could not be made): the cards wait for the last.
    void reportArrived();
    // Removes the named picture files from beside the viewer.
    void removePictures(QStringList& names);

    std::function<void()> m_onClosed;
    std::shared_ptr<CardPageContent> m_content;
    ImportTargetRows* m_targets = nullptr;
    QWebEngineView* m_webView = nullptr;
    WordWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    QString m_pagePath;
    QLabel* m_failure = nullptr;
    // Shown from a document's pick until the page has shown it or it failed.
    QLabel* m_loading = nullptr;
    quint64 m_loads = 0;
    WordCards m_cards;
    // The look at the last document picked, before the page may read it.
    background::Job m_check;
    quint64 m_checks = 0;
    // The files of the pictures of the document on the page.
    QStringList m_pictures;
    // Block reports the page has sent off that have not come yet, and whether 批量生成 waits
    // for them.
    int m_reportsOnTheirWay = 0;
    bool m_cardsWhenReported = false;
};
