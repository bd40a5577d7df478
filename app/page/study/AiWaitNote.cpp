/*
 * Shows a wait or failure note for an AI answer: a turning quarter arc, drawn by a private widget,
 * beside a plain-text label, with both centred between stretches. setState is the single entry
 * point: it sets the ring's visibility, the text and its colour, and hides the whole note for
 * Hidden. The ring's timer runs only while the ring is shown.
 */
#include "page/study/AiWaitNote.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

// A quarter arc that turns while shown.
class TurningRing : public QWidget
{
public:
    explicit TurningRing(QWidget* parent = nullptr)
        : QWidget(parent)
        , m_timer(new QTimer(this))
    {
        setFixedSize(18, 18);
        m_timer->setInterval(50);
        connect(m_timer, &QTimer::timeout, this, [this] {
            // 30 degrees every 50 ms makes one full turn every 12 ticks, 600 ms.
            m_angle = (m_angle + 30) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_timer->start(); }
    void hideEvent(QHideEvent*) override { m_timer->stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel inset keeps the 2.5-pixel pen inside the 18 x 18 widget.
        const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(QColor(LOOK_TRACK_DARK), 2.5));
        painter.drawEllipse(circle);
        painter.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in sixteenths of a degree and positive angles run counter-clockwise, so
        // negating the angle turns the arc clockwise; 90 * 16 is the quarter span.
        painter.drawArc(circle, -m_angle * 16, 90 * 16);
    }

private:
    QTimer* m_timer;
    int m_angle = 0;
};

} // namespace

AiWaitNote::AiWaitNote(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("aiWaitNote");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    row->addStretch(1);
    m_ring = new TurningRing;
    row->addWidget(m_ring);
    m_text = new QLabel;
    m_text->setObjectName("aiWaitText");
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text);
    row->addStretch(1);
    setState(State::Hidden);
}

QString AiWaitNote::waitingText() { return changeLangeString("AI正在生成…"); }

QString AiWaitNote::failedText() { return changeLangeString("AI内容获取失败，请检查网络连接"); }

void AiWaitNote::setState(State state)
{
    m_state = state;
    m_ring->setVisible(state == State::Waiting);
    m_text->setText(state == State::Waiting ? waitingText() : state == State::Failed ? failedText() : QString());
    m_text->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; background: transparent; color: %1; }")
                              .arg(state == State::Failed ? LOOK_DANGER : LOOK_TEXT_SECONDARY));
    setVisible(state != State::Hidden);
}

// Hidden is checked explicitly rather than through the widget's visibility.
QString AiWaitNote::text() const { return m_state == State::Hidden ? QString() : m_text->text(); }
