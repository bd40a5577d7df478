// Runs one job on the collection of the folders it inherits (the XDG folders of the test that
// starts it) as the program runs it, and stops itself with SIGKILL at the n-th step the job
// reports (common/JobSteps.h): a user's kill at exactly that point. Every step is printed
// ("step <n> <name>") before it is acted on, so a run with KILL_AT 0 lists them all.
// Usage: collection_job_child restore KILL_AT BACKUP_FILE_NAME
//        collection_job_child backup KILL_AT
//        collection_job_child replace-damaged KILL_AT BACKUP_PATH  (the start's restore of a
//        collection that does not open: the collection is not opened first)
//        collection_job_child take-recording KILL_AT FILE_NAME  (the editor's insertion of the
//        recorder's file of that name in the user folder)
// Prints "started" once the collection is open and the job is about to start. Exit code 0 when
// the job succeeded, 1 when it failed, 2 for wrong arguments.
#include "common/JobSteps.h"
#include "common/TimeUtil.h"
#include "service/editor/EditorMedia.h"
#include "service/files/FileService.h"
#include "service/collection/AppCore.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionBackups.h"
#include "service/collection/CollectionFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The names the test processes use, so that the folders are the test's.
    QCoreApplication::setOrganizationName("BriloTest");
    QCoreApplication::setApplicationName("BriloTest");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool withFile
        = args.size() > 1 && (args[1] == "restore" || args[1] == "replace-damaged" || args[1] == "take-recording");
    if (args.size() != (withFile ? 4 : 3) || (!withFile && args[1] != "backup")) {
        std::fputs("usage: collection_job_child restore|replace-damaged|take-recording KILL_AT FILE | backup KILL_AT\n",
            stderr);
        return 2;
    }
    const int killAt = args[2].toInt();
    int reached = 0;
    jobsteps::setHook([&reached, killAt](const char* step) {
        std::fprintf(stdout, "step %d %s\n", ++reached, step);
        std::fflush(stdout);
        if (reached == killAt)
            ::kill(::getpid(), SIGKILL);
    });

    if (args[1] == "replace-damaged") {
        const ResultOf<QString> replaced
            = CollectionFile::restoreBackup(args[3], CollectionFile::getUserDatabasePath());
        if (!replaced.ok())
            std::fprintf(stderr, "restore failed: %s\n", qPrintable(replaced.message));
        return replaced.ok() ? 0 : 1;
    }
    if (args[1] == "take-recording") {
        const QString folder = FileService::getUserFilePath();
        const ResultOf<QString> taken
            = EditorMedia::takeRecording(QDir(folder).filePath(args[3]), folder, TimeUtil::nowMilliseconds());
        if (!taken.ok())
            std::fprintf(stderr, "insertion failed: %s\n", qPrintable(taken.message));
        else
            std::fprintf(stdout, "inserted %s\n", qPrintable(taken.data));
        return taken.ok() ? 0 : 1;
    }
    AppCore& core = AppCore::instance();
    core.init();
    if (!core.hasDb()) {
        std::fprintf(stderr, "no collection: %s\n", qPrintable(core.dbOpenError()));
        return 1;
    }
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    int exitCode = 1;
    QObject context;
    if (args[1] == "restore") {
        CollectionBackups::startRestore(core.db(), args[3], &context, {}, [&](const ResultOf<QString>& restored) {
            if (!restored.ok())
                std::fprintf(stderr, "restore failed: %s\n", qPrintable(restored.message));
            exitCode = restored.ok() ? 0 : 1;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        });
    } else {
        BackupService::Attempts attempts;
        attempts.retryDelaysMs = {};
        const bool started = BackupService::startBackup(core.db(), &context, [&](const ResultOf<QString>& made) {
            exitCode = made.ok() ? 0 : 1;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }, attempts);
        if (!started)
            return 1;
    }
    app.exec();
    core.closeDb();
    return exitCode;
}
