#pragma once

#include <QStackedWidget>
#include <QVariant>
#include <functional>

// The page stack of the window: the start page at the bottom, pushed pages above it.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    using OnClosed = std::function<void(const QVariant& value)>;

    explicit Navigator(QWidget* parent = nullptr);

    // The navigator that holds the widget, or the application's root navigator.
    static Navigator* of(QWidget* context);
    static Navigator* root();

    void push(QWidget* page, OnClosed onClosed = {});
    // Closes the page (and everything above it) with a value for the one that pushed it.
    void pop(QWidget* page, const QVariant& value = {});
    QWidget* top() const { return currentWidget(); }

private:
    QHash<QWidget*, OnClosed> m_onClosed;
};
