#pragma once

#include <QMainWindow>

class PluginRegistry;

// The host window: holds the view the application builds its screens in, keeps its frame
// between runs and never gets smaller than 600 x 400. The first start opens at a size that suits
// the screen; a kept frame is brought back onto the screen it now opens on.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QWidget* engineView() const { return m_view; }
    // Whether windows on this platform can draw GL textures (web views' fast path); false on
    // offscreen and on an X server without GL.
    static bool platformDrawsWithGl();

    // The first size on a screen with this available area: most of it, not wider than reads well.
    static QSize initialSize(const QSize& available);
    // A kept frame made to fit the available area: no larger, and moved inside it.
    static QRect fitted(const QRect& frame, const QRect& available);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void restoreFrame();
    void saveFrame();

    QWidget* m_view;
    QWidget* m_textureSurface = nullptr;
};
