#pragma once

#include <QPixmap>
#include <QTransform>
#include <QWidget>

class QVariantAnimation;

// The card's turn to its back: laid over the card, it draws a picture of the card turning to
// its edge about the vertical axis and coming back from the other edge (300 ms), while the
// back page loads underneath. The first half shows the card as it was, the second half the
// card as it is by then.
class CardFlipOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    explicit CardFlipOverlay(QWidget* card, QWidget* parent);

    void start();
    // Back to the start, hidden (turning to the front is never animated).
    void reset();
    bool isRunning() const;
    double value() const { return m_value; }

    // The turn at animation value v (0 to 1), in radians: to the edge by v × 3.14 up to 0.5,
    // then back from the other edge by (v − 1) × 3.14.
    static double angleFor(double v);
    // The drawing transform at value v for a card of the given size: a rotation about the
    // vertical centre line with a perspective of 0.0003.
    static QTransform transformFor(double v, const QSizeF& size);

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setValue(double v);

    QWidget* m_card;
    QVariantAnimation* m_animation;
    QPixmap m_picture;
    bool m_secondHalf = false;
    double m_value = 0.0;
};
