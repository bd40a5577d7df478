/*
 * Builds a white, shadowed column of five tappable rows, flags 0 to 4, each with the flag's icon,
 * label and a tick, and shows the tick of the flag it was opened with. A tap on a row goes through
 * choose, which moves the selection and the tick at once and reports the flag to the callback only
 * after the report delay. That delay is one static value for every menu, 300 ms unless a test sets
 * it, and each report uses the delay in force when its tap happened.
 */
#include "page/study/LxStudyFlagMenuWidget.h"

#include "component/LookColours.h"
#include "page/study/FlagIcons.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
class FlagRow : public QWidget
{
public:
    FlagRow(int flag, std::function<void(int)> onTap)
        : m_flag(flag)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("flagRow%1").arg(flag));
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Only a release inside the row counts, so pressing on a row and dragging off it cancels
        // the tap.
        if (rect().contains(event->position().toPoint()))
            m_onTap(m_flag);
    }

private:
    int m_flag;
    std::function<void(int)> m_onTap;
};
}

LxStudyFlagMenuWidget::LxStudyFlagMenuWidget(int flag, std::function<void(int)> onFlagChosen, QWidget* parent)
    : QFrame(parent)
    , m_flag(flag)
    , m_selectedFlag(flag)
    , m_onFlagChosen(std::move(onFlagChosen))
{
    setObjectName("LxStudyFlagMenuWidget");
    setFixedSize(124, 231);
    setStyleSheet("#LxStudyFlagMenuWidget { background: white; border-radius: 8px; }");
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0x68, 0x68, 0x68, 64));
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 6);
    column->setSpacing(0);
    // The row index is the flag value, so m_checks[i] is the tick of flag i, which redraw relies
    // on.
    for (int value = 0; value <= 4; ++value) {
        auto* row = new FlagRow(value, [this](int v) { choose(v); });
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        auto* icon = new QLabel;
        icon->setPixmap(FlagIcons::icon(value).pixmap(20, 20));
        line->addWidget(icon);
        auto* text = new QLabel(FlagIcons::label(value));
        // The size of the program's other menus.
        text->setStyleSheet("font-size: 15px; color: " LOOK_TEXT ";");
        line->addWidget(text, 1);
        auto* check = new QLabel(QStringLiteral("✓"));
        check->setObjectName(QStringLiteral("flagCheck%1").arg(value));
        check->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
        line->addWidget(check);
        m_checks << check;
        column->addWidget(row);
    }
    redraw();
}

namespace {
int& reportDelay()
{
    static int ms = 300;
    return ms;
}
}

int LxStudyFlagMenuWidget::reportDelayMs() { return reportDelay(); }
void LxStudyFlagMenuWidget::setReportDelayMsForTesting(int ms) { reportDelay() = ms; }

void LxStudyFlagMenuWidget::choose(int flag)
{
    m_selectedFlag = flag;
    redraw();
    // The timer is tied to this menu, so a report still pending when the menu is deleted is
    // dropped; two quick taps schedule two reports, each carrying its own flag.
    QTimer::singleShot(reportDelay(), this, [this, flag] {
        if (m_onFlagChosen)
            m_onFlagChosen(flag);
    });
}

void LxStudyFlagMenuWidget::redraw()
{
    // A selected flag outside 0 to 4 hides every tick.
    for (int i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setVisible(i == m_selectedFlag);
}
