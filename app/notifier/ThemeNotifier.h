#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

// The look the root widget and the sheets apply; the program keeps the light theme.
struct ThemeState
{
    QPalette palette;
    QColor scaffoldColor;
    QColor textColor;
    QColor subTextColor;
    QColor bgColor;
    int textSize = 18;

    static const ThemeState& lightTheme();
};

class ThemeNotifier : public QObject
{
    Q_OBJECT
public:
    const ThemeState& state() const { return m_state; }

signals:
    void changed(const ThemeState& state);

private:
    ThemeState m_state = ThemeState::lightTheme();
};

ThemeNotifier& themeProvider();
