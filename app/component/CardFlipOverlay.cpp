/*
 * Animates a card turning over. start() grabs the card's picture and lays this click-through
 * overlay on top, and the animation drives setValue from 0 to 1. paintEvent draws the picture
 * through a perspective turn, and at the end the overlay hides, drops the picture and emits
 * finished.
 */
#include "component/CardFlipOverlay.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

CardFlipOverlay::CardFlipOverlay(QWidget* card, QWidget* parent)
    : QWidget(parent)
    , m_card(card)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_animation->setDuration(kDurationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setValue(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        m_picture = QPixmap();
        emit finished();
    });
}

// Maps 0..0.5 to 0 up to about pi/2 (edge-on), then 0.5..1 from about -pi/2 back to 0, so the back
// picture ends unmirrored; for example, v = 0.75 gives -0.785.
double CardFlipOverlay::angleFor(double v) { return v <= 0.5 ? v * 3.14 : (v - 1.0) * 3.14; }

QTransform CardFlipOverlay::transformFor(double v, const QSizeF& size)
{
    const double angle = angleFor(v);
    const double cx = size.width() / 2.0;
    const double cy = size.height() / 2.0;
    // Rotation about y followed by the perspective row: w = 1 - 0.0003 * x * sin(angle).
    const QTransform turn(std::cos(angle), 0.0, -0.0003 * std::sin(angle), 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);
    // Moves the centre to the origin, turns, then moves it back, so the card spins about its own
    // middle.
    return QTransform::fromTranslate(-cx, -cy) * turn * QTransform::fromTranslate(cx, cy);
}

void CardFlipOverlay::start()
{
    m_animation->stop();
    setGeometry(m_card->geometry());
    m_picture = m_card->grab();
    m_secondHalf = false;
    m_value = 0.0;
    show();
    raise();
    m_animation->start();
}

void CardFlipOverlay::reset()
{
    m_animation->stop();
    m_value = 0.0;
    m_secondHalf = false;
    m_picture = QPixmap();
    hide();
}

bool CardFlipOverlay::isRunning() const { return m_animation->state() == QAbstractAnimation::Running; }

void CardFlipOverlay::setValue(double v)
{
    m_value = v;
    // Grabbed once per run, when the card stands edge-on and the swap cannot be seen.
    if (v > 0.5 && !m_secondHalf) {
        m_secondHalf = true;
        m_picture = m_card->grab(); // the back page, loaded or loading
    }
    update();
}

void CardFlipOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The parent's background hides the real card beneath while the picture narrows.
    painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().window() : palette().window());
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transformFor(m_value, size()));
    painter.drawPixmap(rect(), m_picture);
}
