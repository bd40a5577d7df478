/*
 * Shows the image library sheet, which has a search field, language chips and a grid of thumbnail
 * tiles, and downloads the picture the user picks. Every search goes through `load`, which numbers
 * each request so that only the newest reply rebuilds the grid in `showResults`. Each tile
 * downloads its own thumbnail and carries its result index; taps reach `eventFilter`, which calls
 * `pickImage`. `pickImage` downloads the large picture behind an overlay, then closes the sheet
 * and hands the bytes to `m_onImagePicked`. `m_downloading` and `m_picked` allow one download at a
 * time and no pick at all after a success.
 */
#include "page/edit/LxSelectImageResourceWidget.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/FlowLayout.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QEvent>
#include <iterator>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Matched by index to `languageCodes()`: both lists hold eleven entries, and chip i searches with
// code i.
const char* const kTextLanguageLabels[]
    = { "英语", "中文", "日语", "韩语", "法语", "意大利语", "阿拉伯语", "德语", "西班牙语", "俄语", "泰语" };
// Size of each thumbnail tile. Downloaded thumbnails are scaled and cropped to exactly this size.
const QSize kTileSize(136, 155);

}

const QStringList& LxSelectImageResourceWidget::languageCodes()
{
    // Used to look up the search language by chip index, in `searchWithKeyWord`.
    static const QStringList codes { "en", "zh", "jp", "ko", "fr", "it", "ar", "de", "es", "ru", "th" };
    return codes;
}

LxSelectImageResourceWidget::LxSelectImageResourceWidget(
    std::function<void(const QByteArray& bytes)> onImagePicked, QWidget* parent)
    : QWidget(parent)
    , m_onImagePicked(std::move(onImagePicked))
{
    setObjectName("LxSelectImageResourceWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSelectImageResourceWidget { background: " LOOK_PAGE "; }"
                  "QLineEdit#imageSearchField { background: " LOOK_PANEL_TINT "; border: 1px solid "
                  LOOK_TEXT "; border-radius: 20px;"
                  " padding: 0 14px; font-size: 15px; color: " LOOK_TEXT "; min-height: 38px; }"
                  "QPushButton#imageSearchCancel { border: none; background: " LOOK_PAGE "; color: "
                  LOOK_TEXT "; font-size: 15px; }"
                  "QPushButton#imageSearchCancel:hover { background: " LOOK_TINT_HOVER "; }"
                  "QLabel#imageTile { background: " LOOK_TINT_HOVER "; border-radius: 8px; }"
                  "QLabel#imageOverlay { background: " LOOK_TEXT "; color: " LOOK_SURFACE
                  "; border-radius: 8px; padding: 10px 16px;"
                  " font-size: 14px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 8);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName("imageSearchField");
    m_field->setPlaceholderText(changeLangeString("请输入关键词"));
    m_field->addAction(AppIcons::icon("search", QColor(LOOK_FIELD_ICON)), QLineEdit::LeadingPosition);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { searchWithKeyWord(m_field->text()); });
    top->addWidget(m_field, 1);
    m_cancel = new QPushButton(changeLangeString("取消"), this);
    m_cancel->setObjectName("imageSearchCancel");
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &LxSelectImageResourceWidget::closeSheet);
    top->addWidget(m_cancel);
    column->addLayout(top);

    auto* chips = new QWidget(this);
    chips->setObjectName("imageLanguages");
    chips->setAttribute(Qt::WA_StyledBackground);
    chips->setStyleSheet("#imageLanguages { background: " LOOK_SURFACE "; border-radius: 8px; }");
    auto* flow = new FlowLayout(chips, 10);
    flow->setContentsMargins(12, 12, 12, 12);
    for (int i = 0; i < int(std::size(kTextLanguageLabels)); ++i) {
        auto* chip = new QPushButton(changeLangeString(kTextLanguageLabels[i]), chips);
        chip->setObjectName(QStringLiteral("imageLanguage%1").arg(i));
        chip->setCursor(Qt::PointingHandCursor);
        // The chip's index is captured, and it becomes `m_selectedLanguage` when the chip is
        // clicked.
        connect(chip, &QPushButton::clicked, this, [this, i] { selectLanguage(i); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: " LOOK_PAGE "; }");
    m_gridArea = new QWidget;
    m_flow = new FlowLayout(m_gridArea, 16);
    scroll->setWidget(m_gridArea);
    column->addWidget(scroll, 1);

    // The overlay is a child of the sheet but is in no layout; `pickImage` sizes it and centres it
    // by hand.
    m_overlay = new QLabel(QStringLiteral("图片下载中"), this);
    m_overlay->setObjectName("imageOverlay");
    m_overlay->setAlignment(Qt::AlignCenter);
    m_overlay->hide();

    refreshChips();
    // The sheet opens on the default picture set before the user has searched for anything.
    getPixelImage();
}

void LxSelectImageResourceWidget::refreshChips()
{
    // The selected chip is drawn with the dark green fill and the others with the surface fill;
    // each state has its own hover colour.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: " LOOK_BLACK
                           "; font-size: 12px; border: 1px solid " LOOK_FRAME_TINT ";"
                           " border-radius: 12px; padding: 4px 10px; } QPushButton:hover { background: %2; }")
                .arg(QLatin1String(i == m_selectedLanguage ? LOOK_GREEN_DARK : LOOK_SURFACE),
                    QLatin1String(i == m_selectedLanguage ? LOOK_GREEN_SELECTED_EDGE : LOOK_ROW_TINT)));
}

void LxSelectImageResourceWidget::selectLanguage(int index)
{
    // An out-of-range index leaves the selection unchanged, so `languageCodes().value` always
    // receives a valid index.
    if (index < 0 || index >= m_chips.size())
        return;
    m_selectedLanguage = index;
    refreshChips();
}

void LxSelectImageResourceWidget::getPixelImage()
{
    // The default set has no keyword and a fixed category, and it is searched in English whatever
    // chip is selected.
    load(std::nullopt, QStringLiteral("en"), QStringLiteral("education"));
}

void LxSelectImageResourceWidget::searchWithKeyWord(const QString& keyword)
{
    // The keyword is passed as typed, even when it is empty.
    load(keyword, languageCodes().value(m_selectedLanguage), std::nullopt);
}

void LxSelectImageResourceWidget::load(
    const std::optional<QString>& keyword, const QString& language, const std::optional<QString>& category)
{
    // Only the latest load fills the grid; an older reply arriving late is dropped.
    const quint64 load = ++m_load;
    QPointer<LxSelectImageResourceWidget> self(this);
    ImageLibrary::search(this, keyword, language, category, [self, load](std::optional<QList<ImageLibrary::Hit>> hits) {
        if (!self || self->m_load != load)
            return;
        if (hits)
            self->showResults(*hits);
        emit self->loadFinished(hits.has_value());
    });
}

void LxSelectImageResourceWidget::showResults(const QList<ImageLibrary::Hit>& hits)
{
    // The old tiles are deleted and rebuilt, and `m_results` and `m_thumbnails` are replaced, so
    // tile i always matches result i.
    m_results = hits;
    m_thumbnails.clear();
    for (QLabel* tile : std::as_const(m_tiles))
        delete tile;
    m_tiles.clear();
    for (int i = 0; i < hits.size(); ++i) {
        m_thumbnails.append(hits.at(i).thumbnail);
        auto* tile = new QLabel(m_gridArea);
        tile->setObjectName("imageTile");
        tile->setFixedSize(kTileSize);
        tile->setAlignment(Qt::AlignCenter);
        tile->setCursor(Qt::PointingHandCursor);
        // `eventFilter` reads this index to know which result a tile stands for.
        tile->setProperty("imageIndex", i);
        tile->installEventFilter(this);
        m_flow->addWidget(tile);
        m_tiles.append(tile);
        QPointer<QLabel> guard(tile);
        // The download takes the tile as its context and guards it with a QPointer, so a thumbnail
        // that arrives after its tile has been replaced is ignored. A failed thumbnail leaves the
        // tile empty.
        ImageLibrary::download(tile, QUrl(hits.at(i).thumbnail), [guard](const ResultOf<QByteArray>& bytes) {
            if (!guard || !bytes.ok())
                return;
            const QImage image = QImage::fromData(bytes.data);
            if (image.isNull())
                return;
            // Cropped to fill the tile.
            guard->setPixmap(QPixmap::fromImage(
                image.scaled(kTileSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                    .copy(QRect(QPoint(0, 0), kTileSize))));
        });
    }
}

bool LxSelectImageResourceWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a tap; presses and other buttons pass through.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QVariant index = watched->property("imageIndex");
        // Only the tiles carry "imageIndex", so events from any other watched object are not
        // consumed here.
        if (index.isValid()) {
            pickImage(index.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LxSelectImageResourceWidget::pickImage(int index)
{
    // While a download runs, or after a picture has been taken, further taps do nothing.
    if (m_downloading || m_picked)
        return;
    if (index < 0 || index >= m_results.size())
        return;
    m_downloading = true;
    m_overlay->adjustSize();
    // Centred in the sheet. For example, a 400 px wide sheet with a 120 px overlay puts the
    // overlay at x = 140.
    m_overlay->move((width() - m_overlay->width()) / 2, (height() - m_overlay->height()) / 2);
    m_overlay->show();
    m_overlay->raise();
    QPointer<LxSelectImageResourceWidget> self(this);
    ImageLibrary::download(this, QUrl(m_results.at(index).large), [self](const ResultOf<QByteArray>& bytes) {
        if (!self)
            return;
        self->m_downloading = false;
        self->m_overlay->hide();
        // Only a picture goes into the note: an error page or a truncated body stays out.
        if (!bytes.ok() || QImage::fromData(bytes.data).isNull()) {
            applog::e(QStringLiteral("image library download failed: %1").arg(bytes.message));
            emit self->pickFailed();
            return;
        }
        // Set before closing, so a tap that arrives during teardown cannot start another download.
        self->m_picked = true;
        // The callback and the bytes are copied to locals before `closeSheet`, so the hand-off
        // reads no member after the sheet has closed.
        auto callback = self->m_onImagePicked;
        const QByteArray data = bytes.data;
        self->closeSheet();
        if (callback)
            callback(data);
    });
}

void LxSelectImageResourceWidget::closeSheet()
{
    m_overlay->hide();
    // Outside an overlay route, this only hides the overlay.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}
