/*
 * Turns an icon about the widget's centre with a looping QVariantAnimation that runs from 0 to 360
 * degrees in 2000 ms. Each value is stored in m_angle and triggers a repaint. paintEvent draws the
 * backdrop unrotated first and then the icon rotated by m_angle.
 */
#include "page/sync/SyncTurningIcon.h"

#include <QPainter>
#include <QVariantAnimation>

SyncTurningIcon::SyncTurningIcon(const QIcon& icon, int iconSize, const QIcon& backdrop, int backdropSize, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_backdrop(backdrop)
    , m_backdropSize(backdropSize)
    , m_turn(new QVariantAnimation(this))
{
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(2000);
    // A loop count of -1 makes it loop until stop() is called.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SyncTurningIcon::start()
{
    // A second start while the icon is turning keeps the current turn.
    if (m_turn->state() != QAbstractAnimation::Running)
        m_turn->start();
}

void SyncTurningIcon::stop()
{
    m_turn->stop();
    // The icon returns upright. update() is needed here because a stopped animation sends no more
    // values.
    m_angle = 0;
    update();
}

bool SyncTurningIcon::isTurning() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

QSize SyncTurningIcon::sizeHint() const
{
    // For example, an icon of 30 and a backdrop of 110 give a size of 110×110.
    const int side = qMax(m_iconSize, m_backdropSize);
    return { side, side };
}

void SyncTurningIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    if (!m_backdrop.isNull() && m_backdropSize > 0) {
        const QRect box(int(centre.x()) - m_backdropSize / 2, int(centre.y()) - m_backdropSize / 2, m_backdropSize,
            m_backdropSize);
        m_backdrop.paint(&painter, box);
    }
    // Because the rotation is about the origin after the translate, the icon turns about its own
    // middle: a size of 30 draws at (-15,-15,30,30).
    painter.translate(centre);
    painter.rotate(m_angle);
    m_icon.paint(&painter, QRect(-m_iconSize / 2, -m_iconSize / 2, m_iconSize, m_iconSize));
}
