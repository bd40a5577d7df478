/*
 * Shows a full-window sheet with a fixed-height card of three choice rows; each row calls
 * selectImage with its own source kind. selectImage settles the storage permission, pick opens the
 * platform picker, and a chosen picture goes through cropImage while a video or several pictures
 * go straight to the callbacks. Each step that may run after the sheet has closed reaches it
 * through a QPointer, and callbacks are copied out before closeSheet so that they outlive the
 * sheet.
 */
#include "component/SelectPhotoDialog.h"

#include "common/UserToast.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/PhotoPlatform.h"
#include "notifier/ThemeNotifier.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define SELECT_PHOTO_DIALOG_HOVER_FILL "#E8EEFD"
#define SELECT_PHOTO_DIALOG_PRESSED_FILL "#DCE4FA"

namespace {

constexpr int kCardHeight = 237;
constexpr int kMaxCardWidth = 400;

QPushButton* choiceRow(const QString& objectName, const QString& icon, const QString& label)
{
    auto* row = new QPushButton(AppIcons::icon(icon), label);
    row->setObjectName(objectName);
    row->setFixedHeight(55);
    row->setIconSize(QSize(22, 22));
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral(
        "QPushButton { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
        "; border-radius: 6px; color: " LOOK_TEXT ";"
        " font-size: 14px; padding: 0 8px; }"
        "QPushButton:hover { background: " SELECT_PHOTO_DIALOG_HOVER_FILL "; }"
        "QPushButton:pressed { background: " SELECT_PHOTO_DIALOG_PRESSED_FILL "; }"));
    return row;
}

} // namespace

SelectPhotoDialog::SelectPhotoDialog(
    OnPathPicked onPathPicked, OnBeforeCrop onBeforeCrop, OnStateReport onStateReport, QWidget* parent)
    : QWidget(parent)
    , m_onPathPicked(std::move(onPathPicked))
    , m_onBeforeCrop(std::move(onBeforeCrop))
    , m_onStateReport(std::move(onStateReport))
{
    setObjectName("selectPhotoDialog");
    m_card = new QFrame(this);
    m_card->setObjectName("selectPhotoCard");
    m_card->setStyleSheet("#selectPhotoCard { background: white; border-radius: 12px; }");
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(12, 20, 12, 20);
    column->setSpacing(12);

    struct Choice {
        const char* name;
        const char* icon;
        const char* label;
        int kind;
    };
    for (const Choice& choice : { Choice { "albumChoice", "photo", "相册选择", Album },
             Choice { "videoChoice", "player-play", "视频选择", Video },
             Choice { "cameraChoice", "photo-plus", "拍照获取", Camera } }) {
        auto* row = choiceRow(QString::fromLatin1(choice.name), QString::fromLatin1(choice.icon),
            changeLangeString(choice.label));
        const int kind = choice.kind;
        // The kind is copied for each row, so each click passes its own source kind.
        connect(row, &QPushButton::clicked, this, [this, kind] { selectImage(kind); });
        auto* margins = new QHBoxLayout;
        margins->setContentsMargins(16, 0, 16, 0);
        margins->addWidget(row);
        column->addLayout(margins);
    }
}

SelectPhotoDialog* SelectPhotoDialog::show(
    QWidget* context, OnPathPicked onPathPicked, OnBeforeCrop onBeforeCrop, OnStateReport onStateReport)
{
    auto* sheet
        = new SelectPhotoDialog(std::move(onPathPicked), std::move(onBeforeCrop), std::move(onStateReport));
    OverlayRoute::Options options;
    options.barrierDismissible = true;
    options.escapeCloses = true;
    // The sheet paints its own light backdrop.
    options.barrierColor = Qt::transparent;
    new OverlayRoute(context, sheet, options);
    return sheet;
}

QSize SelectPhotoDialog::sizeHint() const
{
    // The sheet covers the whole window so that a tap beside the card closes it.
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        return window->size();
    // Without a parent window the hint is the widest card plus the sheet margins: 536 by 437.
    return QSize(kMaxCardWidth + 136, kCardHeight + 200);
}

void SelectPhotoDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor backdrop = themeProvider().state().textColor;
    // The backdrop is the theme's text colour at 10% opacity.
    backdrop.setAlphaF(0.1);
    painter.fillRect(rect(), backdrop);
}

void SelectPhotoDialog::mousePressEvent(QMouseEvent* event)
{
    // Only presses outside the card close the sheet; the buttons take the presses on the rows.
    if (!m_card->geometry().contains(event->position().toPoint()))
        closeSheet();
}

void SelectPhotoDialog::resizeEvent(QResizeEvent*)
{
    placeCard();
}

void SelectPhotoDialog::placeCard()
{
    // The card keeps 68 pixels on each side, within 240 to 400: a 500-pixel-wide sheet gives 364,
    // a 300 gives the minimum of 240 and a 1000 the maximum of 400.
    const int cardWidth = std::clamp(width() - 136, 240, kMaxCardWidth);
    // The card is centred both ways; its height stays 237 however tall the sheet is.
    m_card->setGeometry((width() - cardWidth) / 2, (height() - kCardHeight) / 2, cardWidth, kCardHeight);
}

void SelectPhotoDialog::selectImage(int sourceKind)
{
    // The camera is picked without a storage permission check.
    if (sourceKind == Camera) {
        pick(sourceKind);
        return;
    }
    PhotoPlatform& platform = PhotoPlatform::current();
    switch (platform.storagePermissionStatus()) {
    case PhotoPlatform::Permission::Granted:
        pick(sourceKind);
        return;
    // After the toast the platform is asked; a grant picks only if the sheet still exists, and a
    // refusal leaves the sheet open.
    case PhotoPlatform::Permission::Denied: {
        usertoast::show(QStringLiteral("请打开相册权限"));
        QPointer<SelectPhotoDialog> self(this);
        platform.requestStoragePermission([self, sourceKind](PhotoPlatform::Permission answer) {
            if (self && answer == PhotoPlatform::Permission::Granted)
                self->pick(sourceKind);
        });
        return;
    }
    // Permanently denied, restricted and limited access only show the toast.
    default:
        usertoast::show(QStringLiteral("无相册访问权限"));
        return;
    }
}

void SelectPhotoDialog::pick(int sourceKind)
{
    QPointer<SelectPhotoDialog> self(this);
    auto picked = [self, sourceKind](const std::optional<QString>& path) {
        // Cancelled (or failed): the sheet stays open and nothing is called.
        if (!self || !path || path->isEmpty())
            return;
        // Copied before closeSheet, which may take the sheet away with its members.
        const OnPathPicked onPathPicked = self->m_onPathPicked;
        if (sourceKind == Video) {
            self->closeSheet();
            if (onPathPicked)
                onPathPicked(*path);
            return;
        }
        self->cropImage(*path);
    };
    PhotoPlatform& platform = PhotoPlatform::current();
    // The multi-picker is used only when a several-picture callback has been set.
    if (sourceKind == Album && m_onPathsPicked) {
        platform.pickImages(this, [self, picked](const QStringList& paths) {
            if (!self || paths.isEmpty())
                return;
            // A single picture takes the one-picture path, which crops it.
            if (paths.size() == 1) {
                picked(paths.first());
                return;
            }
            const OnPathsPicked onPathsPicked = self->m_onPathsPicked;
            self->closeSheet();
            onPathsPicked(paths);
        });
        return;
    }
    // Video uses the media picker; the other kinds use the single-image picker with the matching
    // source.
    if (sourceKind == Video)
        platform.pickMedia(this, std::move(picked));
    else
        platform.pickImage(this,
            sourceKind == Camera ? PhotoPlatform::Source::Camera : PhotoPlatform::Source::Library,
            std::move(picked));
}

void SelectPhotoDialog::cropImage(const QString& path)
{
    // The sheet goes before the cropper comes; keep what the cropper needs.
    const OnPathPicked onPathPicked = m_onPathPicked;
    const OnBeforeCrop onBeforeCrop = m_onBeforeCrop;
    QWidget* context = window();
    // The cropper is placed on the widget the overlay route sits on, or on the sheet's window when
    // there is none, because the sheet itself is closed next.
    if (OverlayRoute* route = OverlayRoute::of(this))
        context = route->parentWidget() ? route->parentWidget() : context;
    closeSheet();
    if (onBeforeCrop)
        onBeforeCrop();
    PhotoPlatform::current().cropImage(context, path, [onPathPicked](const std::optional<QString>& cropped) {
        // A cancelled or failed crop calls nothing; the sheet is already closed.
        if (cropped && !cropped->isEmpty() && onPathPicked)
            onPathPicked(*cropped);
    });
}

void SelectPhotoDialog::closeSheet()
{
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}
