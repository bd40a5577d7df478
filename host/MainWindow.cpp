#include "MainWindow.h"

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
    auto* textureSurface = new QOpenGLWidget(this);
    textureSurface->setObjectName("textureSurface");
    textureSurface->hide();
    if (!restoreGeometry(QSettings().value("MainWindow/frame").toByteArray()))
        resize(1000, 720);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue("MainWindow/frame", saveGeometry());
    QMainWindow::closeEvent(event);
}
