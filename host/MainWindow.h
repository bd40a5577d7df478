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
    // Whether the GL here draws on the processor (Mesa's llvmpipe on a remote desktop or a
    // virtual machine, Windows' basic renderer). BRILO_GL_COMPOSITION=1 in the environment
    // treats it as a GPU, to look at the GL path on a machine without one.
    static bool rendererIsSoftware();
    // Whether the window is composed with GL, with the texture surface web views draw into: the
    // platform draws with GL and not in software. Composing every frame of the window through a
    // software rasteriser costs about a tenth of a second a frame; there the window stays raster
    // and web views are drawn by Qt Quick's software renderer, which needs no GL surface and
    // recreates nothing. The first call makes that choice for the whole program, so it comes
    // before the first web view.
    static bool windowComposesWithGl();

    // The first size on a screen with this available area: most of it, not wider than reads well.
    static QSize initialSize(const QSize& available);
    // A kept frame made to fit the available area: no larger, and moved inside it.
    static QRect fitted(const QRect& frame, const QRect& available);

    // Loads what the first picture or icon of a screen would otherwise load on the user's click:
    // the SVG icon engine and the image-format plugins. Runs once, after the first frame is drawn.
    static void loadImagePlugins();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void restoreFrame();
    void saveFrame();

    QWidget* m_view;
    QWidget* m_textureSurface = nullptr;
    bool m_pluginsScheduled = false;
};
