#include "MainWindow.h"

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
    if (!restoreGeometry(QSettings().value("MainWindow/frame").toByteArray()))
        resize(1000, 720);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue("MainWindow/frame", saveGeometry());
    QMainWindow::closeEvent(event);
}
