#pragma once

#include <QWidget>

class QVBoxLayout;

// A plain page with a back arrow and a title, for screens that do not have their own yet;
// body() takes what the page offers meanwhile.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return m_body; }
    // Adds the grey line that says the screen is still to come.
    void addComingSoon();

private:
    QVBoxLayout* m_body;
};
