#include "AppDelegate.h"
#include "AppEntry.h"
#include "OpenFileForwarder.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    // Web views share one GL context; must be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    brilo_app_register_url_schemes();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Brilo");
    QCoreApplication::setApplicationName("Brilo");
    QCoreApplication::setApplicationVersion(QStringLiteral(BRILO_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);

    AppDelegate delegate;
    delegate.setStartFiles(OpenFileForwarder::filesFromArguments(QCoreApplication::arguments()));
    QTimer::singleShot(0, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return application.exec();
}
