#include "page/import/LxWordViewWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/CardChannelEndpoint.h"
#include "component/CardSchemeHandler.h"
#include "component/CardWebProfile.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/WordWebPage.h"
#include "service/import/WordDocumentCheck.h"
#include "service/import/WordViewerBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineView>

namespace {

const QString kDocumentName = QStringLiteral("document.docx");
// Copies being checked and the pictures handed over to the page in files of their own; those left
// by a page closed meanwhile (or a program that ended) go when the viewer is next set up.
const QString kCheckingPrefix = QStringLiteral("checking-");
const QString kPicturePrefix = QStringLiteral("picture-");
// The page refuses larger documents before reading them (word-page.js keeps the same number).
constexpr qint64 kMaxDocumentBytes = 100LL * 1024 * 1024;

QString tooLargeText()
{
    return changeLangeString("Word文档超过%1 MB，无法打开").arg(kMaxDocumentBytes / (1024 * 1024));
}

// The page's own texts, translated and escaped, put in place of its {{name}} marks.
QByteArray pageWithTexts(QByteArray html)
{
    const QList<QPair<const char*, QString>> texts {
        { "{{open}}", changeLangeString("打开Word文档") },
        { "{{question}}", changeLangeString("标记问题") },
        { "{{answer}}", changeLangeString("标记答案") },
        { "{{hint}}",
            changeLangeString("打开Word文档后，选择标记问题或标记答案，再点击文档中的段落、列表或图片") },
        { "{{failed}}", changeLangeString("无法读取这个Word文档") },
        { "{{pictureTooLarge}}", changeLangeString("图片过大（%1），未显示") },
        { "{{picturesPastTotal}}", changeLangeString("文档中的图片合计过大，此图片未显示") },
    };
    for (const auto& [mark, text] : texts)
        html.replace(mark, text.toHtmlEscaped().toUtf8());
    return html;
}

} // namespace

LxWordViewWidget::LxWordViewWidget(std::function<void()> onClosed, QWidget* parent)
    : QWidget(parent)
    , m_onClosed(std::move(onClosed))
    , m_content(CardWebProfile::schemeHandler()->registerPage())
{
    setObjectName("LxWordViewWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxWordViewWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton* start = nullptr;
    column->addWidget(ImportTargetRows::pageBar(this, changeLangeString("Word文档制卡"), start));
    start->setText(changeLangeString("批量生成"));
    start->setObjectName("creatWordCards");
    connect(start, &QPushButton::clicked, this, &LxWordViewWidget::creatCards);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(12);
    m_targets = new ImportTargetRows;
    // Word cards have fixed note types: only the deck is chosen here.
    if (auto* modelRow = m_targets->findChild<QWidget*>(QStringLiteral("importModelRow")))
        modelRow->hide();
    body->addWidget(m_targets);
    m_failure = new QLabel;
    m_failure->setObjectName("wordFailure");
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet("color: " LOOK_DANGER "; font-size: 14px;");
    m_failure->hide();
    body->addWidget(m_failure);
    m_loading = new QLabel(changeLangeString("加载中"));
    m_loading->setObjectName("wordLoading");
    m_loading->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 14px;");
    m_loading->hide();
    body->addWidget(m_loading);

    auto* box = new QWidget;
    box->setObjectName("wordViewBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet("#wordViewBox { background: white; border-radius: 12px; }");
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(6, 6, 6, 6);
    m_webView = new QWebEngineView(box);
    m_webView->setObjectName("wordWebView");
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    m_page = new WordWebPage(m_content, m_webView);
    m_webView->setPage(m_page);
    m_page->documentChosen = [this](const QString& path) { openDocument(path); };
    // A page that ends while it converts never says so itself: the document is refused here.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
        [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
            if (m_loading->isHidden())
                return;
            applog::e(QStringLiteral("word viewer: the page ended while it loaded a document"));
            refuse(changeLangeString("无法读取这个Word文档"));
        });
    m_webView->hide();
    boxLayout->addWidget(m_webView);
    body->addWidget(box, 1);
    column->addLayout(body, 1);

    m_channel = new QWebChannel(this);
    for (const QString& name : WordWebPage::channelNames()) {
        auto* endpoint = CardChannelEndpoint::create(name, m_channel);
        connect(endpoint, &CardChannelEndpoint::messageReceived, this, [this, name](const QString& message) {
            if (name == QStringLiteral("returnHtmlValue"))
                setHtmlMap(message);
            else if (name == QStringLiteral("loadNotification"))
                onLoadNotification(message);
            else
                applog::i(
                    QStringLiteral("word viewer: %1 message of %2 characters").arg(name).arg(message.size()));
            emit pageMessage(name, message);
        });
        m_channel->registerObject(name, endpoint);
    }
    m_page->setWebChannel(m_channel);

    QTimer::singleShot(0, this, &LxWordViewWidget::loadWordViewer);
}

LxWordViewWidget::~LxWordViewWidget()
{
    m_check.stop();
    removePictures(m_pictures);
    if (m_onClosed)
        m_onClosed();
}

void LxWordViewWidget::loadWordViewer()
{
    // Without its viewer the page cannot show a document: it says so instead of an empty box.
    const QString unavailable = changeLangeString("Word文档查看器无法打开，请检查存储空间后重新打开此页面");
    const auto folder = WordViewerBundle::initWordWebBase(app().sp());
    if (!folder) {
        showFailure(unavailable);
        return;
    }
    QFile index(QDir(*folder).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("word viewer: the page is missing"));
        showFailure(unavailable);
        return;
    }
    m_content->folder = *folder;
    QDir viewer(*folder);
    for (const QString& left :
        viewer.entryList({ kCheckingPrefix + "*.docx", kPicturePrefix + "*" }, QDir::Files))
        viewer.remove(left);
    m_content->html = pageWithTexts(index.readAll());
    m_pagePath = index.fileName();
    m_webView->show();
    loadPage(false);
}

void LxWordViewWidget::removePictures(QStringList& names)
{
    if (!m_content->folder.isEmpty())
        for (const QString& name : std::as_const(names))
            QFile::remove(QDir(m_content->folder).filePath(name));
    names.clear();
}

void LxWordViewWidget::loadPage(bool withDocument)
{
    // The blocks marked on the page before go with it, and so do the pictures it was shown.
    m_cards = WordCards();
    m_reportsOnTheirWay = 0;
    if (m_cardsWhenReported) {
        m_cardsWhenReported = false;
        setLoading(false);
        app().toast(changeLangeString("标记的内容未能全部读取，未生成卡片，请重新打开文档后再试"));
    }
    if (!withDocument)
        removePictures(m_pictures);
    QUrl url = m_page->pageUrl(++m_loads);
    QUrlQuery query(url);
    if (withDocument)
        query.addQueryItem(QStringLiteral("doc"), QStringLiteral("1"));
    // What the page may take for the document, counted there as the converter reads it.
    const QList<QPair<QString, qint64>> limits {
        { QStringLiteral("readBytes"), WordDocumentCheck::kMaxXmlBytes },
        { QStringLiteral("parsedBytes"), WordDocumentCheck::kMaxParsedBytes },
        { QStringLiteral("parsedTags"), WordDocumentCheck::kMaxParsedTags },
        { QStringLiteral("shownElements"), WordDocumentCheck::kMaxShownElements },
        { QStringLiteral("shownCharacters"), WordDocumentCheck::kMaxShownCharacters },
    };
    for (const auto& [name, limit] : limits)
        query.addQueryItem(name, QString::number(limit));
    url.setQuery(query);
    m_page->load(url);
}

void LxWordViewWidget::onLoadNotification(const QString& message)
{
    // A fresh page has sent nothing off yet, whatever the page before it still said.
    if (message == QLatin1String("ready"))
        m_reportsOnTheirWay = 0;
    if (message == QLatin1String("reporting")) {
        ++m_reportsOnTheirWay;
        return;
    }
    if (message == QLatin1String("unreported")) {
        applog::e(QStringLiteral("word viewer: a block could not be reported"));
        reportArrived();
        return;
    }
    const bool converted = message.startsWith(QLatin1String("converted:"));
    const bool failed = message.startsWith(QLatin1String("failed:"));
    if (!converted && !failed) {
        update();
        return;
    }
    // The page has read the served copy: it is not kept beside the viewer.
    if (!m_content->folder.isEmpty())
        QFile::remove(QDir(m_content->folder).filePath(kDocumentName));
    setLoading(false);
    if (converted) {
        m_failure->hide();
        return;
    }
    using WordDocumentCheck::Limit;
    static const QList<QPair<QLatin1String, Limit>> passed {
        { QLatin1String("failed:limit:parsed-bytes"), Limit::ParsedBytes },
        { QLatin1String("failed:limit:parsed-tags"), Limit::ParsedTags },
        { QLatin1String("failed:limit:shown-elements"), Limit::ShownElements },
        { QLatin1String("failed:limit:shown-characters"), Limit::ShownCharacters },
    };
    QString text = message == QLatin1String("failed:too large") ? tooLargeText()
                                                                : changeLangeString("无法读取这个Word文档");
    for (const auto& [failure, limit] : passed)
        if (message == failure)
            text = WordDocumentCheck::tooLargeText(limit);
    showFailure(text);
    // A fresh page lets go of everything the refused document took; the message stays here.
    loadPage(false);
}

void LxWordViewWidget::setLoading(bool loading)
{
    m_loading->setVisible(loading);
    // Clicks on a page at work would wait and then land on whatever it shows next.
    m_webView->setEnabled(!loading);
}

void LxWordViewWidget::showFailure(const QString& text)
{
    setLoading(false);
    m_failure->setText(text);
    m_failure->show();
}

void LxWordViewWidget::refuse(const QString& text)
{
    showFailure(text);
    // The document shown before goes with the refused one: what is on the page is never taken
    // for what was picked.
    loadPage(false);
}

void LxWordViewWidget::openDocument(const QString& path)
{
    if (m_content->folder.isEmpty())
        loadWordViewer();
    if (m_content->folder.isEmpty())
        return;
    if (QFileInfo(path).size() > kMaxDocumentBytes) {
        refuse(tooLargeText());
        return;
    }
    // Checking and converting a large document takes seconds: the page says it is at work.
    m_failure->hide();
    setLoading(true);
    // The page inflates what it reads whole and keeps every picture it shows several times over:
    // the document is copied beside the viewer and that copy is checked, its pictures too large
    // to show left out, on a worker, since inflating to count takes a moment on a large one. The
    // page is given that very copy, never the file again.
    m_check.stop();
    const quint64 ticket = ++m_checks;
    const QString serial = QUuid::createUuid().toString(QUuid::Id128);
    const QString checking = QDir(m_content->folder).filePath(kCheckingPrefix + serial + ".docx");
    // The pictures go to files of their own beside the viewer, loaded by the page only when shown.
    const WordDocumentCheck::PictureFiles pictures { m_content->folder, kPicturePrefix + serial + "-" };
    m_check = background::run<WordDocumentCheck::Report>(
        this, { QStringLiteral("word document check") },
        [path, checking, pictures](const std::atomic_bool& stop) {
            return WordDocumentCheck::prepare(path, checking, &stop, &pictures);
        },
        [this, checking, ticket](const ResultOf<WordDocumentCheck::Report>& checked) {
            // A check that threw could not read the document.
            WordDocumentCheck::Report report = checked.ok() ? checked.data : WordDocumentCheck::Report();
            if (ticket != m_checks || report.verdict != WordDocumentCheck::Verdict::Readable) {
                QFile::remove(checking);
                removePictures(report.pictureFiles);
            }
            if (ticket != m_checks)
                return;
            switch (report.verdict) {
            case WordDocumentCheck::Verdict::Readable:
                serveDocument(checking, report.pictureFiles);
                return;
            case WordDocumentCheck::Verdict::Unreadable:
                refuse(changeLangeString("无法读取这个Word文档"));
                return;
            case WordDocumentCheck::Verdict::TooLarge:
                refuse(WordDocumentCheck::tooLargeText(report.limit));
                return;
            case WordDocumentCheck::Verdict::Stopped:
                return;
            }
        });
}

void LxWordViewWidget::serveDocument(const QString& checked, QStringList pictures)
{
    const QString served = QDir(m_content->folder).filePath(kDocumentName);
    QFile::remove(served);
    // The document shown before goes, and its pictures with it.
    removePictures(m_pictures);
    m_pictures = std::move(pictures);
    if (!QFile::rename(checked, served)) {
        QFile::remove(checked);
        refuse(changeLangeString("无法读取这个Word文档"));
        return;
    }
    loadPage(true);
}

void LxWordViewWidget::setHtmlMap(const QString& message)
{
    const auto block = WordCards::parseReport(message);
    if (block)
        m_cards.setHtmlMap(*block);
    else
        applog::e(QStringLiteral("word viewer: a block report was refused"));
    reportArrived();
}

void LxWordViewWidget::reportArrived()
{
    m_reportsOnTheirWay = std::max(0, m_reportsOnTheirWay - 1);
    if (m_reportsOnTheirWay == 0 && m_cardsWhenReported) {
        m_cardsWhenReported = false;
        setLoading(false);
        creatCards();
    }
}

void LxWordViewWidget::creatCards()
{
    // Blocks clicked a moment ago may still be on their way (a picture's is read first): the
    // cards are made once all have come, never from some of them.
    if (m_reportsOnTheirWay > 0) {
        m_cardsWhenReported = true;
        setLoading(true);
        return;
    }
    if (m_cards.isEmpty()) {
        app().toast(changeLangeString("请点击内容"));
        return;
    }
    if (!m_targets->deck()) {
        const std::optional<QVariantList> decks = ImportTargetRows::deckRecords();
        if (!decks)
            return;
        if (!decks->isEmpty())
            m_targets->setDeck(decks->first().toMap());
    }
    if (!m_targets->deck()) {
        app().toast(changeLangeString("请选择一个记忆库"));
        return;
    }
    const auto written
        = WordCards::write(app().db(), m_cards.notes(), m_targets->deck()->value("id").toLongLong());
    app().toast(
        written.ok() ? changeLangeString("批量制卡成功！请在首页刷新查看～") : written.shownMessage());
}
