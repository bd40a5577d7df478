#pragma once

#include <QMainWindow>

class PluginRegistry;

// The host window: holds the view the application builds its screens in, keeps its frame
// between runs and never gets smaller than 600 x 400.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QWidget* engineView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_view;
};
