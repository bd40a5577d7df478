/*
 * Shows a list of titled choices as custom-painted rows and reports the tapped one after a short
 * pause. Each ChoiceRow paints itself and asks a callback at paint time whether it holds the tick,
 * so changing m_selectIndex and repainting is all a tap needs. choose moves the tick and restarts
 * a single-shot timer; report runs once when it fires, calls the owner's callback and closes the
 * overlay holding the menu. showMenu wraps a new menu in a grey sheet and opens it as a bottom
 * overlay.
 */
#include "component/LxChoiceMenuWidget.h"

#include "component/AppIcons.h"
#include "component/AppLook.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define CHOICE_MENU_FILL "#FAFAFA"

namespace {

constexpr int kRowHeight = 68;
constexpr int kTickSize = 22;

// One row: title over its second line, the tick (or an empty square of its size) at the right.
class ChoiceRow : public QAbstractButton
{
public:
    // The row keeps no selected flag of its own; `ticked` is asked on every paint.
    ChoiceRow(const QString& title, const QString& subTitle, std::function<bool()> ticked)
        : m_title(title)
        , m_subTitle(subTitle)
        , m_ticked(std::move(ticked))
    {
        setFixedHeight(kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The row draws its own keyboard focus outline in paintEvent.
        setProperty("paintsOwnFocus", true);
        setAccessibleName(title);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The rounded box is inset 16 px at the sides and 5 px top and bottom; pressed beats hover
        // in the fill colour.
        const QRectF box = QRectF(rect()).adjusted(16, 5, -16, -5);
        QPainterPath shape;
        shape.addRoundedRect(box, 10, 10);
        p.fillPath(shape, isDown() ? QColor(LOOK_POPUP_HOVER) : underMouse() ? QColor(CHOICE_MENU_FILL) : QColor(LOOK_SURFACE));
        if (hasFocus() && AppLook::keyboardFocusShown()) {
            p.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
            p.drawPath(shape);
        }
        // The text area leaves room on the right for the tick: 16 px margin, 22 px tick, 12 px
        // gap. In a 68 px row the box is 58 high and the text 42, split into a 23 px title band
        // (half plus 2) and a 19 px subtitle band.
        const QRectF text = box.adjusted(16, 8, -(16 + kTickSize + 12), -8);
        QFont titleFont = font();
        titleFont.setPixelSize(16);
        titleFont.setWeight(QFont::DemiBold);
        QFont subFont = font();
        subFont.setPixelSize(13);
        p.setFont(titleFont);
        p.setPen(QColor(LOOK_TEXT));
        const QRectF top(text.left(), text.top(), text.width(), text.height() / 2 + 2);
        p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, int(text.width())));
        p.setFont(subFont);
        p.setPen(QColor(LOOK_TEXT_TERTIARY));
        const QRectF bottom(text.left(), top.bottom(), text.width(), text.height() - top.height());
        p.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(subFont).elidedText(m_subTitle, Qt::ElideRight, int(text.width())));
        if (m_ticked()) {
            // The tick sits 16 px in from the box's right edge, centred vertically.
            const QRect tick(int(box.right()) - 16 - kTickSize, int(box.center().y()) - kTickSize / 2, kTickSize,
                kTickSize);
            AppIcons::icon(QStringLiteral("check"), QColor(LOOK_ACCENT_BLUE)).paint(&p, tick);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter click the row; other keys, Space included, go to the button's own
        // handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    QString m_title;
    QString m_subTitle;
    std::function<bool()> m_ticked;
};

}

LxChoiceMenuWidget::LxChoiceMenuWidget(QStringList titles, QStringList subTitles, int selectIndex,
    std::function<void(int)> choiceCallBack, QWidget* parent)
    : QWidget(parent)
    , m_titles(std::move(titles))
    , m_subTitles(std::move(subTitles))
    , m_selectIndex(selectIndex)
    , m_choiceCallBack(std::move(choiceCallBack))
    , m_reportTimer(new QTimer(this))
{
    setObjectName("LxChoiceMenuWidget");
    // Single-shot, so each restart in choose pushes the report back to 300 ms after the latest
    // tap.
    m_reportTimer->setSingleShot(true);
    m_reportTimer->setInterval(kReportDelayMs);
    connect(m_reportTimer, &QTimer::timeout, this, &LxChoiceMenuWidget::report);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea, #choiceRows { background: transparent; }");
    auto* body = new QWidget;
    body->setObjectName("choiceRows");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(0);
    for (int i = 0; i < m_titles.size(); ++i) {
        // A missing subtitle is read as an empty string, so fewer subtitles than titles is
        // accepted. Each row captures its own index for both the tick test and the tap.
        auto* row = new ChoiceRow(m_titles[i], m_subTitles.value(i), [this, i] { return m_selectIndex == i; });
        row->setObjectName(QStringLiteral("choiceRow%1").arg(i));
        connect(row, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(row);
        m_rows << row;
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

void LxChoiceMenuWidget::choose(int index)
{
    // After the report, or for an index outside the titles, taps do nothing.
    if (m_reported || index < 0 || index >= m_titles.size())
        return;
    // Example: taps on row 1 at 0 ms and row 3 at 200 ms repaint twice and report 3 once at 500
    // ms.
    m_selectIndex = index;
    for (QWidget* row : m_rows)
        row->update();
    // Taps within the pause move the tick; only the last one is reported.
    m_reportTimer->start();
}

void LxChoiceMenuWidget::report()
{
    if (m_reported)
        return;
    // Set before the callback so nothing re-entered from it can report a second time.
    m_reported = true;
    QPointer<LxChoiceMenuWidget> self(this);
    // The route is looked up while the menu surely exists, since the callback may delete it; self
    // tracks that too.
    const QPointer<OverlayRoute> route = OverlayRoute::of(this);
    if (m_choiceCallBack)
        m_choiceCallBack(m_selectIndex);
    // Closing the overlay removes the sheet; a menu shown outside an overlay just hides.
    if (route)
        route->close();
    else if (self)
        self->hide();
}

LxChoiceMenuWidget* LxChoiceMenuWidget::showMenu(QWidget* context, QStringList titles, QStringList subTitles,
    int selectIndex, std::function<void(int)> choiceCallBack)
{
    auto* menu = new LxChoiceMenuWidget(
        std::move(titles), std::move(subTitles), selectIndex, std::move(choiceCallBack));
    auto* sheet = new QWidget;
    sheet->setObjectName("choiceMenuSheet");
    // The sheet fills its own background with the shared sheet grey so the transparent scroll area
    // and rows sit on it.
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor(LOOK_SHEET));
    sheet->setPalette(palette);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu, 1);

    OverlayRoute::Options options;
    options.placement = OverlayRoute::Placement::Bottom;
    options.barrierDismissible = true;
    options.escapeCloses = true;
    options.draggable = true;
    options.height = kSheetHeight;
    options.transitionMs = 250;
    // The route places the sheet at the bottom, 560 px high, and lets a tap outside, Escape or a
    // drag close it.
    new OverlayRoute(context, sheet, options);
    return menu;
}
