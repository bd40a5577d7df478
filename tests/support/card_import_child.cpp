// Runs a text or spreadsheet import in a process of its own, reading the file and writing its
// cards into a collection, and kills itself with SIGKILL at the n-th progress report (reading,
// then writing): a user's kill at any moment. KILL_AT 0 runs to the end and prints how many
// reports there were.
// Usage: card_import_child COLLECTION text|xlsx FILE DECK_ID KILL_AT
#include "service/import/CardImportRun.h"
#include "service/import/CardPieces.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fputs("usage: card_import_child COLLECTION text|xlsx FILE DECK_ID KILL_AT\n", stderr);
        return 2;
    }
    const qint64 model = 1000000000000LL;
    const int killAt = args[5].toInt();
    int reports = 0;
    const CardImportRun::Progress progress = [&](const QString&, double) {
        if (++reports == killAt)
            ::kill(::getpid(), SIGKILL);
    };
    QList<QStringList> pieces;
    if (args[2] == QLatin1String("text")) {
        const auto text = CardImportRun::readText(args[3], progress);
        if (!text.ok())
            return 3;
        pieces = CardPieces::fromText(text.data, "**", "//", model);
    } else {
        const auto rows = CardImportRun::readWorkbook(args[3], {}, progress);
        if (!rows.ok())
            return 3;
        pieces = CardPieces::fromRows(rows.data, model);
    }
    const auto written = CardImportRun::writeCards(args[1], pieces, model, args[4].toLongLong(), {}, progress);
    if (!written.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message));
        return 1;
    }
    std::printf("%d\n", reports);
    return 0;
}
