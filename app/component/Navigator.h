#pragma once

#include <QStackedWidget>
#include <QVariant>
#include <functional>
#include <optional>

// The page stack of the window: the start page at the bottom, pushed pages above it. Esc and
// Alt+Left go back from the page on top (when no sheet, dialog or menu is open over it), as the
// page's own back button does.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    using OnClosed = std::function<void(const QVariant& value)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds the widget, or the application's root navigator.
    static Navigator* of(QWidget* context);
    static Navigator* root();

    void push(QWidget* page, OnClosed onClosed = {});
    // Closes the page (and everything above it) with a value for the one that pushed it.
    void pop(QWidget* page, const QVariant& value = {});
    QWidget* top() const { return currentWidget(); }
    // The page that has left its stack or is leaving it (popped, waiting to be deleted, or asked
    // to leave before it was pushed) when the widget is that page or lies on it; null otherwise.
    static const QWidget* leftPageOf(const QWidget* widget);

    // What going back from the page does when its back button is not the plain pop (the page
    // cleans up, or asks first). Kept for the page's life.
    static void setBackAction(QWidget* page, std::function<void()> action);
    // Goes back from the page on top, through its back action; false on the root page.
    bool goBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBackKey(QObject* watched, QEvent* event) const;
    bool isClickForPageGone(QObject* watched, QEvent* event);

    QHash<QWidget*, OnClosed> m_onClosed;
    // Pages pushed or popped so far, and the window's last press: the second press of a double
    // click whose first click changed the page was aimed at the page that has gone.
    int m_pageChanges = 0;
    struct Press {
        ulong timestamp = 0;
        QPointF position;
        Qt::MouseButton button = Qt::NoButton;
        int pageChanges = 0;
    };
    std::optional<Press> m_lastPress;
    Qt::MouseButtons m_dropping;
};
