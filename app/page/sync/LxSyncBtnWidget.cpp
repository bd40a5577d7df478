/*
 * A sync button that paints a spinning refresh icon with a small text under it and drives the
 * media-upload stage of a sync. A click starts the spin and calls the start callback; the caller
 * then reports the sync's step through setState, where entering step 2 schedules the media
 * file-list upload after mediaSyncDelayMs and step 0 resets the button. While media sync runs, its
 * progress text replaces the pending text, and its finished signal stops the spin and calls the
 * media-done callback. The most recently built button registers itself as
 * globals::syncButtonCallback.
 */
#include "page/sync/LxSyncBtnWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/LookColours.h"
#include "service/sync/MediaSync.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int kIconSize = 22;
constexpr int kTextSize = 10;
// The button that last registered the global sync callback; the destructor uses it to clear only
// its own entry.
LxSyncBtnWidget* liveButton = nullptr;

} // namespace

LxSyncBtnWidget::LxSyncBtnWidget(const QString& pendingSyncText, int syncProcessStep,
    std::function<void()> startSyncCallback, std::function<void()> mediaSyncDoneCallback, QWidget* parent)
    : QToolButton(parent)
    , m_turn(new QVariantAnimation(this))
    , m_media(new MediaSync(this))
    , m_start(std::move(startSyncCallback))
    , m_mediaDone(std::move(mediaSyncDoneCallback))
{
    setObjectName("LxSyncBtnWidget");
    setProperty("paintsOwnFocus", true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(changeLangeString("同步"));
    setAttribute(Qt::WA_Hover);
    // One full turn every 2000 ms, looping without end (-1) until stopTurning.
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(2000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    connect(this, &QToolButton::clicked, this, &LxSyncBtnWidget::startSync);
    connect(m_media, &MediaSync::progressChanged, this, [this](const QString& text) {
        m_progress = text;
        // The size hint depends on the text width, so the layout is told to ask again.
        updateGeometry();
        update();
    });
    connect(m_media, &MediaSync::notice, this, [](const QString& text) { app().toast(changeLangeString(text)); });
    connect(m_media, &MediaSync::finished, this, &LxSyncBtnWidget::mediaSyncEnded);

    liveButton = this;
    globals::syncButtonCallback = GuardedCallback(this, [this] { startSync(); });
    setState(pendingSyncText, syncProcessStep);
}

LxSyncBtnWidget::~LxSyncBtnWidget()
{
    // A newer button may have registered itself meanwhile: only this button's own entry goes.
    if (liveButton == this) {
        liveButton = nullptr;
        globals::syncButtonCallback = nullptr;
    }
}

bool LxSyncBtnWidget::isTurning() const { return m_turn->state() == QAbstractAnimation::Running; }

void LxSyncBtnWidget::setState(const QString& pendingSyncText, int syncProcessStep)
{
    m_pending = pendingSyncText;
    // Only the change into step 2 schedules the upload, so repeated step-2 reports do not queue
    // more uploads.
    if (m_buttonStep != 2 && syncProcessStep == 2) {
        m_buttonStep = 2;
        QTimer::singleShot(mediaSyncDelayMs, this, &LxSyncBtnWidget::uploadMediaFileList);
    } else if (syncProcessStep == 0 && m_buttonStep != 0) {
        m_buttonStep = 0;
        m_progress.clear();
        m_syncing = false;
        m_media->cancel();
        stopTurning();
    }
    updateGeometry();
    update();
}

void LxSyncBtnWidget::startSync()
{
    // A second tap while syncing only shows a toast; the start callback is not called again.
    if (m_syncing) {
        app().toast(changeLangeString("正在同步过程中～"));
        return;
    }
    m_syncing = true;
    m_buttonStep = 1;
    m_turn->start();
    if (m_start)
        m_start();
}

void LxSyncBtnWidget::uploadMediaFileList()
{
    // The step is checked again because a reset to step 0 during the delay must skip the scheduled
    // upload.
    if (m_buttonStep == 2)
        m_media->uploadMediaFileList();
}

void LxSyncBtnWidget::mediaSyncEnded()
{
    stopTurning();
    m_buttonStep = 0;
    m_progress.clear();
    m_syncing = false;
    update();
    if (m_mediaDone)
        m_mediaDone();
}

void LxSyncBtnWidget::stopTurning()
{
    m_turn->stop();
    m_angle = 0;
    update();
}

QSize LxSyncBtnWidget::sizeHint() const
{
    QFont small = font();
    small.setPixelSize(kTextSize);
    const QString text = m_progress.isEmpty() ? m_pending : m_progress;
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(text);
    // Width is at least 40, or the text plus 6 px on each side; a 50 px text gives 62. Height
    // stacks a 4 px top margin, the 22 px icon, a 2 px gap, one text line and 4 px at the bottom.
    return { qMax(40, textWidth + 12), 4 + kIconSize + 2 + QFontMetrics(small).height() + 4 };
}

void LxSyncBtnWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 px so the 2 px focus outline stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 8, 8);
    if (isDown())
        painter.fillPath(shape, QColor(LOOK_PAGE_PRESSED));
    else if (underMouse())
        painter.fillPath(shape, QColor(LOOK_PAGE_HOVER));
    if (hasFocus() && AppLook::keyboardFocusShown()) {
        painter.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
        painter.drawPath(shape);
    }

    // The painter is moved to the icon's centre before rotating so the icon spins in place.
    const QPointF centre(width() / 2.0, 4 + kIconSize / 2.0);
    painter.save();
    painter.translate(centre);
    painter.rotate(m_angle);
    AppIcons::icon("refresh").paint(&painter, QRect(-kIconSize / 2, -kIconSize / 2, kIconSize, kIconSize));
    painter.restore();

    const QString text = m_progress.isEmpty() ? m_pending : m_progress;
    if (text.isEmpty())
        return;
    QFont small = font();
    small.setPixelSize(kTextSize);
    painter.setFont(small);
    // The pending text is drawn in the danger colour; progress text uses the normal text colour.
    painter.setPen(m_progress.isEmpty() ? QColor(LOOK_DANGER) : QColor(LOOK_TEXT));
    // The text box starts below the icon; subtracting the icon and the 6 px of margin and gap
    // leaves the rest of the height.
    painter.drawText(QRect(0, 4 + kIconSize + 2, width(), height() - kIconSize - 6), Qt::AlignHCenter | Qt::AlignTop, text);
}
