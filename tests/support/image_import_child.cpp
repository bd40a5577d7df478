// Makes picture cards from a ZIP archive in a process of its own, the way the picture import
// does (unpacked into a staging folder, then placed with the cards), and kills itself with
// SIGKILL at the n-th step that writes a file or the journal (0: never). Prints the number of
// steps it went through.
// With PDF_NAME the pictures stand for a PDF's rendered pages and the run is a quick PDF run
// without a chosen deck: the deck named after the file is made with the cards, and the steps
// the run reports (common/JobSteps.h) count too.
// Usage: image_import_child ZIP COLLECTION USER_FOLDER STAGING_ROOT KILL_AT [PDF_NAME]
#include "common/JobSteps.h"
#include "service/collection/DbService.h"
#include "service/decks/DecksService.h"
#include "service/import/ImageCardImport.h"
#include "service/import/MediaStaging.h"
#include "service/import/PdfImportTarget.h"
#include "service/import/PdfQuickRun.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 && args.size() != 7) {
        std::fputs("usage: image_import_child ZIP COLLECTION USER_FOLDER STAGING_ROOT KILL_AT [PDF_NAME]\n", stderr);
        return 2;
    }
    const int killAt = args[5].toInt();
    int steps = 0;
    const auto step = [&] {
        if (++steps == killAt)
            ::kill(::getpid(), SIGKILL);
    };
    MediaStaging::setStepObserver(step);
    jobsteps::setHook([&](const char*) { step(); });
    ResultOf<std::unique_ptr<DbService>> opened = DbService::open(args[2]);
    if (!opened.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.message));
        return 1;
    }
    std::unique_ptr<DbService> db = std::move(opened.data);
    MediaStaging staging(QStringLiteral("image-import"), args[4]);
    const auto unpacked = ImageCardImport::unpackZip(args[1], staging.folder());
    if (!unpacked.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(unpacked.message));
        return 1;
    }
    if (args.size() == 7) {
        DecksService decks(*db);
        const auto written = PdfQuickRun::write(*db, staging, unpacked.data, args[3], 34,
            [&] { return PdfImportTarget::forQuickRun(decks, std::nullopt, args[6]); });
        if (!written.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(written.message));
            return 1;
        }
        std::printf("steps %d\n", steps);
        return 0;
    }
    const auto written = staging.commit(unpacked.data, args[3], false,
        [&](const QStringList& names) { return ImageCardImport::insertCards(*db, 1, names); });
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message));
        return 1;
    }
    std::printf("steps %d\n", steps);
    return 0;
}
