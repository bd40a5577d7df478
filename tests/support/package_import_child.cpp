// Imports a package in a process of its own and kills itself with SIGKILL after writing the
// n-th media file under its temporary name, before the rename: a user's kill at the worst time.
// KILL_AT "step:N" kills it at the n-th step instead: progress lines (unpacking, notes, cards,
// media) and the points the import reports between its writes (common/JobSteps.h) together.
// KILL_AT "at:NAME" kills it at the first point of that name.
// Usage: package_import_child PACKAGE COLLECTION USER_FOLDER WORK_FOLDER KILL_AT
#include "common/JobSteps.h"
#include "service/import/PackageImporter.h"

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fputs("usage: package_import_child PACKAGE COLLECTION USER_FOLDER WORK_FOLDER KILL_AT\n", stderr);
        return 2;
    }
    PackageImporter::Options options;
    options.filePath = args[1];
    options.collectionPath = args[2];
    options.userFolder = args[3];
    options.workFolder = args[4];
    const bool atName = args[5].startsWith(QLatin1String("at:"));
    const QByteArray killName = args[5].mid(3).toUtf8();
    const bool atStep = args[5].startsWith(QLatin1String("step:"));
    const int killAt = atName ? 0 : args[5].mid(atStep ? 5 : 0).toInt();
    int written = 0;
    if (!atStep && !atName)
        options.beforeMediaRename = [&](const QString&) {
            if (++written == killAt)
                ::kill(::getpid(), SIGKILL);
        };
    // Counted from the importer's thread and the thread that places the media.
    std::atomic<int> steps = 0;
    const auto step = [&] {
        if (atStep && ++steps == killAt)
            ::kill(::getpid(), SIGKILL);
    };
    jobsteps::setHook([&](const char* name) {
        if (atName && killName == name)
            ::kill(::getpid(), SIGKILL);
        step();
    });
    const PackageImporter::Summary result = PackageImporter(options).run([&](const QString&) { step(); });
    if (!result.ok())
        std::fprintf(stderr, "%s\n", qPrintable(result.detail));
    return result.ok() ? 0 : 1;
}
