/*
 * Builds the deck editor page: a back bar, a name field, eight colour chips and a grid of an
 * upload tile plus six built-in covers, above a save button. Every choice lives in m_form; each
 * setter changes the form and then calls showChoices, which redraws every chip and tile from it.
 * Picking a picture copies it into the user folder and uploads it, with save disabled until the
 * server answers; a failure returns to the cover chosen before. save writes the form through
 * DecksService, hands the saved map to the DeckSetSync for upload, runs the callback and pops the
 * page.
 */
#include "page/home/LxCreatDeckWidget.h"

#include "App.h"
#include "common/CryptoUtil.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/UserToast.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/PageBar.h"
#include "component/ReadableColumn.h"
#include "component/SelectPhotoDialog.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"
#include "service/home/DeckSetPreferences.h"
#include "service/home/DeckSetStore.h"
#include "service/home/DeckSetSync.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define CREAT_DECK_ICON "#5F86C2"

namespace {

// Side of a cover tile in logical pixels; tile pictures are drawn at twice this size and marked
// with a device pixel ratio of 2.
constexpr int kTile = 72;

QLabel* sectionTitle(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet("font-size: 15px; font-weight: 600; color: " LOOK_TEXT "; margin-top: 12px;");
    return label;
}

// Draws the picture into a rounded tile clip; a selected tile also gets a 3 px outline and a check
// badge in its top right corner, drawn after clipping is turned off.
QIcon tileIcon(const QPixmap& picture, bool selected)
{
    QPixmap pixmap(QSize(kTile, kTile) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kTile, kTile), 10, 10);
    painter.setClipPath(clip);
    // The whole source rectangle is scaled into the tile, whatever the picture's own size.
    painter.drawPixmap(QRectF(0, 0, kTile, kTile), picture, QRectF(picture.rect()));
    if (selected) {
        painter.setClipping(false);
        painter.setPen(QPen(QColor(LOOK_TEXT), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(1.5, 1.5, kTile - 3, kTile - 3), 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(LOOK_TEXT));
        painter.drawEllipse(QRectF(kTile - 24, 4, 20, 20));
        // The check is rendered at 28 px and drawn into a 14 px box, which matches the 2× pixmap.
        painter.drawPixmap(QRectF(kTile - 21, 7, 14, 14), AppIcons::icon("check", Qt::white).pixmap(28, 28), QRectF(0, 0, 28, 28));
    }
    return QIcon(pixmap);
}

} // namespace

LxCreatDeckWidget::LxCreatDeckWidget(
    std::optional<DecksModel> deckModel, std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_form(DeckEditorForm::open(deckModel ? std::optional<QVariantMap>(deckModel->deckMap) : std::nullopt,
          DeckSetPreferences(app().sp())))
    , m_callback(std::move(callback))
    , m_name(new QLineEdit)
    , m_sync(new DeckSetSync(nullptr))
    , m_coverBeforeUpload(m_form.imageIndex)
{
    setObjectName("LxCreatDeckWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxCreatDeckWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(20, 12, 20, 20);

    auto* bar = new QHBoxLayout;
    bar->addWidget(PageBar::backButton(this, "editorBack"));
    auto* title = new QLabel(changeLangeString(m_form.isEditing() ? "编辑记忆库" : "创建记忆库"));
    title->setObjectName("editorTitle");
    title->setStyleSheet("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";");
    bar->addWidget(title, 1);
    column->addLayout(bar);

    m_name->setObjectName("deckNameField");
    m_name->setPlaceholderText(changeLangeString("请输入名称"));
    m_name->setText(m_form.name);
    m_name->setMinimumHeight(44);
    m_name->setStyleSheet("QLineEdit { background: white; border: 1px solid " LOOK_FIELD_BORDER
                          "; border-radius: 10px;"
                          " padding: 0 12px; font-size: 16px; color: " LOOK_TEXT "; }"
                          "QLineEdit:focus { border: 1px solid " LOOK_TEXT "; }");
    column->addSpacing(8);
    column->addWidget(m_name);

    column->addWidget(sectionTitle(changeLangeString("颜色标签")));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    // Index 0 comes last; it is the no-colour chip, which showChoices draws as a white circle
    // instead of a colour fill.
    for (int index : { 1, 2, 3, 4, 5, 6, 7, 0 }) {
        auto* chip = new QPushButton;
        chip->setObjectName(QStringLiteral("colorChip%1").arg(index));
        chip->setFixedSize(32, 32);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setProperty("colorIndex", index);
        connect(chip, &QPushButton::clicked, this, [this, index] { setColorIndex(index); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    column->addWidget(sectionTitle(changeLangeString("选择/上传封面")));
    auto* tiles = new QGridLayout;
    tiles->setSpacing(10);
    // Position -1 is the upload tile and 0 to 5 the built-in covers. Shifting by one puts seven
    // tiles four to a row: -1 lands at row 0, column 0 and 3 at row 1, column 0.
    for (int position = -1; position < 6; ++position) {
        auto* tile = new QToolButton;
        tile->setObjectName(position < 0 ? QStringLiteral("uploadTile") : QStringLiteral("coverTile%1").arg(position));
        tile->setFixedSize(kTile, kTile);
        tile->setIconSize(QSize(kTile, kTile));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet("QToolButton { border: none; background: transparent; padding: 0; }");
        // The upload tile stands for kUploadedCover; a built-in tile's image index is its
        // position.
        const int image = position < 0 ? DeckEditorForm::kUploadedCover : position;
        connect(tile, &QToolButton::clicked, this, [this, image] {
            // A first click on the upload tile only selects it; a click when it is already
            // selected opens the photo sheet.
            if (image == DeckEditorForm::kUploadedCover && m_form.imageIndex == DeckEditorForm::kUploadedCover)
                choosePicture();
            else
                setImageIndex(image);
        });
        tiles->addWidget(tile, (position + 1) / 4, (position + 1) % 4);
        m_tiles.append(tile);
    }
    column->addLayout(tiles);
    column->addStretch(1);

    auto* save = new QPushButton(changeLangeString(m_form.isEditing() ? "修改" : "创建"));
    m_save = save;
    save->setObjectName("saveDeck");
    save->setMinimumHeight(48);
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet("QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT
                        "; border: 1px solid " LOOK_TEXT ";"
                        " border-radius: 24px; font-size: 17px; font-weight: 600; }"
                        "QPushButton:hover { background: " LOOK_GREEN_HOVER
                        "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }");
    connect(save, &QPushButton::clicked, this, &LxCreatDeckWidget::save);
    // Pressing Return in the name field saves as well.
    connect(m_name, &QLineEdit::returnPressed, this, &LxCreatDeckWidget::save);
    column->addWidget(save);
    // Draws the chips and tiles for the form's starting values.
    showChoices();
}

// After a save m_sync is null, since save gives the object away, and deleting null does nothing.
LxCreatDeckWidget::~LxCreatDeckWidget() { delete m_sync; }

void LxCreatDeckWidget::setColorIndex(int colorIndex)
{
    m_form.colorIndex = colorIndex;
    showChoices();
}

void LxCreatDeckWidget::setImageIndex(int imageIndex)
{
    // The current cover is remembered only when moving onto the upload tile from another, so
    // selecting the upload tile again cannot overwrite it with kUploadedCover.
    if (imageIndex == DeckEditorForm::kUploadedCover && m_form.imageIndex != DeckEditorForm::kUploadedCover)
        m_coverBeforeUpload = m_form.imageIndex;
    m_form.imageIndex = imageIndex;
    showChoices();
}

void LxCreatDeckWidget::showChoices()
{
    for (QPushButton* chip : m_chips) {
        const int index = chip->property("colorIndex").toInt();
        const bool selected = index == m_form.colorIndex;
        // The no-colour chip shows a check when selected and a crossed circle otherwise, always on
        // white.
        if (index == 0) {
            chip->setIcon(AppIcons::icon(selected ? "check" : "circle-off", QColor(selected ? LOOK_TEXT : LOOK_TEXT_HINT)));
            chip->setStyleSheet("QPushButton { background: white; border: 1px solid " LOOK_INK_UNSELECTED
                                "; border-radius: 16px; }"
                                "QPushButton:hover { border: 2px solid " LOOK_TEXT "; }");
        } else {
            chip->setIcon(selected ? AppIcons::icon("check", Qt::white) : QIcon());
            chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 16px; }"
                                               "QPushButton:hover { border: 2px solid " LOOK_TEXT "; }")
                                    .arg(DeckSetStore::fillColor(index), DeckSetStore::borderColor(index)));
        }
        chip->setIconSize(QSize(18, 18));
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        QPixmap picture;
        bool selected = false;
        // Tile 0 is the upload tile. With no uploaded cover it shows a tinted square with a
        // photo-plus icon and is selected whenever the form points at the upload slot. With one,
        // it shows the preview kept in its "loaded" property, or a placeholder fill when that is
        // empty.
        if (i == 0) {
            selected = m_form.imageIndex == DeckEditorForm::kUploadedCover && !m_form.customCoverUrl.isEmpty();
            if (m_form.customCoverUrl.isEmpty()) {
                picture = QPixmap(QSize(kTile, kTile) * 2);
                picture.fill(QColor(LOOK_PANEL_TINT));
                QPainter painter(&picture);
                // The canvas is 144 px square, so a 72 px icon drawn at (36, 36) sits in the
                // centre.
                painter.drawPixmap(QRect(kTile / 2, kTile / 2, kTile, kTile), AppIcons::icon("photo-plus", QColor(CREAT_DECK_ICON)).pixmap(kTile, kTile));
                selected = m_form.imageIndex == DeckEditorForm::kUploadedCover;
            } else {
                picture = m_tiles[0]->property("loaded").value<QPixmap>();
                if (picture.isNull()) {
                    picture = QPixmap(QSize(kTile, kTile));
                    picture.fill(QColor(LOOK_PICTURE_PLACEHOLDER));
                }
            }
        } else {
            // Tile i shows built-in cover i and is selected when the form's image index is i - 1;
            // for example tile 1 matches imageIndex 0.
            picture = AppIcons::picture(QStringLiteral("cover_img_0%1.svg").arg(i), QSize(kTile, kTile));
            selected = m_form.imageIndex == i - 1;
        }
        m_tiles[i]->setIcon(tileIcon(picture, selected));
        m_tiles[i]->setChecked(selected);
    }
}

void LxCreatDeckWidget::choosePicture()
{
    // A pick is refused while an upload is still running.
    if (m_uploading)
        return;
    // The photo sheet with its crop step, as the card editor uses it.
    QPointer<LxCreatDeckWidget> self(this);
    SelectPhotoDialog::show(this, [self](const QString& path) {
        if (self)
            self->pickedPicture(path);
    });
}

void LxCreatDeckWidget::pickedPicture(const QString& path)
{
    // pictureExtension returns nothing for a path it does not accept as a picture, and the user is
    // asked to choose an image.
    const auto extension = DeckEditorForm::pictureExtension(path);
    if (!extension) {
        app().toast(changeLangeString("请选择图片文件"));
        return;
    }
    // The copy is named from an MD5 of the current time in milliseconds, keeps the picture's
    // extension and sits in the user file folder. Any file already at that path is removed,
    // because QFile::copy does not overwrite.
    const QString copy = FileService::getUserFilePath() + QLatin1Char('/')
        + CryptoUtil::generateMd5(QStringLiteral(" %1").arg(TimeUtil::nowMilliseconds())) + QLatin1Char('.') + *extension;
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        // Nothing was copied, so uploadFailed gets an empty path and has no file to delete.
        uploadFailed(QString(), changeLangeString("封面上传失败"));
        return;
    }
    // Save stays disabled from here until the upload answers, on success or on failure.
    m_uploading = true;
    m_save->setEnabled(false);
    QPointer<LxCreatDeckWidget> self(this);
    upload(this, copy, QStringLiteral("image"),
        [self, copy](const QVariantMap& reply) {
            if (!self)
                return;
            // A reply counts as a success only with result_code 1 and a non-empty data.filePath.
            // Otherwise its result_info is shown, or a generic message when that is empty, and the
            // copy is deleted.
            const QString address = reply.value("data").toMap().value("filePath").toString();
            if (reply.value("result_code").toInt() != 1 || address.isEmpty()) {
                const QString info = reply.value("result_info").toString();
                self->uploadFailed(copy, info.isEmpty() ? changeLangeString("封面上传失败") : info);
                return;
            }
            self->m_uploading = false;
            self->m_save->setEnabled(true);
            // The server address becomes the custom cover and the upload tile the chosen one.
            self->m_form.customCoverUrl = address;
            self->m_form.imageIndex = DeckEditorForm::kUploadedCover;
            // The uploaded picture is the copy: it is its own preview.
            self->m_tiles[0]->setProperty("loaded", QPixmap(copy));
            self->showChoices();
        },
        [self, copy] {
            // The second callback is the failure path; when OfflineMark reports offline, the
            // message also asks the user to check the network.
            if (self)
                self->uploadFailed(copy, OfflineMark::instance()->isOffline()
                        ? changeLangeString("封面上传失败，请检查网络后重试")
                        : changeLangeString("封面上传失败"));
        });
}

void LxCreatDeckWidget::uploadFailed(const QString& copy, const QString& message)
{
    m_uploading = false;
    m_save->setEnabled(true);
    // An empty path means no copy was made, so there is nothing to remove.
    if (!copy.isEmpty())
        QFile::remove(copy);
    // Without an uploaded picture the upload tile would save an empty cover: back to the cover
    // chosen before.
    if (m_form.customCoverUrl.isEmpty() && m_form.imageIndex == DeckEditorForm::kUploadedCover)
        m_form.imageIndex = m_coverBeforeUpload;
    showChoices();
    usertoast::show(message);
}

void LxCreatDeckWidget::save()
{
    // The name is read from the field only here; typing does not change the form.
    m_form.name = m_name->text();
    DecksService decks(app().db());
    DeckSetPreferences looks(app().sp());
    const DeckEditorForm::Saved saved = m_form.save(decks, looks);
    // When the form refuses to save, the page stays open with its state and keeps its sync object.
    if (!saved.result.ok()) {
        app().toast(saved.result.shownMessage());
        return;
    }
    // The upload outlives the page: it is tied to the sync object, which deletes itself after.
    DeckSetSync* sync = m_sync;
    m_sync = nullptr;
    // m_sync was cleared first, so the destructor cannot delete the object this upload still uses.
    sync->upload(saved.mapText, [sync](bool) { sync->deleteLater(); });
    if (m_callback)
        m_callback();
    // The callback runs before the page is popped from the router.
    App::routerPop(this);
}
