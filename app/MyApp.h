#pragma once

#include <QWidget>

class Navigator;
class SarviStart;

// The application's root widget: title, theme, translations and the page stack whose bottom
// page is the start page.
class MyApp : public QWidget
{
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);

    SarviStart* startPage() const { return m_start; }
    Navigator* navigator() const { return m_navigator; }

    // Stores the system language in globals::uiLanguageCode and returns the language whose
    // translations are used (one of the ten, else "en").
    static QString resolveLocale(const QLocale& system);

private:
    Navigator* m_navigator;
    SarviStart* m_start;
};
