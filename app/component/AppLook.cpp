#include "component/LookColours.h"

#include "component/AppLook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>

// Colours only this file uses.
#define APP_LOOK_TOOL_PRESSED_FILL "#E2E6EE"
#define APP_LOOK_SCROLL_HANDLE "rgba(51, 51, 51, 70)"
#define APP_LOOK_SCROLL_HANDLE_HOVER "rgba(51, 51, 51, 120)"

namespace {

bool g_keyboardFocus = false;
bool g_paintingUnderRing = false;

// The one keyboard focus mark: a 2 px accent-blue outline inside the focused control, drawn over
// whatever the control paints. Scroll areas (text fields, lists, web pages) show their own
// caret or current item; a widget that paints the same outline itself says so.
bool wantsFocusRing(const QWidget* widget)
{
    return widget && !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus)
        && !qobject_cast<const QAbstractScrollArea*>(widget) && !widget->property("paintsOwnFocus").toBool();
}

void drawFocusRing(QWidget* widget)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
    painter.setBrush(Qt::NoBrush);
    const QRectF frame = QRectF(widget->rect()).adjusted(1, 1, -1, -1);
    const qreal radius = std::min<qreal>(8, frame.height() / 2);
    painter.drawRoundedRect(frame, radius, radius);
}

bool isItemView(const QWidget* widget)
{
    return widget
        && (qobject_cast<const QAbstractItemView*>(widget)
            || qobject_cast<const QAbstractItemView*>(widget->parentWidget()));
}

// Focus frames follow the keyboard: Tab and arrow keys show them, a pointer press hides them,
// so a clicked button or row keeps no frame while keyboard users still see where they are.
class FocusFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (activatesFocusedButton(watched, static_cast<QKeyEvent*>(event)))
                return true;
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                setKeyboardFocus(true);
                break;
            default:
                break;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            setKeyboardFocus(false);
            break;
        case QEvent::Polish:
            // A page's scroll area is no Tab stop of its own (it would have no visible mark):
            // Tab walks through what it holds and brings each into view; a click on its
            // background still lets the arrow keys scroll it.
            if (auto* scroll = qobject_cast<QScrollArea*>(watched); scroll && (scroll->focusPolicy() & Qt::TabFocus))
                scroll->setFocusPolicy(Qt::ClickFocus);
            break;
        case QEvent::Paint:
            if (g_keyboardFocus && !g_paintingUnderRing && watched->isWidgetType()
                && watched == QApplication::focusWidget() && wantsFocusRing(static_cast<QWidget*>(watched))) {
                // The control paints itself first; the mark goes on top.
                g_paintingUnderRing = true;
                watched->event(event);
                g_paintingUnderRing = false;
                drawFocusRing(static_cast<QWidget*>(watched));
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Enter presses the focused button, as Space does: on every page, not only in dialogs.
    static bool activatesFocusedButton(QObject* watched, const QKeyEvent* key)
    {
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }

    static void setKeyboardFocus(bool on)
    {
        if (g_keyboardFocus == on)
            return;
        g_keyboardFocus = on;
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->update();
            if (focus->parentWidget())
                focus->parentWidget()->update(); // item views draw the frame in their viewport
        }
    }
};

class AppStyle : public QProxyStyle
{
public:
    AppStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        // Controls get the one focus outline drawn over them (wantsFocusRing); only item views
        // keep the style's mark on their current item, and only for the keyboard.
        if (element == PE_FrameFocusRect && (!g_keyboardFocus || !isItemView(widget)))
            return;
        if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && (option->state & State_HasFocus)) {
            if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                QStyleOptionFrame copy(*frame);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            }
        }
        if (option->state & State_HasFocus) {
            if (auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton copy(*button);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            }
            auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && !g_keyboardFocus) {
                QStyleOptionViewItem copy(*item);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (option->state & State_HasFocus) {
            if (auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton copy(*button);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawControl(element, &copy, painter, widget);
            }
            auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && !g_keyboardFocus) {
                QStyleOptionViewItem copy(*item);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawControl(element, &copy, painter, widget);
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        // Flat (auto-raise) tool buttons light up as a soft rounded tile under the pointer
        // instead of the style's square raised frame, which read as a stuck focus box.
        if (control == CC_ToolButton && (option->state & State_AutoRaise) && !(option->state & State_On)) {
            if (auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                const bool enabled = tool->state & State_Enabled;
                const bool pressed = enabled && (tool->state & State_Sunken);
                if (pressed || (enabled && (tool->state & State_MouseOver))) {
                    painter->save();
                    painter->setRenderHint(QPainter::Antialiasing);
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(QColor(pressed ? APP_LOOK_TOOL_PRESSED_FILL : LOOK_SURFACE_PRESSED));
                    painter->drawRoundedRect(QRectF(tool->rect).adjusted(1, 1, -1, -1), 8, 8);
                    painter->restore();
                }
                QStyleOptionToolButton copy(*tool);
                copy.state &= ~(State_MouseOver | State_Sunken | State_Raised | State_HasFocus);
                return QProxyStyle::drawComplexControl(control, &copy, painter, widget);
            }
        }
        if (option->state & State_HasFocus) {
            if (auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                QStyleOptionToolButton copy(*tool);
                copy.state &= ~State_HasFocus;
                return QProxyStyle::drawComplexControl(control, &copy, painter, widget);
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// Thin scroll bars without arrow buttons, kept off the rounded corners of what they scroll.
const char* const kScrollBars = R"(
QScrollBar:vertical { background: transparent; width: 8px; margin: 8px 2px 8px 0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0 8px 2px 8px; }
QScrollBar::handle:vertical { background: )" APP_LOOK_SCROLL_HANDLE R"(; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:horizontal { background: )" APP_LOOK_SCROLL_HANDLE R"(; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: )" APP_LOOK_SCROLL_HANDLE_HOVER R"(; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)";

}

namespace AppLook {

const char* fontFamily() { return "Noto Sans CJK SC"; }

bool keyboardFocusShown() { return g_keyboardFocus; }

void centreReadable(QScrollArea* scroll)
{
    if (!scroll || !scroll->widget())
        return;
    scroll->widget()->setMaximumWidth(kReadableWidth);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Beside the column the page's own background shows.
    scroll->viewport()->setAutoFillBackground(false);
}

int balancedTextWidth(const QFont& font, const QString& text, int maxWidth)
{
    const QFontMetrics metrics(font);
    auto height = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    };
    const int target = height(maxWidth);
    int low = 1, high = maxWidth;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (height(mid) <= target)
            high = mid;
        else
            low = mid + 1;
    }
    return high;
}

void apply(QApplication& application)
{
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    // Without an explicit family, Qt picks by locale: under C.UTF-8 Latin text and digits came
    // out in DejaVu Sans next to a CJK face for Chinese.
    if (QFontDatabase::hasFamily(QString::fromLatin1(fontFamily()))) {
        QFont font(QString::fromLatin1(fontFamily()));
        font.setPointSizeF(application.font().pointSizeF());
        font.setStyleStrategy(QFont::PreferAntialias);
        application.setFont(font);
    }
    application.setStyle(new AppStyle);
    application.installEventFilter(new FocusFollower(&application));
    application.setStyleSheet(application.styleSheet() + QString::fromLatin1(kScrollBars));
}

}
