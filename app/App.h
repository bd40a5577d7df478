#pragma once

#include "component/LookColours.h"
#include "service/collection/AppCore.h"

#include <QColor>
#include <QPointer>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <variant>

class QWidget;
class OverlayRoute;

struct PopupMenuItem
{
    QString text;
    QVariant value;
};

// The application object: AppCore's preferences, database and log, plus the navigation and
// dialog helpers every screen uses. Results arrive through callbacks on the UI thread.
class App : public AppCore
{
public:
    using OnClosed = std::function<void(const QVariant& value)>;

    static App& instance();

    // Pushes a page above the context's page; onClosed gets the value the page is closed with.
    void routerPush(QWidget* context, QWidget* page, OnClosed onClosed = {});
    // Closes a pushed page with a value.
    static void routerPop(QWidget* page, const QVariant& value = {});

    struct ModalOptions
    {
        QColor backgroundColor = QColor(LOOK_SHEET);
        bool defaultKeyBoard = false;
        bool dissmissAble = true;
        bool drawAble = true;
        int height = 330; // 0: sized to the content, scrolling
        std::function<void()> onTapCloseBefore;
    };
    // A bottom sheet; onTapCloseBefore runs once after it closed in any way.
    OverlayRoute* modalPage(QWidget* context, QWidget* content, ModalOptions options);
    OverlayRoute* modalPage(QWidget* context, QWidget* content) { return modalPage(context, content, ModalOptions()); }

    OverlayRoute* dialog(QWidget* context, QWidget* content, bool barrierDismissible = false, OnClosed onClosed = {});
    OverlayRoute* alert(QWidget* context, OnClosed onClosed = {});

    struct ConfirmOptions
    {
        std::function<void()> cancelPressed; // when given, cancel leaves the dialog open
        QString cancelText;
        QString confirmText;
        int ctxHeight = 230;
        bool defaultContent = false;
        OnClosed onClosed;
    };
    OverlayRoute* confirm(QWidget* context, std::function<void()> confirmAction,
        const std::variant<QString, QWidget*>& content, const QString& title, ConfirmOptions options);
    OverlayRoute* confirm(QWidget* context, std::function<void()> confirmAction,
        const std::variant<QString, QWidget*>& content, const QString& title)
    {
        return confirm(context, std::move(confirmAction), content, title, ConfirmOptions());
    }

    // A menu with its top-left corner at (x, y) of the context; onChosen gets the chosen
    // item's value, or an invalid value when the menu was dismissed.
    void popupMenu(QWidget* context, const QList<PopupMenuItem>& items, int x, int y, OnClosed onChosen);

    // The widget that shows toasts (the application's root widget); from then on every toast
    // appears on it.
    void setToastHost(QWidget* host);

    // What one screen leaves for others, or for its own next opening, for the rest of the run
    // (a page is made afresh each time it is shown); none of it is stored.
    struct ScreenState
    {
        // The home list's colour filter: 0 all decks, 1 to 7 the decks with that label.
        int selectedDeckColorIndex = 0;
        // The statistics page's period (0 day, 1 week, 2 month, 3 year) and top-level deck
        // (its deck record; empty: all decks).
        int selectShowDataPeriod = 0;
        QVariantMap selectShowDataDeckMap;
        // The study streak the home screen computed last; the About page sends it.
        int studyStreakDays = 0;
    };
    ScreenState& screenState() { return m_screenState; }

    void resetForTesting() override;

private:
    App() = default;
    // Installs App as the kind AppCore::instance() makes, when the library is loaded.
    static const bool s_isTheApplicationObject;
    QPointer<QWidget> m_toastHost;
    ScreenState m_screenState;
};

// The application object.
App& app();

// Opens the program's store page; returns the error text ("Could not launch " and the address)
// when no application on this desktop opens it.
std::optional<QString> launchXiaomiMarket();
// The device name sent nowhere yet: always empty.
QString getDeviceName();
