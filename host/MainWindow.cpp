#include "MainWindow.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSettings>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_view(new QWidget)
{
    setWindowTitle("Brilo");
    setMinimumSize(600, 400);
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_view);
    // Web views draw through textures, which needs a GL-capable native window. A window made
    // without one is destroyed and made again when the first web view appears (a black
    // flash); this hidden texture widget gives the window that surface from its first show.
    // Where there is no GL the window stays a plain raster window: a texture widget there
    // crashes the first flush.
    if (platformDrawsWithGl()) {
        auto* textureSurface = new QOpenGLWidget(this);
        textureSurface->setObjectName("textureSurface");
        textureSurface->hide();
    }
    if (!restoreGeometry(QSettings().value("MainWindow/frame").toByteArray()))
        resize(1000, 720);
}

bool MainWindow::platformDrawsWithGl()
{
    static const bool drawsWithGl = [] {
        // Platforms whose windows can be composed from GL textures; offscreen, minimal, vnc and
        // the like cannot, even when a GL context can be made there.
        static const QStringList composing { "xcb", "wayland", "wayland-egl", "eglfs", "windows", "cocoa" };
        if (!composing.contains(QGuiApplication::platformName()))
            return false;
        // An X server without GLX (and no EGL) has the platform but no GL.
        QOpenGLContext probe;
        return probe.create();
    }();
    return drawsWithGl;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue("MainWindow/frame", saveGeometry());
    QMainWindow::closeEvent(event);
}
