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
    // Whether windows on this platform can draw GL textures (web views' fast path); false on
    // offscreen and on an X server without GL.
    static bool platformDrawsWithGl();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_view;
};
