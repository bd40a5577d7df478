/*
 * Implements the application object that screens reach through app(): an AppCore subclass that
 * registers itself as the kind AppCore creates, then adds navigation, overlay and menu helpers.
 * Navigation goes through the Navigator found from a context widget. Modal sheets, dialogs, alerts
 * and confirm cards are each built as an OverlayRoute over the context and returned to the caller,
 * with results reported through the route's closed signal or callbacks. The toast host and the
 * per-run screen state live on this object. A free helper checks the desktop's scheme associations
 * before it opens the store page.
 */
#include "App.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/UserToast.h"
#include "component/AppLook.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/Toast.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

// Runs during static initialisation, so the factory is in place before anything first asks
// AppCore::instance() for the object.
const bool App::s_isTheApplicationObject = AppCore::setFactory([]() -> AppCore* { return new App; });

App& App::instance()
{
    // Computed once: later calls return the cached pointer without casting again. If AppCore built
    // its own object before the factory was set, the cast gives null and the run stops here
    // instead of failing later.
    static App* const instance = [] {
        auto* made = dynamic_cast<App*>(&AppCore::instance());
        if (!made)
            qFatal("the application object was made before the UI library installed App");
        return made;
    }();
    return *instance;
}

App& app() { return App::instance(); }

void App::resetForTesting()
{
    // The screen state is cleared before the base reset, so a test starts with filter, period and
    // streak at their defaults.
    m_screenState = {};
    AppCore::resetForTesting();
}

void App::setToastHost(QWidget* host)
{
    m_toastHost = host;
    // The sink keeps `this`, not the host: a later setToastHost replaces the target, and the
    // QPointer check drops toasts once the host widget is destroyed.
    usertoast::setSink([this](const QString& message) {
        if (m_toastHost)
            Toast::show(m_toastHost, message);
    });
}

void App::routerPush(QWidget* context, QWidget* page, OnClosed onClosed)
{
    // leftPageOf is asked only when there is a page to open; a non-null result is the context's
    // page that has already left the stack.
    if (const QWidget* left = page ? Navigator::leftPageOf(context) : nullptr) {
        // A late reply or timer of a page that has gone (or is going): what it opens would stand
        // over the page the user went back to, with its way back already taken.
        const auto name = [](const QObject* object) {
            // Example: an unnamed page of class QLabel is logged as "QLabel"; a page named
            // "deckEditor" is logged by that name.
            return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                  : object->objectName();
        };
        applog::w(QStringLiteral("navigation: %1 asked to open %2 after it left; not opened").arg(name(left), name(page)));
        // A page without a parent would be owned by nobody once it is refused, so it is deleted
        // here; a page that has a parent is left to that parent.
        if (!page->parentWidget())
            page->deleteLater();
        return;
    }
    // With no Navigator above the context, nothing is pushed.
    if (Navigator* navigator = Navigator::of(context))
        navigator->push(page, std::move(onClosed));
}

void App::routerPop(QWidget* page, const QVariant& value)
{
    if (Navigator* navigator = Navigator::of(page))
        navigator->pop(page, value);
}

OverlayRoute* App::modalPage(QWidget* context, QWidget* content, ModalOptions options)
{
    auto* sheet = new QWidget;
    sheet->setObjectName("modalSheet");
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, options.backgroundColor);
    sheet->setPalette(palette);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only a sheet sized to its content (height 0) without its own keyboard handling scrolls. With
    // the default height of 330 the content is placed directly and stretches to fill the sheet.
    if (options.height == 0 && !options.defaultKeyBoard) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        layout->addWidget(scroll);
    } else {
        layout->addWidget(content, 1);
    }

    OverlayRoute::Options routeOptions;
    routeOptions.placement = OverlayRoute::Placement::Bottom;
    routeOptions.barrierDismissible = options.dissmissAble;
    routeOptions.escapeCloses = true;
    routeOptions.draggable = options.drawAble;
    // With its own keyboard handling the content is the whole body and keeps its own height.
    routeOptions.height = options.defaultKeyBoard ? 0 : options.height;
    routeOptions.transitionMs = 250;
    auto* route = new OverlayRoute(context, sheet, routeOptions);
    // The callback ignores the closed value and runs after every kind of close: barrier tap,
    // Escape, drag or a close from code.
    if (options.onTapCloseBefore) {
        QObject::connect(route, &OverlayRoute::closed, route,
            [callback = options.onTapCloseBefore](const QVariant&) { callback(); });
    }
    return route;
}

OverlayRoute* App::dialog(QWidget* context, QWidget* content, bool barrierDismissible, OnClosed onClosed)
{
    OverlayRoute::Options options;
    options.barrierDismissible = barrierDismissible;
    // A dialog that the barrier cannot dismiss cannot be closed with Escape either; its content
    // has to close it.
    options.escapeCloses = barrierDismissible;
    auto* route = new OverlayRoute(context, content, options);
    if (onClosed)
        QObject::connect(route, &OverlayRoute::closed, route, std::move(onClosed));
    return route;
}

OverlayRoute* App::alert(QWidget* context, OnClosed onClosed)
{
    // Not dismissible by barrier or Escape, so only code holding the returned route can close the
    // alert.
    auto* label = new QLabel(changeLangeString("好的"));
    label->setStyleSheet("color: white; font-size: 18px;");
    label->setAlignment(Qt::AlignCenter);
    return dialog(context, label, false, std::move(onClosed));
}

OverlayRoute* App::confirm(QWidget* context, std::function<void()> confirmAction,
    const std::variant<QString, QWidget*>& content, const QString& title, ConfirmOptions options)
{
    auto* card = new QFrame;
    card->setObjectName("confirmCard");
    card->setStyleSheet("#confirmCard { background: white; border-radius: 12px; }");
    // The width is fixed at 320 and the height comes from the options, 230 by default; content
    // taller than that does not grow the card.
    card->setFixedSize(320, options.ctxHeight);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 0, 16, 16);

    auto* titleLabel = new QLabel(title);
    titleLabel->setObjectName("confirmTitle");
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setFixedHeight(60);
    titleLabel->setContentsMargins(10, 7, 10, 7);
    titleLabel->setStyleSheet("color: " LOOK_TEXT "; font-size: 18px; font-weight: 600;");
    column->addWidget(titleLabel);

    if (const QString* text = std::get_if<QString>(&content)) {
        auto* label = new QLabel(*text);
        label->setObjectName("confirmContent");
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; font-weight: 400;");
        // Lines of even length: a lone last character reads as a mistake.
        QFont font = label->font();
        font.setPixelSize(16);
        // With the margins of 16 on each side: 320 - 2 × 16 = 288 pixels, the widest a text line
        // may be.
        const int textBox = card->width() - 2 * 16;
        // Fixed: a centred word-wrapped label would otherwise take its own, narrower guess.
        label->setFixedWidth(AppLook::balancedTextWidth(font, *text, textBox));
        column->addWidget(label, 1, Qt::AlignHCenter);
    } else if (QWidget* widget = std::get<QWidget*>(content); options.defaultContent) {
        column->addWidget(widget, 1);
    } else {
        auto* box = new QFrame;
        box->setObjectName("confirmContentBox");
        box->setFixedHeight(55);
        box->setStyleSheet(
            "#confirmContentBox { background: " LOOK_PANEL_TINT "; border: 1px solid " LOOK_TEXT
            "; border-radius: 8px; }");
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(12, 0, 12, 0);
        boxLayout->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
        column->addWidget(box);
        column->addStretch(1);
    }

    // A radius of 27 is about half of the 55-pixel button height, which gives the buttons round
    // ends. %1 takes the background: white for cancel, a green gradient for OK.
    const QString buttonStyle = "QPushButton { border: 1px solid " LOOK_TEXT
                                "; border-radius: 27px; color: " LOOK_TEXT ";"
                                " font-size: 18px; font-weight: 600; background: %1; }";
    // An empty text falls back to the translated default label.
    auto* cancel = new QPushButton(options.cancelText.isEmpty() ? changeLangeString("取消") : options.cancelText);
    cancel->setObjectName("confirmCancel");
    cancel->setFixedSize(128, 55);
    cancel->setStyleSheet(buttonStyle.arg("white"));
    auto* ok = new QPushButton(options.confirmText.isEmpty() ? changeLangeString("确定") : options.confirmText);
    ok->setObjectName("confirmOk");
    ok->setFixedSize(128, 55);
    ok->setStyleSheet(buttonStyle.arg("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT
                                      ", stop:1 " LOOK_GREEN ")"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    OverlayRoute::Options routeOptions;
    routeOptions.transitionMs = 150;
    routeOptions.slideFraction = 0.05;
    // Escape runs the same path as tapping cancel, so a cancelPressed callback also decides what
    // Escape does.
    routeOptions.escapeAction = [cancel] { cancel->click(); };
    auto* route = new OverlayRoute(context, card, routeOptions);
    if (options.onClosed)
        QObject::connect(route, &OverlayRoute::closed, route, options.onClosed);
    // Closing is left entirely to cancelPressed when one is given; only without it does cancel
    // close the route.
    QObject::connect(cancel, &QPushButton::clicked, route, [route, cancelPressed = options.cancelPressed] {
        if (cancelPressed)
            cancelPressed();
        else
            route->close();
    });
    // The route's close is started before confirmAction runs, so the card is already on its way
    // out whatever the action opens.
    QObject::connect(ok, &QPushButton::clicked, route, [route, confirmAction] {
        route->close();
        if (confirmAction)
            confirmAction();
    });
    return route;
}

void App::popupMenu(QWidget* context, const QList<PopupMenuItem>& items, int x, int y, OnClosed onChosen)
{
    auto* menu = new QMenu(context);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Shared by every action's slot and the hide handler, and it lives as long as any of them. It
    // records whether an item was triggered before the menu hid.
    auto chosen = std::make_shared<bool>(false);
    for (const PopupMenuItem& item : items) {
        QAction* action = menu->addAction(item.text);
        QObject::connect(action, &QAction::triggered, menu, [onChosen, chosen, value = item.value] {
            *chosen = true;
            if (onChosen)
                onChosen(value);
        });
    }
    // Without the queued check, a dismissal and a choice could not be told apart at hide time.
    // onChosen would then get an invalid value before the real choice.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, onChosen, chosen] {
        // aboutToHide comes before the triggered action: decide after the event settles.
        QMetaObject::invokeMethod(
            menu,
            [onChosen, chosen] {
                if (!*chosen && onChosen)
                    onChosen(QVariant());
            },
            Qt::QueuedConnection);
    });
    // (x, y) is in the context's coordinates and is mapped to the screen. The menu deletes itself
    // when it closes, so its connections go with it.
    menu->popup(context->mapToGlobal(QPoint(x, y)));
}

namespace {
// Whether an application on this desktop is registered for the scheme (the freedesktop.org
// associations: mimeapps.list and the MIME cache of the desktop files). Without one the desktop's
// opener would be started all the same and fail where nobody sees it.
bool desktopOpensScheme(const QString& scheme)
{
    // For the scheme "market" the key is "x-scheme-handler/market".
    const QString key = QStringLiteral("x-scheme-handler/") + scheme;
    QStringList files;
    // The user's and the system's mimeapps.list files are searched in the order QStandardPaths
    // lists them, followed by the applications folders' mimeapps.list and mimeinfo.cache; files
    // that cannot be opened are skipped.
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/mimeinfo.cache");
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString section;
        while (!file.atEnd()) {
            // A single read is capped at 64 KiB, so a very long line is taken in pieces.
            // Surrounding whitespace is trimmed before the line is tested.
            const QString line = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                continue;
            }
            // Handlers listed as removed do not count; every other section, defaults and added
            // associations alike, is accepted.
            if (section == QLatin1String("[Removed Associations]"))
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // "x-scheme-handler/market=store.desktop;" counts. "x-scheme-handler/market=;" does
            // not, because nothing is left once the semicolons are removed.
            if (equals > 0 && line.left(equals).trimmed() == key
                && !line.mid(equals + 1).remove(QLatin1Char(';')).trimmed().isEmpty())
                return true;
        }
    }
    return false;
}
}

std::optional<QString> launchXiaomiMarket()
{
    const QString url = QStringLiteral("market://details?id=app.brilo.desktop");
    // openUrl is tried only when a handler is registered. Returning nullopt means the opening was
    // handed over, not that the store showed the page.
    if (desktopOpensScheme(QStringLiteral("market")) && QDesktopServices::openUrl(QUrl(url)))
        return std::nullopt;
    const QString error = QStringLiteral("Could not launch ") + url;
    // The same text is passed to app().e and returned, so the caller can show it.
    app().e(error);
    return error;
}

QString getDeviceName() { return QString(""); }
