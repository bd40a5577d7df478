/*
 * Sets up the root widget. It applies the current theme palette and follows later theme changes,
 * loads translations for the system locale, and holds a navigator whose first page is the start
 * page. It also becomes the toast host and shows the server client's overlay messages as toasts.
 */
#include "MyApp.h"

#include "App.h"
#include "SarviStart.h"
#include "common/Global.h"
#include "common/Translations.h"
#include "common/net/DioManager.h"
#include "component/Navigator.h"
#include "component/Toast.h"
#include "page/card/CardViewSheets.h"
#include "notifier/ThemeNotifier.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("MyApp");
    setWindowTitle("Brilo");
    QGuiApplication::setApplicationDisplayName("Brilo");

    // Auto-fill makes the widget paint the palette's window colour, so a theme change repaints the
    // background.
    auto applyTheme = [this](const ThemeState& theme) {
        setPalette(theme.palette);
        setAutoFillBackground(true);
    };
    applyTheme(themeProvider().state());
    // The connection uses this widget as its context, so it ends when the widget is destroyed.
    connect(&themeProvider(), &ThemeNotifier::changed, this, applyTheme);

    Translations::load(resolveLocale(QLocale::system()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    m_start = new SarviStart;
    m_navigator->push(m_start);
    layout->addWidget(m_navigator);
    app().setToastHost(this);
    CardViewSheets::install();
    // The server client's overlay messages show like every other notice.
    QPointer<MyApp> self(this);
    // The QPointer turns a message that arrives after this widget is gone into a no-op instead of
    // a toast on a deleted host.
    DioManager::getInstance()->setProgressOverlay([self](const QString& message) {
        if (self)
            Toast::show(self, message);
    });
}

QString MyApp::resolveLocale(const QLocale& system)
{
    // Two-letter codes, for example "de" and "DE" for German in Germany.
    const QString language = QLocale::languageToCode(system.language());
    const QString country = QLocale::territoryToCode(system.territory());
    app().i(QStringLiteral("locale: language %1, country %2").arg(language, country));
    // The raw system language is stored even when translations fall back to another language.
    globals::uiLanguageCode = language;
    app().setLanguageCode(language);
    return Translations::resolveLanguage(language);
}
