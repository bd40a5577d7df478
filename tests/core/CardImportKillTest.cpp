// Text and spreadsheet imports killed (SIGKILL) at chosen moments of reading and writing: the
// collection stays whole with the old content or all of the import, and nothing is left beside
// it; the next run imports everything.

#include "core/CollectionFixture.h"
#include "service/import/CardImportRun.h"
#include "service/import/CardPieces.h"
#include "support/WorkbookWriter.h"
#include "TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace card_import_kill_test {

namespace {

constexpr int kPieces = 3000;
constexpr qint64 kModel = 1000000000000LL;

struct KillCase
{
    const char* name;
    const char* kind; // the child's argument
    QString (*write)(const QString& folder);
};

QString writeText(const QString& folder)
{
    QByteArray text;
    for (int i = 0; i < kPieces; ++i)
        text += QStringLiteral("第%1题**答案%1\n//\n").arg(i).toUtf8();
    text.chop(4); // no empty last piece
    QFile file(folder + "/cards.txt");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return file.fileName();
}

QString writeWorkbook(const QString& folder)
{
    const QString path = folder + "/cards.xlsx";
    testsupport::writeWorkbook(path, [](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int i = 0; i < kPieces; ++i) {
            worksheet_write_string(sheet, i, 0, QStringLiteral("第%1题").arg(i).toUtf8().constData(), nullptr);
            worksheet_write_number(sheet, i, 1, i, nullptr);
        }
    });
    return path;
}

class CardImportKillTest : public CollectionTest, public testing::WithParamInterface<KillCase>
{
};

TEST_P(CardImportKillTest, AKilledImportLeavesTheOldCollectionAndTheNextRunImportsAll)
{
    const KillCase& c = GetParam();
    openCollection();
    const QString collection = db().path();
    const qint64 before = db().count("notes");
    AppCore::instance().closeDb();
    QTemporaryDir files;
    const QString source = c.write(files.path());
    const QDir folder = QFileInfo(collection).dir();
    const QStringList filesBefore = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);

    auto runChild = [&](int killAt, QByteArray* out) {
        QProcess child;
        child.start(CARD_IMPORT_CHILD, { collection, c.kind, source, "1", QString::number(killAt) });
        EXPECT_TRUE(child.waitForFinished(300000));
        *out = child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0)
            *out += errors;
        return child.exitStatus() == QProcess::CrashExit;
    };
    auto notes = [&] {
        auto db = DbService::open(collection).data;
        return db ? db->count("notes") : -1;
    };
    auto integrity = [&] {
        auto db = DbService::open(collection).data;
        return db ? db->rawQuery("PRAGMA integrity_check").value(0).value("integrity_check").toString()
                  : QStringLiteral("not opened");
    };

    // A whole run first, to learn how many reports there are; then the collection as it was.
    QByteArray output;
    ASSERT_FALSE(runChild(0, &output)) << output.toStdString();
    const int reports = output.trimmed().split('\n').last().toInt();
    ASSERT_GT(reports, 3) << output.toStdString();
    ASSERT_EQ(notes(), before + kPieces);
    {
        auto db = DbService::open(collection).data;
        db->execute("DELETE FROM cards WHERE nid IN (SELECT id FROM notes WHERE flds LIKE '第%')");
        db->execute("DELETE FROM notes WHERE flds LIKE '第%'");
    }

    // Killed while reading, at the first write, half-way and at the last report before the commit.
    for (const int killAt : { 1, reports / 4, reports / 2, reports * 3 / 4, reports }) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(runChild(killAt, &output)) << output.toStdString();
        EXPECT_EQ(integrity(), "ok");
        const qint64 after = notes();
        EXPECT_TRUE(after == before || after == before + kPieces) << after;
        // Beside the collection only its own write-ahead log and index, which the next open
        // takes back into the file.
        QStringList stray;
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (!filesBefore.contains(name) && !name.endsWith("-wal") && !name.endsWith("-shm"))
                stray << name;
        EXPECT_TRUE(stray.isEmpty()) << stray.join(", ").toStdString();
        if (after != before) {
            auto db = DbService::open(collection).data;
            db->execute("DELETE FROM cards WHERE nid IN (SELECT id FROM notes WHERE flds LIKE '第%')");
            db->execute("DELETE FROM notes WHERE flds LIKE '第%'");
        }
    }

    // The next run writes everything, once.
    QList<QStringList> pieces;
    if (QByteArray(c.kind) == "text")
        pieces = CardPieces::fromText(CardImportRun::readText(source).data, "**", "//", kModel);
    else
        pieces = CardPieces::fromRows(CardImportRun::readWorkbook(source).data, kModel);
    const auto written = CardImportRun::writeCards(collection, pieces, kModel, 1);
    ASSERT_TRUE(written.ok()) << written.message.toStdString();
    EXPECT_EQ(notes(), before + kPieces);
    EXPECT_EQ(integrity(), "ok");
    auto db = DbService::open(collection).data;
    EXPECT_EQ(db->count("cards", "nid IN (SELECT id FROM notes WHERE flds LIKE '第%')"), kPieces);
}

INSTANTIATE_TEST_SUITE_P(Imports, CardImportKillTest,
    testing::Values(KillCase { "Text", "text", writeText }, KillCase { "Workbook", "xlsx", writeWorkbook }),
    [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace card_import_kill_test
