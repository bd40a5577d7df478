// The tests' fake sync server as a program, for syncing a running Brilo against it by hand:
//   brilo_fake_sync_server [user id] [token]
// prints its address (put it in the preference "serverBaseUrl" of each installation) and
// serves until stopped. Media files put in its folder argument ("--media DIR") are offered for
// download; what the devices upload is logged.

#include "FakeSyncServer.h"
#include "support/FakeServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    QString mediaFolder;
    if (const int at = int(args.indexOf("--media")); at >= 0 && at + 1 < args.size()) {
        mediaFolder = args[at + 1];
        args.remove(at, 2);
    }
    if (args.contains("--help")) {
        std::printf("usage: brilo_fake_sync_server [--media DIR] [user id] [token]\n");
        return 0;
    }
    testsupport::FakeServer server;
    FakeSyncServer sync(server, args.value(0, "42"), args.value(1, "tok-local"));
    if (!mediaFolder.isEmpty()) {
        for (const QFileInfo& entry : QDir(mediaFolder).entryInfoList(QDir::Files)) {
            QFile file(entry.filePath());
            if (file.open(QIODevice::ReadOnly))
                sync.putMedia(entry.fileName(), file.readAll());
        }
    }
    std::printf("%s\n", server.baseUrl().toUtf8().constData());
    std::fflush(stdout);
    int seen = 0;
    int refused = 0;
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        const QList<testsupport::RecordedRequest> requests = server.requests();
        for (; seen < requests.size(); ++seen)
            std::printf("%s %s\n", requests[seen].method.toUtf8().constData(), requests[seen].path.toUtf8().constData());
        const QStringList problems = sync.violations();
        for (; refused < problems.size(); ++refused)
            std::printf("refused: %s\n", problems[refused].toUtf8().constData());
        std::fflush(stdout);
    });
    report.start(500);
    return application.exec();
}
