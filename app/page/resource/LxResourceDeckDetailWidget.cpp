/*
 * Shows one marketplace resource. The constructor builds a bar with back, title and a collect
 * star, puts an empty placeholder in a stacked body and requests the detail; when it lands, the
 * data map and catalogue root are stored and showDetail builds the header, figures, three tabs,
 * tab pages and download button and swaps them in. Tabs then switch through selectTab and
 * showTabs, the catalogue tab rebuilding its rows from m_expandedNames. Downloading fetches the
 * package to a temporary path with progress on the button, then opens an import dialog;
 * finishImport closes it, deletes the file and on success reports the import. m_collectPending,
 * m_downloading and m_importRoute each keep a second collect, download or import from starting
 * while one is under way.
 */
#include "page/resource/LxResourceDeckDetailWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/ReplyShape.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/ImageGalleryWidget.h"
#include "component/ImportDialog.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/PageBar.h"
#include "page/resource/IntroductionBrowser.h"
#include "page/resource/LxResourceDeckMenuWidget.h"
#include "page/resource/LxResourcePreviewWidget.h"
#include "page/resource/LxResourceStarWidget.h"
#include "page/resource/ResourceCover.h"
#include "service/resource/ResourcePackageFile.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// Colours only this file uses.
#define RESOURCE_DECK_DETAIL_PRESSED_FILL "#EEF2F9"
#define RESOURCE_DECK_DETAIL_PRESSED_GRADIENT_START "#B2EA4E"
#define RESOURCE_DECK_DETAIL_PRESSED_GRADIENT_END "#84E530"
#define RESOURCE_DECK_DETAIL_GRADIENT_START "#E2FFB0"
#define RESOURCE_DECK_DETAIL_GRADIENT_END "#CFFFA6"

namespace {

// Every field shown from the detail map goes through this; a missing or null value becomes an
// empty string.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Plain text format, so text from the server shows literally.
QLabel* plainLabel(const QString& text, const QString& name, const QString& style)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// One figure of the panel: the value above its caption.
QWidget* figure(QWidget* value, QLabel* caption)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(4);
    column->addWidget(value, 0, Qt::AlignHCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    return box;
}

} // namespace

LxResourceDeckDetailWidget::LxResourceDeckDetailWidget(qint64 resourceId, QWidget* parent)
    : QWidget(parent)
    , m_resourceId(resourceId)
    , m_collectButton(new QPushButton)
    , m_body(new QStackedWidget)
{
    setObjectName("LxResourceDeckDetailWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxResourceDeckDetailWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 6, 6);
    // A radius of 18 is half the 36-pixel collect button, which makes it round.
    const QString roundButton = "QPushButton { border: none; background: transparent; border-radius: 18px; }"
                                "QPushButton:hover { background: " LOOK_PAGE_HOVER
                                "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }";
    bar->addWidget(PageBar::backButton(this, "detailBack"));
    bar->addStretch(1);
    bar->addWidget(plainLabel(changeLangeString("资源详情"), "detailTitle",
        "color: " LOOK_TEXT "; font-size: 20px; font-weight: 600;"));
    bar->addStretch(1);
    m_collectButton->setObjectName("collectButton");
    m_collectButton->setIconSize(QSize(24, 24));
    m_collectButton->setFixedSize(36, 36);
    m_collectButton->setCursor(Qt::PointingHandCursor);
    m_collectButton->setStyleSheet(roundButton);
    connect(m_collectButton, &QPushButton::clicked, this, &LxResourceDeckDetailWidget::collect);
    bar->addWidget(m_collectButton);
    column->addLayout(bar);
    // Gives the button an icon and tooltip before the detail has arrived.
    showCollectIcon();

    // Empty until the detail has arrived.
    m_body->addWidget(new QWidget);
    column->addWidget(m_body, 1);

    // The failure handler does nothing, so if the request fails the body keeps its empty
    // placeholder.
    getDeckInfo();
}

void LxResourceDeckDetailWidget::getDeckInfo()
{
    getRequestResponse(
        this, QStringLiteral("api/resource/ResourceDetails"),
        { { "user_id", LoginSession::current().userIdText() }, { "resource_id", m_resourceId } },
        [this](const QVariantMap& reply) {
            // A reply without data gives an empty map, which still goes through showDetail with
            // every field blank.
            const QVariantMap data = reply.value("data").toMap();
            m_detailMap = data;
            // showDecksWidget shows no rows while this root is empty.
            m_catalogueRoot = ResourceCatalogue::rootOf(data.value("catalogue_data"));
            // Only the value 1 means collected; any other value, or none, shows the hollow star.
            m_isCollected = data.value("is_collect").toInt() == 1;
            showCollectIcon();
            showDetail();
        },
        [] {});
}

void LxResourceDeckDetailWidget::collect()
{
    // One request at a time: the server toggles, so two in flight would cancel each other out
    // while the icon showed only one of them.
    if (m_collectPending)
        return;
    // Cleared by both the success and the failure handler.
    m_collectPending = true;
    postRequestResponse(
        this, QStringLiteral("api/resource/operateCollect"),
        { { "user_id", LoginSession::current().userIdText() }, { "resource_id", QString::number(m_resourceId) } },
        [this](const QVariantMap& reply) {
            // Cleared before the result check, so a rejected toggle can be tried again.
            m_collectPending = false;
            // The star flips only when result_code is 1; the state is flipped locally rather than
            // read back from the reply.
            if (reply.value("result_code").toInt() != 1)
                return;
            m_isCollected = !m_isCollected;
            showCollectIcon();
        },
        [this] { m_collectPending = false; });
}

void LxResourceDeckDetailWidget::showCollectIcon()
{
    m_collectButton->setIcon(m_isCollected
            ? AppIcons::icon("star", QColor(LOOK_STAR), AppIcons::Style::Filled)
            : AppIcons::icon("star", QColor(LOOK_TEXT)));
    m_collectButton->setToolTip(changeLangeString(m_isCollected ? "已收藏" : "收藏"));
}

bool LxResourceDeckDetailWidget::isPreviewAddress(const QVariant& url)
{
    // An address counts only when it is not null and its text has at least five characters: "abcd"
    // fails, "https" passes.
    return !url.isNull() && textOf(url).size() >= 5;
}

bool LxResourceDeckDetailWidget::hasPreview() const
{
    // False until the detail has arrived, so the preview tab does nothing before then.
    return m_detailMap && isPreviewAddress(m_detailMap->value("card_preview_url"));
}

void LxResourceDeckDetailWidget::showDetail()
{
    // Needs m_detailMap to be set, as getDeckInfo does before calling this.
    const QVariantMap& data = *m_detailMap;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_detailColumn = column;

    auto* header = new QWidget;
    header->setFixedHeight(96);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(28, 10, 16, 10);
    headerRow->setSpacing(12);
    auto* cover = new QLabel;
    cover->setObjectName("detailCover");
    ResourceCover::show(cover, textOf(data.value("cover_img")), 76, 6);
    headerRow->addWidget(cover);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* title = plainLabel(textOf(data.value("title")), "resourceTitle",
        "color: " LOOK_TEXT "; font-size: 18px; font-weight: 600;");
    title->setWordWrap(true);
    // Caps the title at two lines plus 24 pixels: with a 20-pixel line spacing the label stops at
    // 64 pixels and anything taller is clipped.
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 24);
    lines->addWidget(title);
    lines->addWidget(plainLabel(textOf(data.value("author")), "resourceAuthor", "color: " LOOK_TEXT "; font-size: 12px;"));
    lines->addWidget(plainLabel(textOf(data.value("edit_time")), "resourceEditTime", "color: " LOOK_TEXT "; font-size: 12px;"));
    lines->addWidget(
        plainLabel(textOf(data.value("resource_label")), "resourceLabel", "color: " LOOK_ERROR_TEXT "; font-size: 12px;"));
    headerRow->addLayout(lines, 1);
    column->addWidget(header);
    column->addSpacing(12);

    auto* scroll = new QScrollArea;
    scroll->setObjectName("detailPanel");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("#detailPanel { background: transparent; }");
    auto* panel = new QWidget;
    panel->setObjectName("detailPanelContent");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet("#detailPanelContent { background: white; border-top-left-radius: 12px;"
                         " border-top-right-radius: 12px; }");
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 12);
    panelColumn->setSpacing(0);

    auto* figures = new QWidget;
    figures->setObjectName("detailFigures");
    figures->setAttribute(Qt::WA_StyledBackground);
    figures->setStyleSheet("#detailFigures { border-bottom: 1px solid " LOOK_FIELD_ICON
                           "; background: transparent; }");
    auto* figureRow = new QHBoxLayout(figures);
    figureRow->setContentsMargins(12, 0, 12, 0);
    // The score text is parsed for the stars; text that is not a number gives 0 stars while the
    // caption still shows the raw text.
    const QString scores = textOf(data.value("evaluation_scores"));
    auto* stars = new LxResourceStarWidget(scores.toDouble());
    figureRow->addWidget(figure(stars,
                             plainLabel(scores + QStringLiteral(" (") + textOf(data.value("evaluation_people"))
                                     + QStringLiteral("人评分)"),
                                 "ratingText", "color: " LOOK_FIELD_ICON "; font-size: 10px;")),
        1);
    figureRow->addWidget(figure(plainLabel(textOf(data.value("study_num")), "studyNum", "color: " LOOK_TEXT "; font-size: 14px;"),
                             plainLabel(changeLangeString("学习人数"), "", "color: " LOOK_FIELD_ICON "; font-size: 10px;")),
        1);
    figureRow->addWidget(figure(plainLabel(textOf(data.value("card_num")), "cardNum", "color: " LOOK_TEXT "; font-size: 16px;"),
                             plainLabel(changeLangeString("卡片数量（张）"), "", "color: " LOOK_FIELD_ICON "; font-size: 10px;")),
        1);
    figureRow->addWidget(figure(plainLabel(textOf(data.value("file_size")), "fileSize", "color: " LOOK_TEXT "; font-size: 16px;"),
                             plainLabel(changeLangeString("资源大小"), "", "color: " LOOK_FIELD_ICON "; font-size: 10px;")),
        1);
    panelColumn->addWidget(figures);

    auto* tabBar = new QHBoxLayout;
    tabBar->setContentsMargins(0, 0, 0, 0);
    // Without a preview the third name is empty, but all three buttons are still built; clicking
    // the blank one reaches openPreview, which returns because hasPreview is false.
    const QStringList names { changeLangeString("介绍"), changeLangeString("目录"),
        hasPreview() ? changeLangeString("预览") : QString() };
    // Cleared so the lists hold only the tab buttons and marks of the page being built.
    m_tabs.clear();
    m_tabMarks.clear();
    for (int i = 0; i < 3; ++i) {
        auto* box = new QWidget;
        box->setFixedHeight(44);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 2);
        boxColumn->setSpacing(0);
        auto* tab = new QPushButton(names[i]);
        tab->setObjectName(QStringLiteral("detailTab%1").arg(i));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setStyleSheet("QPushButton { border: none; background: white; color: " LOOK_TEXT
                           "; font-size: 16px; }"
                           "QPushButton:hover { background: " LOOK_TILE_IDLE
                           "; } QPushButton:pressed { background: " RESOURCE_DECK_DETAIL_PRESSED_FILL "; }");
        // Index 2 does not go through selectTab directly: it opens the preview, and openPreview
        // selects tab 2 only when there is one.
        connect(tab, &QPushButton::clicked, this, [this, i] {
            if (i == 2)
                openPreview();
            else
                selectTab(i);
        });
        boxColumn->addWidget(tab, 1);
        auto* mark = new QWidget;
        mark->setFixedSize(32, 2);
        mark->setStyleSheet("background: " LOOK_GREEN ";");
        boxColumn->addWidget(mark, 0, Qt::AlignHCenter);
        tabBar->addWidget(box, 1);
        m_tabs.append(tab);
        m_tabMarks.append(mark);
    }
    panelColumn->addLayout(tabBar);

    m_tabContent = new QStackedWidget;
    m_introduction = new IntroductionBrowser;
    m_introduction->setObjectName("introduction");
    // Each change in the introduction's pictures makes the text height be measured again.
    connect(m_introduction, &IntroductionBrowser::picturesChanged, this, &LxResourceDeckDetailWidget::fitIntroduction);
    connect(m_introduction, &IntroductionBrowser::pictureTapped, this,
        [this](const QString&, const QImage& picture) { openPicture(picture); });
    m_introduction->setFrameShape(QFrame::NoFrame);
    // No scroll bar of its own: fitIntroduction grows the browser to its content and the outer
    // scroll area does the scrolling.
    m_introduction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_introduction->setStyleSheet("QTextBrowser { background: white; padding: 0 16px; color: " LOOK_TEXT
                                  "; font-size: 15px; }");
    m_introduction->setMinimumHeight(240);
    m_tabContent->addWidget(m_introduction);
    auto* catalogue = new QWidget;
    catalogue->setObjectName("catalogue");
    m_catalogue = new QVBoxLayout(catalogue);
    m_catalogue->setContentsMargins(0, 8, 0, 8);
    m_catalogue->setSpacing(12);
    m_tabContent->addWidget(catalogue);
    // The third page stays empty; the preview itself opens as a modal page.
    m_tabContent->addWidget(new QWidget);
    panelColumn->addWidget(m_tabContent);
    panelColumn->addStretch(1);
    scroll->setWidget(panel);
    column->addWidget(scroll, 1);

    m_download = new QPushButton;
    m_download->setObjectName("downloadButton");
    m_download->setCursor(Qt::PointingHandCursor);
    m_download->setFixedHeight(55);
    // The disabled look is what shows while a download runs, since setDownloadProgress disables
    // the button then.
    m_download->setStyleSheet(
        "QPushButton { border: 2px solid " LOOK_TEXT "; border-radius: 27px; color: " LOOK_TEXT
        "; font-size: 18px; font-weight: 600;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
        LOOK_GREEN "); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_GRADIENT_HOVER_START ", stop:1 " LOOK_GRADIENT_HOVER_END "); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        RESOURCE_DECK_DETAIL_PRESSED_GRADIENT_START ", stop:1 "
        RESOURCE_DECK_DETAIL_PRESSED_GRADIENT_END "); }"
        "QPushButton:disabled { color: " LOOK_TEXT "; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 " RESOURCE_DECK_DETAIL_GRADIENT_START ", stop:1 " RESOURCE_DECK_DETAIL_GRADIENT_END "); }");
    connect(m_download, &QPushButton::clicked, this, &LxResourceDeckDetailWidget::downLoadFile);
    auto* downloadRow = new QHBoxLayout;
    downloadRow->setContentsMargins(36, 10, 36, 10);
    downloadRow->addWidget(m_download);
    column->addLayout(downloadRow);
    // Sets the idle label and clears m_downloading for the new page.
    setDownloadProgress(std::nullopt);

    // Index 0 is the empty placeholder and stays; any earlier detail page after it is removed and
    // deleted later, leaving one detail page in the body.
    while (m_body->count() > 1) {
        QWidget* old = m_body->widget(1);
        m_body->removeWidget(old);
        old->deleteLater();
    }
    m_body->addWidget(page);
    m_body->setCurrentWidget(page);
    showIntroduction();
    showTabs();
}

void LxResourceDeckDetailWidget::showIntroduction()
{
    m_introduction->setIntroduction(textOf(m_detailMap->value("introduce")));
    fitIntroduction();
}

void LxResourceDeckDetailWidget::fitIntroduction()
{
    // The panel scrolls, not the text: the text is as tall as its content.
    const int height = int(m_introduction->document()->size().height()) + 16;
    // A document 400 pixels tall gives a minimum of 416; a 100-pixel text still gets 240.
    m_introduction->setMinimumHeight(qMax(240, height));
}

void LxResourceDeckDetailWidget::openPicture(const QImage& picture)
{
    auto* gallery = new ImageGalleryWidget(picture);
    gallery->setObjectName("introductionPicture");
    // The route is held as a QPointer, so the close handler does nothing if the overlay is already
    // gone.
    QPointer<OverlayRoute> route = app().dialog(this, gallery, true);
    connect(gallery, &ImageGalleryWidget::closeRequested, this, [route] {
        if (route)
            route->close();
    });
    gallery->setFocus();
}

void LxResourceDeckDetailWidget::selectTab(int tab)
{
    m_selectedTab = tab;
    showTabs();
}

void LxResourceDeckDetailWidget::showTabs()
{
    // Before showDetail has built the tab pages there is nothing to switch, so it returns.
    if (!m_tabContent)
        return;
    for (int i = 0; i < m_tabMarks.size(); ++i)
        m_tabMarks[i]->setStyleSheet(i == m_selectedTab ? "background: " LOOK_GREEN ";" : "background: transparent;");
    m_tabContent->setCurrentIndex(m_selectedTab);
    // The catalogue rows are rebuilt each time its tab is shown, from the current expanded names.
    if (m_selectedTab == 1)
        showDecksWidget();
}

void LxResourceDeckDetailWidget::showDecksWidget()
{
    // Each widget is hidden and unparented before deleteLater so it leaves the page at once while
    // its deletion waits for the event loop; the stretch item has no widget and is only deleted.
    while (QLayoutItem* item = m_catalogue->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    m_catalogueRows.clear();
    if (!m_catalogueRoot)
        return;
    // The rows come from the root and the current expanded names; each row's toggle is bound to
    // its name, not its position, so it still fits after a rebuild.
    m_catalogueRows = ResourceCatalogue::rows(*m_catalogueRoot, m_expandedNames);
    for (const ResourceCatalogue::Row& row : m_catalogueRows) {
        const QString name = row.name;
        m_catalogue->addWidget(new LxResourceDeckMenuWidget(row.expanded, row.level,
            [this, name] { toggleCatalogueRow(name); }, row.name, int(row.number)));
    }
    m_catalogue->addStretch(1);
}

void LxResourceDeckDetailWidget::toggleCatalogueRow(const QString& name)
{
    // toggled returns the new set of expanded names. A direct rebuild would delete the tapped row
    // widget while its own click handler is still running.
    m_expandedNames = ResourceCatalogue::toggled(m_expandedNames, name);
    // The row that was tapped is replaced: rebuild once the tap has been handled.
    QMetaObject::invokeMethod(this, [this] { showTabs(); }, Qt::QueuedConnection);
}

void LxResourceDeckDetailWidget::openPreview()
{
    if (!hasPreview())
        return;
    // The tab mark moves to the preview before the modal opens.
    selectTab(2);
    App::ModalOptions options;
    options.backgroundColor = QColor(LOOK_PANEL_TINT);
    options.defaultKeyBoard = true;
    options.drawAble = true;
    // Leaves 64 pixels of the window free but never goes under 200: a 700-pixel window gives 636.
    options.height = qMax(200, window()->height() - 44 - 20);
    app().modalPage(this, new LxResourcePreviewWidget(textOf(m_detailMap->value("card_preview_url"))), options);
}

QString LxResourceDeckDetailWidget::downloadText() const
{
    // Empty until showDetail has built the button.
    return m_download ? m_download->text() : QString();
}

void LxResourceDeckDetailWidget::setDownloadProgress(std::optional<double> share)
{
    // m_downloading is set even when the button does not exist yet.
    m_downloading = share.has_value();
    if (!m_download)
        return;
    m_download->setEnabled(!m_downloading);
    if (!share) {
        m_download->setText(changeLangeString("下载"));
        return;
    }
    // A negative share shows 0%; otherwise it is truncated and capped, so 0.456 shows 45% and 1.3
    // shows 100%.
    const int percent = *share < 0 ? 0 : qBound(0, int(*share * 100), 100);
    m_download->setText(changeLangeString("下载中～") + QStringLiteral(" %1%").arg(percent));
}

void LxResourceDeckDetailWidget::showDownloadedBytes(qint64 received, qint64 total)
{
    // Byte reports arriving after the download has ended are ignored.
    if (!m_download || !m_downloading)
        return;
    // With a known total the share is computed: 3 MB of 12 MB gives 0.25, shown as 25%.
    if (total > 0) {
        setDownloadProgress(double(received) / double(total));
        return;
    }
    // The server did not say how much comes: the amount so far moves instead of a share.
    m_download->setText(changeLangeString("下载中～")
        + QStringLiteral(" %1 MB").arg(double(received) / (1024.0 * 1024.0), 0, 'f', 1));
}

void LxResourceDeckDetailWidget::downLoadFile()
{
    // With no detail yet, a download running or an import dialog open, the tap does nothing.
    if (!m_detailMap || m_downloading || m_importRoute)
        return;
    // On a bad link its message is shown as a toast and nothing is downloaded.
    const ResultOf<QString> link = ResourceReplies::packageAddress(m_detailMap->value("link_url"));
    if (!link.ok()) {
        app().toast(link.message);
        return;
    }
    const QString path = ResourcePackageFile::temporaryPath(m_resourceId, link.data);
    // The package folder is created first so the download has somewhere to write.
    QDir().mkpath(ResourcePackageFile::folder());
    // Sets m_downloading, which disables the button until the success or failure handler clears
    // it.
    setDownloadProgress(0.0);
    DownloadOptions options;
    options.maxBytes = ResourcePackageFile::kMaxBytes;
    options.onBytes = [this](qint64 received, qint64 total) { showDownloadedBytes(received, total); };
    options.onFailure = [](const QString& reason) { app().toast(reason); };
    download(
        this, link.data, path, nullptr,
        [this, path] {
            setDownloadProgress(std::nullopt);
            openImport(path);
        },
        [this, path] {
            setDownloadProgress(std::nullopt);
            // On failure the partly written file is deleted and the button returns to its idle
            // label.
            QFile::remove(path);
        },
        std::move(options));
}

void LxResourceDeckDetailWidget::openImport(const QString& path)
{
    PackageImportJob::Setup setup = PackageImportJob::Setup::forProgram(app(), globals::userFilePath);
    const QVariant cover = m_detailMap->value("cover_img");
    // Only a present cover value is passed on; otherwise setup keeps what forProgram gave it.
    if (!cover.isNull())
        setup.coverImage = cover.toString();
    auto* dialog = new ImportDialog(std::move(setup),
        [this, path](bool succeeded) { finishImport(path, succeeded); }, path);
    // While this route is held, downLoadFile refuses to start; finishImport clears it.
    m_importRoute = app().dialog(this, dialog);
}

void LxResourceDeckDetailWidget::finishImport(const QString& path, bool succeeded)
{
    // The route may already be gone, so it is checked before closing.
    if (m_importRoute)
        m_importRoute->close();
    m_importRoute = nullptr;
    // The downloaded package is deleted whether or not the import succeeded.
    QFile::remove(path);
    if (succeeded) {
        app().toast(changeLangeString("导入成功，请到首页刷新查看"));
        // The import record is posted only on success, and both its reply and its failure are
        // ignored.
        postRequestResponse(
            this, QStringLiteral("api/resource/ResourceDownloadImportRecord"),
            { { "user_id", LoginSession::current().userIdText() }, { "resource_id", QString::number(m_resourceId) } },
            [](const QVariantMap&) {}, [] {});
    }
    // Emitted for both outcomes, after the dialog has closed and the file is gone.
    emit importEnded(succeeded);
}
