/*
 * Puts a dimmed layer over its parent page with a centred white card that holds a text line and a
 * thin bar. The layer stays hidden until showProgress sets the text and the bar, stretches the
 * layer over the page's whole rect and raises it above its siblings. An event filter on the page
 * keeps the layer the page's size after every resize.
 */
#include "component/LookColours.h"

#include "page/import/ImportProgressPanel.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Colours only this file uses.
#define IMPORT_PROGRESS_PANEL_FILL "rgba(51, 51, 51, 110)"

ImportProgressPanel::ImportProgressPanel(QWidget* page)
    : QWidget(page)
{
    setObjectName("importProgressPanel");
    // A plain QWidget paints no stylesheet background without this attribute, so the dimmed fill
    // and the white card would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#importProgressPanel { background: " IMPORT_PROGRESS_PANEL_FILL "; }"
                  "#importProgressBox { background: white; border-radius: 12px; }");
    auto* column = new QVBoxLayout(this);
    auto* box = new QWidget;
    box->setObjectName("importProgressBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(260, 110);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(20, 16, 20, 16);
    m_text = new QLabel;
    m_text->setObjectName("importProgressText");
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px;");
    boxColumn->addWidget(m_text);
    m_bar = new QProgressBar;
    // A range of 1000 steps lets a share be shown to a thousandth.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setStyleSheet("QProgressBar { background: " LOOK_PAGE_HOVER "; border: none; border-radius: 4px; }"
                         "QProgressBar::chunk { background: " LOOK_GREEN_DARK "; border-radius: 4px; }");
    boxColumn->addWidget(m_bar);
    column->addWidget(box, 0, Qt::AlignCenter);
    // The filter is installed whether or not the layer is visible, so it tracks the page's size
    // the whole time.
    page->installEventFilter(this);
    hide();
}

void ImportProgressPanel::showProgress(const QString& text, double share)
{
    m_text->setText(text);
    if (share < 0) {
        // A range of 0 to 0 turns the bar into a busy indicator, for example for share -1.
        m_bar->setRange(0, 0);
    } else {
        // The range is set back here because an earlier busy call left it at 0 to 0.
        m_bar->setRange(0, 1000);
        // Only the top is clamped, because negatives were handled above. A share of 0.375 gives
        // 375, and 1.4 gives 1000.
        m_bar->setValue(int(std::min(share, 1.0) * 1000));
    }
    setGeometry(parentWidget()->rect());
    show();
    raise();
}

QString ImportProgressPanel::text() const
{
    return m_text->text();
}

bool ImportProgressPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the page still gets its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
