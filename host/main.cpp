#include "AppDelegate.h"
#include "AppEntry.h"
#include "OpenFileForwarder.h"
#include "QuitOnSignal.h"
#include "SecondStart.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// From here on, blocks of 128 KiB and more (images, window buffers, the GL driver's textures,
// page data) are mapped on their own and given back when freed. Left alone, glibc raises this
// bound to the largest block freed so far, and later blocks of that size leave holes in the heap
// that the program keeps resident for the rest of its run. Set once the window is up: start-up
// makes and drops many such blocks, and mapping each of them costs it about a tenth of a second.
void keepLargeBlocksOffTheHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}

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

    const QStringList files = OpenFileForwarder::filesFromArguments(QCoreApplication::arguments());
    // One program per collection (it lives in the data folder): a later start hands its files
    // to the running program and ends here, before it opens anything; when the running program
    // does not answer, or the collection's lock cannot be written, the user is told why.
    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (const std::optional<int> ended
        = secondstart::settle(instance, files, secondstart::platformShowsWindows()))
        return *ended;
    quitonsignal::install();

    AppDelegate delegate;
    delegate.setStartFiles(files);
    QObject::connect(&instance, &SingleInstance::activated, &application,
        [&delegate](const QStringList& handed) { delegate.activate(handed); });
    QTimer::singleShot(0, [&delegate] {
        delegate.applicationDidFinishLaunching();
        keepLargeBlocksOffTheHeap();
    });
    return application.exec();
}
