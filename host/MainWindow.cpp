#include "MainWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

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
    // crashes the first flush. On a software rasteriser it stays raster too, and web views
    // draw in software (see windowComposesWithGl).
    if (windowComposesWithGl()) {
        m_textureSurface = new QOpenGLWidget(this);
        m_textureSurface->setObjectName("textureSurface");
        m_textureSurface->hide();
    }
    restoreFrame();
    // Quitting without closing the window (the session ends, the program is told to quit) keeps
    // the frame too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::saveFrame);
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

bool MainWindow::rendererIsSoftware()
{
    static const bool software = [] {
        if (qEnvironmentVariableIntValue("BRILO_GL_COMPOSITION") == 1)
            return false;
        QOpenGLContext context;
        QOffscreenSurface surface;
        surface.create();
        if (!context.create() || !context.makeCurrent(&surface))
            return false;
        const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        const QString renderer = name ? QString::fromLatin1(name) : QString();
        context.doneCurrent();
        // Mesa's rasterisers (llvmpipe, softpipe, swrast and its "Software Rasterizer"), Windows'
        // GDI and basic render drivers.
        static const QStringList rasterisers { "llvmpipe", "softpipe", "swrast", "software rasterizer",
            "gdi generic", "microsoft basic render" };
        return std::any_of(rasterisers.cbegin(), rasterisers.cend(),
            [&renderer](const QString& rasteriser) { return renderer.contains(rasteriser, Qt::CaseInsensitive); });
    }();
    return software;
}

bool MainWindow::windowComposesWithGl()
{
    static const bool composes = [] {
        if (!platformDrawsWithGl())
            return false;
        if (!rendererIsSoftware())
            return true;
        // Web views then draw into the raster window as widgets do, and the web engine composes
        // its pages without GL. Chosen before the first web view exists.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return false;
    }();
    return composes;
}

namespace {
constexpr QSize kMinimum(600, 400);
const char* const kFrameKey = "MainWindow/frame";
}

QSize MainWindow::initialSize(const QSize& available)
{
    // The size the pages were laid out for (1000 x 720) where the screen has room, the whole
    // screen where it has not.
    const int width
        = std::min(available.width(), std::clamp(std::max(available.width() * 4 / 5, 1000), kMinimum.width(), 1440));
    const int height
        = std::min(available.height(), std::clamp(std::max(available.height() * 17 / 20, 720), kMinimum.height(), 960));
    return { width, height };
}

QRect MainWindow::fitted(const QRect& frame, const QRect& available)
{
    QRect result = frame;
    result.setWidth(std::max(kMinimum.width(), std::min(frame.width(), available.width())));
    result.setHeight(std::max(kMinimum.height(), std::min(frame.height(), available.height())));
    result.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - result.width())));
    result.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - result.height())));
    return result;
}

void MainWindow::restoreFrame()
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
    const QByteArray kept = QSettings().value(kFrameKey).toByteArray();
    if (!kept.isEmpty() && restoreGeometry(kept)) {
        if (!isMaximized() && !isFullScreen())
            setGeometry(fitted(geometry(), available));
        return;
    }
    const QSize size = initialSize(available.size());
    resize(size);
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

void MainWindow::saveFrame() { QSettings().setValue(kFrameKey, saveGeometry()); }

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The native window now has its GL surface and keeps it; the widget's own GL context and
    // framebuffer are not needed any more.
    if (m_textureSurface) {
        delete m_textureSurface;
        m_textureSurface = nullptr;
    }
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // Once the first frame is on screen, before the user can ask for a screen that needs them.
    if (event->type() == QEvent::Paint && !m_pluginsScheduled) {
        m_pluginsScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::loadImagePlugins);
    }
    return handled;
}

void MainWindow::loadImagePlugins()
{
    // Listing the formats the readers support loads every image-format plugin; an icon made
    // from an SVG file loads the SVG icon engine.
    QImageReader::supportedImageFormats();
    QIcon icon(QStringLiteral(":/assets/icons/tabler/outline/search.svg"));
    icon.pixmap(QSize(16, 16));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveFrame();
    QMainWindow::closeEvent(event);
}
