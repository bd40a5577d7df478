// The import of a large deck package: 50,000 notes with one card each (several decks, some
// cards already studied) and 2,000 small media files. Each import goes into a fresh collection
// and user folder. Beside it, the floors: the same rows copied by one plain SQLite statement
// from the unpacked package database into a fresh collection, without and with the media
// members unpacked straight into the user folder. And a package whose media map names
// 100,000 files (2,000 of them in the package), beside the parse of that map alone.

#include "common/OrderedJson.h"
#include "service/collection/DbService.h"
#include "service/import/PackageImporter.h"

#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <zip.h>

namespace {

using bench::check;

// BRILO_BENCH_CARDS sets the notes; the media files and the map grow in proportion.
const int kNotes = bench::cardCount(50000);
// Sets how many media members a package carries and how many names the note fields cycle through.
// With 50,000 notes and 2,000 members, each member is named by 25 notes.
const int kMedia = bench::scaled(2000, 50000);
// Sets how many names the large package's map holds. Only the first kMedia of them have a member
// in that package.
const int kLargeMap = bench::scaled(100000, 50000);

// Filled once by generate and then only read, except `run`. It holds the paths of the three
// packages and the large map's JSON text, which the parse benchmark reads without unpacking
// anything.
struct Fixture
{
    QString folder;
    QString withMedia;
    QString withoutMedia;
    QString largeMap;
    QByteArray largeMapText;
    // Raised by freshTarget on every call, so each timed run gets its own folder, run1, run2 and
    // so on.
    int run = 0;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Runs one statement or several in a row. The result code is passed to bench::check together with
// the handle.
void exec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// Builds the package's database in the old col/notes/cards layout and fills it in one transaction.
// It closes the file and then returns its bytes, which every package stores as its
// collection.anki2 member.
QByteArray packageDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    // With synchronous off and a single transaction, the 50,000 note and card inserts share one
    // commit instead of each being flushed separately.
    exec(db, "PRAGMA synchronous = OFF; BEGIN");
    exec(db,
        "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not null,"
        " ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text not null,"
        " models text not null, decks text not null, dconf text not null, tags text not null);"
        "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not null,"
        " usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer not null,"
        " flags integer not null, data text not null);"
        "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not null,"
        " mod integer not null, usn integer not null, type integer not null, queue integer not null,"
        " due integer not null, ivl integer not null, factor integer not null, reps integer not null,"
        " lapses integer not null, left integer not null, odue integer not null, odid integer not null,"
        " flags integer not null, data text not null);");
    OJson decks = OJson::object();
    // Makes decks 3000 to 3019. The first four are top level and the rest sit under deck d % 4, so
    // d = 9 gives "词汇1::第9课".
    for (int d = 0; d < 20; ++d) {
        const qint64 id = 3000 + d;
        const std::string name = d < 4 ? "词汇" + std::to_string(d) : "词汇" + std::to_string(d % 4) + "::第" + std::to_string(d) + "课";
        decks[std::to_string(id)] = OJson { { "id", id }, { "name", name }, { "conf", 1 }, { "dyn", 0 } };
    }
    // One model, 4000, with two fields. This matches the two parts of each note's flds, joined by
    // \x1f.
    OJson models { { "4000",
        OJson { { "id", 4000 }, { "name", "Vocab" },
            { "flds", OJson::array({ OJson { { "name", "Front" } }, OJson { { "name", "Back" } } }) } } } };
    // The options group that every deck names through "conf": 1.
    OJson dconf { { "1", OJson { { "id", 1 }, { "name", "Default" }, { "new", OJson { { "delays", { 1, 10 } } } } } } };
    sqlite3_stmt* col = nullptr;
    // The three placeholders take models, decks and dconf in that order, which is the order of the
    // texts array below.
    check(sqlite3_prepare_v2(db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, ?, '{}')", -1, &col, nullptr), db);
    const QByteArray texts[] = { OrderedJson::dump(models).toUtf8(), OrderedJson::dump(decks).toUtf8(),
        OrderedJson::dump(dconf).toUtf8() };
    // SQLITE_STATIC is enough here: texts lives until the function returns, which is after the
    // step and finalize.
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(col, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
    check(sqlite3_step(col), db);
    sqlite3_finalize(col);

    sqlite3_stmt* note = nullptr;
    sqlite3_stmt* card = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO notes VALUES (?, ?, 4000, 1700000000, -1, ' vocab ', ?, ?, 99, 0, '')", -1, &note, nullptr), db);
    // The placeholders are, in order: id, nid, did, type, queue, due, ivl, factor and reps. Every
    // other column is fixed.
    check(sqlite3_prepare_v2(db, "INSERT INTO cards VALUES (?, ?, ?, 0, 1700000000, -1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, '')", -1, &card, nullptr), db);
    for (int i = 0; i < kNotes; ++i) {
        // Note ids start at 1500000000000 and card ids at 1600000000000. The two ranges never meet
        // at these counts.
        const qint64 nid = 1500000000000 + i;
        const QByteArray guid = "g" + QByteArray::number(i);
        const QByteArray front = "单词 " + QByteArray::number(i);
        // For i = 2005 with kMedia = 2000, flds is "单词 2005", then \x1f, then "释义 2005 <img
        // src=\"m5.png\">". This is the same m5.png name that mediaMap gives key "5".
        const QByteArray flds = front + "\x1f" + "释义 " + QByteArray::number(i) + " <img src=\"m" + QByteArray::number(i % kMedia) + ".png\">";
        sqlite3_bind_int64(note, 1, nid);
        // SQLITE_TRANSIENT has SQLite copy the text, because these byte arrays are replaced on
        // every pass of the loop.
        sqlite3_bind_text(note, 2, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(note, 3, flds.constData(), int(flds.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(note, 4, front.constData(), int(front.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(note), db);
        sqlite3_reset(note);
        // Every third card is a review card. For i = 3 that gives type and queue 2, due 103, ivl
        // 4, factor 2500 and reps 4. The other cards are new, with due = i as their position and
        // zeros elsewhere.
        const bool studied = i % 3 == 0;
        sqlite3_bind_int64(card, 1, 1600000000000 + i);
        sqlite3_bind_int64(card, 2, nid);
        sqlite3_bind_int64(card, 3, 3000 + i % 20);
        sqlite3_bind_int(card, 4, studied ? 2 : 0);
        sqlite3_bind_int(card, 5, studied ? 2 : 0);
        sqlite3_bind_int(card, 6, studied ? 100 + i % 50 : i);
        sqlite3_bind_int(card, 7, studied ? 1 + i % 60 : 0);
        sqlite3_bind_int(card, 8, studied ? 2500 : 0);
        sqlite3_bind_int(card, 9, studied ? 1 + i % 9 : 0);
        check(sqlite3_step(card), db);
        sqlite3_reset(card);
    }
    sqlite3_finalize(note);
    sqlite3_finalize(card);
    exec(db, "COMMIT");
    sqlite3_close(db);
    // The file is read only after COMMIT and close, so the bytes hold every row.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes the map by hand as JSON. For example, 2 gives {"0":"m0.png","1":"m1.png"} and 0 gives {}.
QByteArray mediaMap(int entries)
{
    QByteArray text = "{";
    for (int i = 0; i < entries; ++i)
        text += (i ? ",\"" : "\"") + QByteArray::number(i) + "\":\"m" + QByteArray::number(i) + ".png\"";
    return text + "}";
}

// The package holds collection.anki2, then members named "0" to media-1, each 1024 copies of one
// letter cycling a to z, then the map. A negative mapEntries makes the map list exactly the
// members; a larger one names files the package lacks.
void writePackage(const QString& path, const QByteArray& database, int media, int mapEntries = -1)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        bench::die("package not created");
    // Each buffer is registered with freep 0, so libzip never frees it. keep holds them all until
    // zip_close has written the archive.
    QList<QByteArray> keep; // libzip reads the buffers at zip_close
    auto add = [&](const QByteArray& name, const QByteArray& data) {
        keep.append(data);
        zip_source_t* source = zip_source_buffer(archive, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            bench::die("member not added");
    };
    add("collection.anki2", database);
    for (int i = 0; i < media; ++i)
        add(QByteArray::number(i), QByteArray(1024, char('a' + i % 26)));
    add("media", mediaMap(mapEntries < 0 ? media : mapEntries));
    if (zip_close(archive) != 0)
        bench::die("package not written");
}

void generate(const QString& folder)
{
    Fixture& f = fixture();
    f.folder = folder;
    // The database is built once, and all three packages share its bytes.
    const QByteArray database = packageDatabase(folder + "/package.db");
    f.withMedia = folder + "/with-media.apkg";
    f.withoutMedia = folder + "/without-media.apkg";
    writePackage(f.withMedia, database, kMedia);
    writePackage(f.withoutMedia, database, 0);
    f.largeMap = folder + "/large-map.apkg";
    writePackage(f.largeMap, database, kMedia, kLargeMap);
    f.largeMapText = mediaMap(kLargeMap);
}

// A fresh collection and user folder for one run.
QString freshTarget(QString* userFolder)
{
    Fixture& f = fixture();
    // For example, the third call makes <folder>/run3/user and <folder>/run3/collection.anki2.
    const QString base = QStringLiteral("%1/run%2").arg(f.folder).arg(++f.run);
    QDir().mkpath(base + "/user");
    *userFolder = base + "/user";
    // The temporary returned by openCollection is dropped at the end of this statement, so the
    // file exists but no connection stays open.
    bench::openCollection(base + "/collection.anki2"); // made and closed
    return base + "/collection.anki2";
}

// Only the import itself is timed; making the target is done while timing is paused. A failed
// import, or one whose note count differs from kNotes, ends the program, so no time is reported
// for it.
void runImport(benchmark::State& state, const QString& package)
{
    for (auto _ : state) {
        state.PauseTiming();
        QString userFolder;
        const QString collection = freshTarget(&userFolder);
        state.ResumeTiming();
        PackageImporter::Options options;
        options.filePath = package;
        options.collectionPath = collection;
        options.userFolder = userFolder;
        // Every run uses the same work folder, unlike the target.
        options.workFolder = fixture().folder + "/work";
        const PackageImporter::Summary result = PackageImporter(options).run();
        if (!result.ok() || result.notes != kNotes)
            bench::die("import failed: " + result.detail);
    }
    // kIsRate divides by the measured time. Three runs of 50,000 notes over 6 s report 25,000
    // notes/s.
    state.counters["notes/s"] = benchmark::Counter(double(kNotes) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PackageImport(benchmark::State& state) { runImport(state, fixture().withMedia); }
BENCHMARK(BM_PackageImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PackageImportWithoutMedia(benchmark::State& state) { runImport(state, fixture().withoutMedia); }
BENCHMARK(BM_PackageImportWithoutMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// This package has the same kMedia members as the media package, but its map names kLargeMap
// files.
void BM_PackageImportHundredThousandMap(benchmark::State& state) { runImport(state, fixture().largeMap); }
BENCHMARK(BM_PackageImportHundredThousandMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The map of 100,000 names parsed as the import parses it: a small part of the import above.
void BM_ParseHundredThousandMap(benchmark::State& state)
{
    for (auto _ : state) {
        // With no callback and exceptions turned off, bad text gives a discarded value instead of
        // throwing. The object and size check below catches that case.
        const nlohmann::json map = nlohmann::json::parse(
            fixture().largeMapText.constBegin(), fixture().largeMapText.constEnd(), nullptr, false);
        if (!map.is_object() || map.size() != size_t(kLargeMap))
            bench::die("media map not parsed");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_ParseHundredThousandMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor's work: the package's database member (and `media` media members, written straight
// into the user folder under their names) unpacked, then notes and cards copied by two
// INSERT ... SELECT statements in one transaction into the fresh collection.
void plainCopy(const QString& package, int media, const QString& userFolder, const QString& collection)
{
    // Every run unpacks to this one path; runPlainCopy removes it beforehand, outside the timing.
    const QString unpacked = fixture().folder + "/plain.db";
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
    // One 64 KiB buffer is shared by every member that is extracted.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    auto extract = [&](const char* member, const QString& to) {
        zip_file_t* in = zip_fopen(archive, member, 0);
        QFile out(to);
        out.open(QIODevice::WriteOnly);
        zip_int64_t got;
        while ((got = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()))) > 0)
            out.write(buffer.constData(), got);
        zip_fclose(in);
    };
    extract("collection.anki2", unpacked);
    for (int i = 0; i < media; ++i)
        extract(QByteArray::number(i).constData(), userFolder + "/m" + QString::number(i) + ".png");
    // The archive was only read, so it is dropped without being written back.
    zip_discard(archive);

    sqlite3* db = nullptr;
    check(sqlite3_open(collection.toUtf8().constData(), &db), db);
    const QByteArray attach = "ATTACH '" + unpacked.toUtf8() + "' AS p";
    exec(db, attach.constData());
    // Only notes and cards are copied; col is left alone. BEGIN IMMEDIATE takes the write lock at
    // the start, and the explicit column lists line the package's columns up with the
    // collection's.
    exec(db, "BEGIN IMMEDIATE;"
             "INSERT OR REPLACE INTO notes SELECT id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data FROM p.notes;"
             "INSERT OR REPLACE INTO cards SELECT id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps,"
             " lapses, left, odue, odid, flags, data FROM p.cards;"
             "COMMIT");
    sqlite3_close(db);
}

void runPlainCopy(benchmark::State& state, const QString& package, int media)
{
    for (auto _ : state) {
        state.PauseTiming();
        QString userFolder;
        const QString collection = freshTarget(&userFolder);
        // Each run unpacks into a file it creates itself, and this removal is not timed.
        QFile::remove(fixture().folder + "/plain.db");
        state.ResumeTiming();
        plainCopy(package, media, userFolder, collection);
    }
    state.counters["notes/s"] = benchmark::Counter(double(kNotes) * state.iterations(), benchmark::Counter::kIsRate);
}

// The floor without media.
void BM_PlainSqliteCopy(benchmark::State& state)
{
    // The without-media package has no media members, so only the database member is unpacked.
    runPlainCopy(state, fixture().withoutMedia, 0);
}
BENCHMARK(BM_PlainSqliteCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The floor with media: every media member of the package written straight into the user folder.
void BM_PlainSqliteCopyWithMedia(benchmark::State& state)
{
    // Unpacks every member this package holds, 0 to kMedia-1, before the same two-statement copy.
    runPlainCopy(state, fixture().withMedia, kMedia);
}
BENCHMARK(BM_PlainSqliteCopyWithMedia)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, generate); }
