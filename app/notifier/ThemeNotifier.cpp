/*
 * Builds the light ThemeState once and keeps a process-wide ThemeNotifier. lightTheme() fills its
 * colours and palette in a function-local static initialised on first call, so every caller gets
 * the same object, which ThemeNotifier copies into its state.
 */
#include "component/LookColours.h"

#include "notifier/ThemeNotifier.h"

const ThemeState& ThemeState::lightTheme()
{
    static const ThemeState theme = [] {
        ThemeState t;
        t.scaffoldColor = QColor(LOOK_SHEET);
        t.textColor = Qt::black;
        t.subTextColor = QColor(LOOK_TEXT);
        t.bgColor = Qt::white;
        // Starts from a default QPalette; roles not set below keep their defaults.
        QPalette p;
        p.setColor(QPalette::Window, t.scaffoldColor);
        p.setColor(QPalette::WindowText, t.textColor);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(LOOK_PAGE));
        p.setColor(QPalette::Text, t.textColor);
        p.setColor(QPalette::Button, Qt::white);
        p.setColor(QPalette::ButtonText, t.subTextColor);
        p.setColor(QPalette::Highlight, QColor(LOOK_ACCENT_BLUE));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::ToolTipBase, Qt::white);
        p.setColor(QPalette::ToolTipText, t.textColor);
        p.setColor(QPalette::PlaceholderText, QColor(LOOK_INK_UNSELECTED));
        p.setColor(QPalette::Mid, QColor(0xEE, 0xEE, 0xEE, 0xEE));
        t.palette = p;
        return t;
    }();
    return theme;
}

ThemeNotifier& themeProvider()
{
    // Allocated once and never deleted, so it is never destroyed, even at program exit.
    static ThemeNotifier* notifier = new ThemeNotifier;
    return *notifier;
}
