#include "service/import/PackageImporter.h"

#include "common/JobSteps.h"
#include "common/MediaName.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "service/collection/DbService.h"
#include "service/import/MediaReferences.h"
#include "service/import/PackageMerge.h"
#include "service/files/MediaFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

constexpr int kPageSize = 50;

// Media names are plain file names: no folder part, nothing that leaves the folder.
bool isSafeMediaName(const QString& name)
{
    // The one rule for media names, shared with the renderer, the viewer and the archive reader.
    return MediaName::isSafe(name) && name.toUtf8().size() <= 255;
}

bool isDecimalKey(const QString& key)
{
    if (key.isEmpty() || key.size() > 18)
        return false;
    for (QChar c : key)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

class ImportFailure : public std::runtime_error {
public:
    ImportFailure(PackageImporter::Status status, const QString& message, const QString& detail)
        : std::runtime_error(detail.toStdString())
        , status(status)
        , message(message)
    {
    }
    PackageImporter::Status status;
    QString message;
};

[[noreturn]] void failWith(PackageImporter::Status status, const QString& message, const QString& detail)
{
    throw ImportFailure(status, message, detail);
}

const QString kBadContent = QStringLiteral("文件内容出错~");
const QString kUnpackFailed = QStringLiteral("文件解压失败~");
const QString kTooLarge = QStringLiteral("文件解压后过大，无法导入~");
const QString kNoSpace = QStringLiteral("存储空间不足，无法导入~");
// Room kept free beside the unpacked package (the collection grows by the import too).
constexpr qint64 kFreeSpaceMargin = qint64(64) << 20;
// Past this many inflated bytes a media member may be at most kMaxInflation times its stored
// size: real pictures and sounds are stored compressed or barely compress at all.
constexpr quint64 kInflationFloor = quint64(64) << 20;
constexpr quint64 kMaxInflation = 100;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DbError(
            QStringLiteral("%1 in: %2").arg(QString::fromUtf8(sqlite3_errmsg(db)), QString::fromUtf8(sql)));
    }
    return Statement(statement);
}

void check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(
            QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(db))), rc);
}

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// The unpacked package is read through a memory map: it is the import's own file and never
// changes while it is read, and its pages then come straight from the system's file cache
// instead of a read and a copy into each connection's page cache (the walk's and the row copy's).
// SQLite maps at most its own limit (2 GB unless built otherwise) and reads the rest as usual.
constexpr const char* kPackageMapSize = "PRAGMA mmap_size = 2147418112";

// The package's database: opened read-only as an unchangeable file (its journals are never
// read or rolled back), with the schema's functions untrusted.
std::unique_ptr<sqlite3, SqliteCloser> openPackageDatabase(const QString& path)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro&immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    if (rc != SQLITE_OK)
        failWith(PackageImporter::Status::BadContent, kBadContent,
            QStringLiteral("package database not opened: %1")
                .arg(raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString()));
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(raw, kPackageMapSize, nullptr, nullptr, nullptr);
    // The three tables read must be plain tables (not views of something else).
    try {
        Statement tables = prepare(raw,
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('col', 'notes', 'cards')");
        check(raw, sqlite3_step(tables.get()), "schema");
        if (sqlite3_column_int(tables.get(), 0) != 3)
            failWith(PackageImporter::Status::BadContent, kBadContent,
                "package database lacks col, notes or cards");
    } catch (const DbError& e) {
        failWith(
            PackageImporter::Status::BadContent, kBadContent, "package database unreadable: " + e.message());
    }
    return db;
}

PackageMerge::Members readMembers(sqlite3* db, const char* sql, qint64* rowId)
{
    Statement statement = prepare(db, sql);
    const int rc = sqlite3_step(statement.get());
    check(db, rc, "col");
    if (rc != SQLITE_ROW)
        throw DbError("no collection row");
    int column = 0;
    if (rowId)
        *rowId = sqlite3_column_int64(statement.get(), column++);
    PackageMerge::Members members;
    OJson* targets[] = { &members.decks, &members.models, &members.dconf };
    const char* names[] = { "decks", "models", "dconf" };
    for (int i = 0; i < 3; ++i) {
        auto parsed = OrderedJson::parseObject(columnText(statement.get(), column + i));
        if (!parsed)
            throw DbError(QStringLiteral("col.%1 is not a JSON object").arg(QString::fromLatin1(names[i])));
        *targets[i] = std::move(*parsed);
    }
    return members;
}

class Transaction {
public:
    explicit Transaction(sqlite3* db)
        : m_db(db)
    {
        check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
    }
    ~Transaction()
    {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        check(m_db, sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), "commit");
        m_done = true;
    }

private:
    sqlite3* m_db;
    bool m_done = false;
};

// Reads a table of the package in pages ordered by id, each page after the last id seen, so
// that no page is loaded twice and a package of any size is never held whole.
class PageReader {
public:
    PageReader(sqlite3* db, const char* firstPage, const char* nextPage)
        : m_first(prepare(db, firstPage))
        , m_next(prepare(db, nextPage))
        , m_db(db)
    {
    }
    ~PageReader() { sqlite3_value_free(m_lastId); }

    // Starts the next page; false when it is empty.
    bool nextPage()
    {
        if (m_current) {
            sqlite3_reset(m_current);
            if (m_rowsInPage < kPageSize)
                return false;
            check(m_db,
                m_lastId ? sqlite3_bind_value(m_next.get(), 1, m_lastId)
                         : sqlite3_bind_int64(m_next.get(), 1, m_lastIntegerId),
                "page");
            m_current = m_next.get();
        } else {
            m_current = m_first.get();
        }
        m_rowsInPage = 0;
        m_pending = sqlite3_step(m_current);
        check(m_db, m_pending, "page");
        ++m_pages;
        return m_pending == SQLITE_ROW;
    }
    // The next row of the page; false at its end.
    bool nextRow()
    {
        if (m_pending == SQLITE_ROW) {
            m_pending = -1;
        } else {
            const int rc = sqlite3_step(m_current);
            check(m_db, rc, "row");
            if (rc != SQLITE_ROW)
                return false;
        }
        ++m_rowsInPage;
        // Ids are integers but in a damaged or odd package: only those are copied as values.
        sqlite3_value_free(m_lastId);
        m_lastId = nullptr;
        if (sqlite3_column_type(m_current, 0) == SQLITE_INTEGER)
            m_lastIntegerId = sqlite3_column_int64(m_current, 0);
        else
            m_lastId = sqlite3_value_dup(sqlite3_column_value(m_current, 0));
        return true;
    }
    sqlite3_stmt* row() const { return m_current; }
    int pages() const { return m_pages; }

private:
    Statement m_first;
    Statement m_next;
    sqlite3* m_db;
    sqlite3_stmt* m_current = nullptr;
    sqlite3_value* m_lastId = nullptr; // the last id when it is not an integer
    sqlite3_int64 m_lastIntegerId = 0;
    int m_pending = -1;
    int m_rowsInPage = 0;
    int m_pages = 0;
};

// A package row read whole by its id, for the rows the page walk cannot leave to the copy by SQL
// (the walk then reads only the columns that decide that).
class WholeRow {
public:
    WholeRow(sqlite3* db, const QByteArray& sql)
        : m_statement(prepare(db, sql.constData()))
        , m_db(db)
    {
    }
    sqlite3_stmt* read(qint64 id)
    {
        sqlite3_reset(m_statement.get());
        sqlite3_bind_int64(m_statement.get(), 1, id);
        const int rc = sqlite3_step(m_statement.get());
        check(m_db, rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, "row by id");
        return m_statement.get();
    }

private:
    Statement m_statement;
    sqlite3* m_db;
};

void runStep(sqlite3* db, sqlite3_stmt* statement, const char* what)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw DbError(
            QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(db))), rc);
}

// New rows written many to one statement: each step of a one-row insert opens and closes
// cursors on the table and every index, which costs as much as the row itself. The rows are
// bound in place, each after a marker that says it is there; the rows of a batch left
// part-filled stay unmarked and the statement leaves them out. A failed row ends the import
// and its transaction in any case, so the statement rolls that back itself ("OR ROLLBACK")
// and keeps no copy of every page it changes for undoing itself alone.
class RowBatch {
public:
    static constexpr int kRows = 64;

    RowBatch(sqlite3* db, const char* table, const char* columns, int columnCount, const char* what)
        : m_db(db)
        , m_columns(columnCount)
        , m_what(what)
    {
        QByteArray row = "(?";
        QByteArray selected;
        for (int c = 0; c < columnCount; ++c) {
            row += ", ?";
            selected += (c ? ", column" : "column") + QByteArray::number(c + 2);
        }
        row += ')';
        QByteArray sql = "INSERT OR ROLLBACK INTO " + QByteArray(table) + " (" + columns + ") SELECT " + selected
            + " FROM (VALUES " + row;
        for (int r = 1; r < kRows; ++r)
            sql += ", " + row;
        sql += ") WHERE column1 IS NOT NULL";
        m_statement = prepare(db, sql.constData());
    }

    sqlite3_stmt* statement() const { return m_statement.get(); }
    // Where the next row's columns start: column c (from 0) is parameter first + c + 1.
    int nextRow() const { return m_rows * (m_columns + 1) + 1; }
    // The row just bound is complete; a full batch is written.
    void rowDone()
    {
        sqlite3_bind_int(m_statement.get(), m_rows * (m_columns + 1) + 1, 1);
        if (++m_rows == kRows)
            flush();
    }
    // Writes the rows bound so far. Runs before anything reads or changes the rows written
    // (an update, a new id above the table's largest) and at the end.
    void flush()
    {
        if (m_rows == 0)
            return;
        runStep(m_db, m_statement.get(), m_what);
        sqlite3_clear_bindings(m_statement.get());
        m_rows = 0;
    }

private:
    sqlite3* m_db;
    Statement m_statement;
    int m_columns;
    const char* m_what;
    int m_rows = 0;
};

} // namespace

PackageImporter::PackageImporter(Options options)
    : m_options(std::move(options))
{
}

QString PackageImporter::defaultWorkFolder()
{
    // The user's own cache folder: a shared temporary folder would let two users, or two
    // programs with different homes, empty each other's unpacked package.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return (cache.isEmpty() ? QDir::tempPath() : cache) + QStringLiteral("/import-tmp");
}

bool PackageImporter::isAcceptedPackagePath(const QString& path)
{
    const int dot = path.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1);
    return extension == u"apkg" || extension == u"1g" || extension == u"colpkg" || extension == u"bin";
}

const QStringList& PackageImporter::reservedUserFolderNames()
{
    // The viewer bundle's files and the program's own folders in the user folder.
    static const QStringList names = MediaFolder::kProgramFiles
        + QStringList { "backup", "databases", "Documents", "content_play_cache", "HTML" };
    return names;
}

namespace {

void prepareWorkFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        QFile::remove(path); // the link only, never what it points to
    else if (info.exists() && !QDir(path).removeRecursively())
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "working folder not emptied: " + path);
    if (!QDir().mkpath(path))
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "working folder not created: " + path);
    const QFileInfo created(path);
    if (created.isSymLink() || !created.isDir() || created.ownerId() != uint(getuid()))
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "working folder not ours: " + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The names of the media files an import is about to place, beside its unpacked package, with
// the `mod` the import's transaction gives the collection row when that differs from the
// row's earlier one. The files go in before the notes
// that show them are committed: a kill in between leaves files that no note shows, which the
// next start takes out again (PackageImporter::clearLeftovers). A kill after the commit and
// before the journal is gone finds that `mod` in the collection: the files are the notes' then.
const QString kPlacingJournal = QStringLiteral(".placing");

struct PlacingJournal {
    QStringList names;
    std::optional<qint64> colMod;
};

bool writePlacingJournal(const QString& workFolder, const QStringList& names, const std::optional<qint64>& colMod)
{
    QSaveFile file(QDir(workFolder).filePath(kPlacingJournal));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QJsonObject journal { { "names", QJsonArray::fromStringList(names) } };
    if (colMod)
        journal.insert("colMod", QString::number(*colMod));
    file.write(QJsonDocument(journal).toJson(QJsonDocument::Compact));
    return file.commit();
}

PlacingJournal readPlacingJournal(const QString& workFolder)
{
    QFile file(QDir(workFolder).filePath(kPlacingJournal));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    PlacingJournal journal;
    // A journal of an earlier version is the list of names alone.
    const QJsonArray names = document.isArray() ? document.array() : document.object().value("names").toArray();
    for (const QJsonValue& value : names)
        if (value.isString())
            journal.names.append(value.toString());
    bool ok = false;
    const qint64 colMod = document.object().value("colMod").toString().toLongLong(&ok);
    if (ok)
        journal.colMod = colMod;
    return journal;
}

// The unpacked package gone; a link is removed as a link, never followed.
void removeWorkFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        QFile::remove(path);
    else if (info.exists() && !QDir(path).removeRecursively())
        applog::e(QStringLiteral("package import: working folder not removed: %1").arg(path));
}

bool isLinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Every member but the database and the media map is a media file.
bool isMediaMember(const QString& name)
{
    return name != u"collection.anki21" && name != u"collection.anki2" && name != u"media";
}

// A member that, once past the floor, inflates to more than kMaxInflation times its stored
// bytes: a bomb of repeated bytes, not a picture or a sound.
bool inflatesTooFar(zip_uint64_t inflated, zip_uint64_t stored)
{
    return inflated > kInflationFloor && inflated / kMaxInflation > stored;
}

// A member of the package as its archive declares it.
struct ArchiveMember {
    zip_uint64_t index;
    QString name;
    zip_uint64_t size; // as the archive declares it
    zip_uint64_t stored; // compressed, as the archive declares it
};

// The open package archive and its checked top-level members.
struct PackageArchive {
    std::unique_ptr<zip_t, ZipCloser> archive;
    QList<ArchiveMember> members;
};

// Opens the archive and checks every member first: one unsafe member (absolute, "..",
// backslash, link) refuses the whole archive before anything is written, and so do members
// that declare more than the limit or the free space in `folder`, or a media member that
// declares an inflation no picture or sound has.
PackageArchive openArchive(const QString& file, const QString& folder, qint64 maxBytes)
{
    int errorCode = 0;
    PackageArchive opened;
    opened.archive.reset(zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &errorCode));
    zip_t* archive = opened.archive.get();
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "not a zip archive: " + reason);
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = ZipArchive::entryName(archive, zip_uint64_t(i));
        if (!ZipArchive::isSafeEntryName(name) || isLinkEntry(archive, zip_uint64_t(i)))
            failWith(PackageImporter::Status::BadContent, kBadContent, "unsafe archive member: " + name);
        if (name == u"collection.anki21b" || name == u"meta")
            failWith(
                PackageImporter::Status::BadContent, kBadContent, "package of a newer format (" + name + ")");
        // Package members all lie at the top level; anything in a folder is not one of them.
        if (name.contains(u'/'))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "member without a size: " + name);
        if (stat.size > zip_uint64_t(maxBytes) || declared + stat.size > zip_uint64_t(maxBytes))
            failWith(PackageImporter::Status::TooLarge, kTooLarge,
                QStringLiteral("members declare more than %1 bytes (at %2)").arg(maxBytes).arg(name));
        const zip_uint64_t stored = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        if (isMediaMember(name) && inflatesTooFar(stat.size, stored))
            failWith(PackageImporter::Status::TooLarge, kTooLarge,
                QStringLiteral("member %1 declares %2 bytes from %3 stored").arg(name).arg(stat.size).arg(stored));
        declared += stat.size;
        opened.members.append({ zip_uint64_t(i), name, stat.size, stored });
    }
    const QStorageInfo storage(folder);
    if (storage.isValid() && qint64(declared) + kFreeSpaceMargin > storage.bytesAvailable())
        failWith(PackageImporter::Status::TooLarge, kNoSpace,
            QStringLiteral("%1 bytes to unpack, %2 free").arg(declared).arg(storage.bytesAvailable()));
    return opened;
}

// Inflates one member into `out`, stopping at once at a member that inflates past its declared
// size or (a media member) past the inflation any picture or sound has.
void copyMember(zip_t* archive, const ArchiveMember& member, QIODevice& out)
{
    const bool media = isMediaMember(member.name);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive, member.index, 0));
    if (!in)
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
            QStringLiteral("cannot open member %1: %2").arg(member.name, QString::fromUtf8(zip_strerror(archive))));
    QByteArray buffer(qsizetype(std::min<zip_uint64_t>(member.size + 1, 1 << 16)), Qt::Uninitialized);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (got < 0)
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                QStringLiteral("damaged member %1: %2")
                    .arg(member.name, QString::fromUtf8(zip_file_strerror(in.get()))));
        if (got == 0)
            break;
        // A member inflating past its declared size is a lie (or a bomb): stop at once.
        written += zip_uint64_t(got);
        if (written > member.size)
            failWith(PackageImporter::Status::TooLarge, kTooLarge,
                QStringLiteral("member %1 inflates past its declared %2 bytes").arg(member.name).arg(member.size));
        if (media && inflatesTooFar(written, member.stored))
            failWith(PackageImporter::Status::TooLarge, kTooLarge,
                QStringLiteral("member %1 inflates past %2 bytes from %3 stored")
                    .arg(member.name)
                    .arg(written)
                    .arg(member.stored));
        if (out.write(buffer.constData(), got) != got)
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                QStringLiteral("cannot write member %1: %2").arg(member.name, out.errorString()));
    }
}

// Extracts a member into the folder under its own name.
void extractMember(zip_t* archive, const ArchiveMember& member, const QString& folder)
{
    QFile out(QDir(folder).filePath(member.name));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
            QStringLiteral("cannot write member %1: %2").arg(member.name, out.errorString()));
    copyMember(archive, member, out);
    if (!out.flush())
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "cannot write member " + member.name);
}

} // namespace


namespace {

// Anki keeps a note's tags as one text of blank-separated names (" 重点 第一轮 "); the program
// joins them with "::". Tags already in the program's form have no blanks and stay as they are.
QString programTags(const QString& tags)
{
    QStringList names;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= tags.size(); ++i) {
        const bool blank = i == tags.size() || tags.at(i).isSpace();
        if (blank && start >= 0) {
            names.append(tags.mid(start, i - start));
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return names.join(QStringLiteral("::"));
}

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QByteArray(text, sqlite3_column_bytes(statement, column)) : QByteArray();
}

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A note's tags in the program's form, as UTF-8. Plain ASCII tags (nearly all) are split as
// bytes; any other text goes through programTags.
QByteArray programTagBytes(const char* text, int size)
{
    QByteArray joined;
    joined.reserve(size + 8);
    int start = -1;
    for (int i = 0; i <= size; ++i) {
        if (i < size && static_cast<unsigned char>(text[i]) >= 0x80)
            return programTags(QString::fromUtf8(text, size)).toUtf8();
        const bool blank = i == size || isAsciiBlank(text[i]);
        if (blank && start >= 0) {
            if (!joined.isEmpty())
                joined += "::";
            joined.append(text + start, i - start);
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return joined;
}

void bindProgramTags(sqlite3_stmt* target, int index, sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text)
        return;
    const QByteArray tags = programTagBytes(text, sqlite3_column_bytes(row, column));
    sqlite3_bind_text(target, index, tags.constData(), int(tags.size()), SQLITE_TRANSIENT);
}

// What the import changes in a package row that it otherwise takes as it is, as SQL functions
// of the collection's connection, so that such rows are copied by SQL alone (see RowRun).
struct RowMaps {
    const QHash<qint64, qint64>* noteTypes = nullptr;
    const QHash<qint64, qint64>* decks = nullptr;
    const QHash<QString, QString>* mediaRenames = nullptr;
};

const RowMaps& mapsOf(sqlite3_context* context)
{
    return *static_cast<const RowMaps*>(sqlite3_user_data(context));
}

void importNoteType(sqlite3_context* context, int, sqlite3_value** args)
{
    const qint64 id = sqlite3_value_int64(args[0]);
    sqlite3_result_int64(context, mapsOf(context).noteTypes->value(id, id));
}

void importDeck(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_INTEGER) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const qint64 id = sqlite3_value_int64(args[0]);
    sqlite3_result_int64(context, mapsOf(context).decks->value(id, id));
}

// Runs once per copied note: tags without blanks are already in the program's form, and plain
// ASCII tags are joined in place without a QByteArray.
void importTags(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const int size = sqlite3_value_bytes(args[0]);
    bool ascii = true;
    bool blank = false;
    for (int i = 0; i < size && ascii; ++i) {
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
        blank = blank || isAsciiBlank(text[i]);
    }
    if (ascii && !blank) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    if (!ascii) {
        const QByteArray tags = programTagBytes(text, size);
        sqlite3_result_text(context, tags.constData(), int(tags.size()), SQLITE_TRANSIENT);
        return;
    }
    // Each name and "::" before it takes at most the name and the blank before it plus one byte.
    // Joined on the stack (nearly every note's tags fit) and copied by SQLite into the result's
    // own buffer, which it keeps from row to row: no allocation per note.
    const size_t capacity = size_t(size) + size_t(size) / 2 + 1;
    char onStack[512];
    std::unique_ptr<char[]> onHeap;
    char* joined = onStack;
    if (capacity > sizeof onStack) {
        onHeap.reset(new (std::nothrow) char[capacity]);
        if (!onHeap) {
            sqlite3_result_error_nomem(context);
            return;
        }
        joined = onHeap.get();
    }
    int length = 0;
    int start = -1;
    for (int i = 0; i <= size; ++i) {
        const bool isBlank = i == size || isAsciiBlank(text[i]);
        if (isBlank && start >= 0) {
            if (length > 0) {
                joined[length++] = ':';
                joined[length++] = ':';
            }
            std::memcpy(joined + length, text + start, size_t(i - start));
            length += i - start;
            start = -1;
        } else if (!isBlank && start < 0) {
            start = i;
        }
    }
    sqlite3_result_text(context, joined, length, SQLITE_TRANSIENT);
}

void importFields(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const QString fields = QString::fromUtf8(text, sqlite3_value_bytes(args[0]));
    const QString rewritten = MediaReferences::rewrite(fields, *mapsOf(context).mediaRenames);
    if (rewritten == fields) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const QByteArray bytes = rewritten.toUtf8();
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void registerRowMaps(sqlite3* db, const RowMaps* maps)
{
    const struct {
        const char* name;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {
        { "import_note_type", importNoteType },
        { "import_deck", importDeck },
        { "import_tags", importTags },
        { "import_fields", importFields },
    };
    for (const auto& f : functions)
        check(db,
            sqlite3_create_function_v2(db, f.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                const_cast<RowMaps*>(maps), f.function, nullptr, nullptr, nullptr),
            "import functions");
}

// Whether a package table's "id" is its rowid: then ids are unique integers, and a range of
// them reads exactly the rows between (a table without rowid or with "INTEGER PRIMARY KEY
// DESC" keeps its key in an index of its own).
bool idIsRowId(sqlite3* package, const char* table)
{
    const char* type = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(package, "main", table, "id", &type, nullptr, nullptr, &primaryKey, nullptr)
            != SQLITE_OK
        || !primaryKey || !type || sqlite3_stricmp(type, "integer") != 0)
        return false;
    Statement keys = prepare(package, "SELECT count(*) FROM pragma_index_list(?) WHERE origin = 'pk'");
    sqlite3_bind_text(keys.get(), 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(keys.get()) == SQLITE_ROW && sqlite3_column_int(keys.get(), 0) == 0;
}

qsizetype rowCount(sqlite3* db, const char* sql)
{
    Statement count = prepare(db, sql);
    check(db, sqlite3_step(count.get()), "count");
    return qsizetype(sqlite3_column_int64(count.get(), 0));
}

// The package's database attached to the collection's connection as "package_db", read-only
// and unchangeable as on its own connection, its schema untrusted; detached again when the
// import's transaction has ended.
class AttachedPackage {
public:
    AttachedPackage(sqlite3* db, const QString& path)
        : m_db(db)
    {
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro&immutable=1";
        Statement attach = prepare(db, "ATTACH ? AS package_db");
        sqlite3_bind_text(attach.get(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        m_attached = sqlite3_step(attach.get()) == SQLITE_DONE;
        if (m_attached)
            sqlite3_exec(db, "PRAGMA package_db.mmap_size = 2147418112", nullptr, nullptr, nullptr);
        if (!m_attached)
            applog::e(QStringLiteral("package import: package not attached, rows go one by one: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    ~AttachedPackage()
    {
        if (m_attached)
            sqlite3_exec(m_db, "DETACH package_db", nullptr, nullptr, nullptr);
    }
    bool attached() const { return m_attached; }

private:
    sqlite3* m_db;
    bool m_attached = false;
};

// Package rows the collection takes as they are (but for what the RowMaps functions change)
// go in by one INSERT ... SELECT per run of consecutive package ids, straight from the attached
// package, as a plain copy would: no value crosses the API. Every row of the package between
// the run's first and last id must belong to it; any other row ends the run first.
class RowRun {
public:
    RowRun(sqlite3* db, const QByteArray& sql, const char* what)
        : m_db(db)
        , m_statement(prepare(db, sql.constData()))
        , m_what(what)
    {
    }

    void add(qint64 id)
    {
        if (m_rows == 0)
            m_first = id;
        m_last = id;
        ++m_rows;
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        sqlite3_bind_int64(m_statement.get(), 1, m_first);
        sqlite3_bind_int64(m_statement.get(), 2, m_last);
        runStep(m_db, m_statement.get(), m_what);
        if (sqlite3_changes64(m_db) != m_rows)
            throw DbError(QStringLiteral("%1: %2 of %3 rows copied")
                              .arg(QString::fromUtf8(m_what))
                              .arg(sqlite3_changes64(m_db))
                              .arg(m_rows));
        m_rows = 0;
    }

private:
    sqlite3* m_db;
    Statement m_statement;
    const char* m_what;
    qint64 m_first = 0;
    qint64 m_last = 0;
    qint64 m_rows = 0;
};

// A note type of the package, its templates (the browser's too) and its style pointed at the
// names its files were given in the user folder.
void renameMediaInNoteType(OJson& model, const QHash<QString, QString>& renames)
{
    if (renames.isEmpty() || !model.is_object())
        return;
    const auto rewritten = [&](OJson& holder, const char* key) {
        if (holder.contains(key) && holder[key].is_string())
            holder[key] = MediaReferences::rewriteTemplate(
                QString::fromStdString(holder[key].get<std::string>()), renames)
                              .toStdString();
    };
    rewritten(model, "css");
    if (model.contains("tmpls") && model["tmpls"].is_array())
        for (OJson& tmpl : model["tmpls"])
            if (tmpl.is_object())
                for (const char* key : { "qfmt", "afmt", "bqfmt", "bafmt" })
                    rewritten(tmpl, key);
}

} // namespace

// One import, step by step. Each step returns what it made; a step that cannot go on throws
// (ImportFailure with the user's notice, or DbError) and run() turns that into the result.
class PackageImporter::Run {
public:
    Run(const Options& options, const Progress& progress, Summary& result)
        : m_options(options)
        , m_progress(progress)
        , m_result(result)
    {
    }

    struct MediaFile {
        // The member unpacked into the working folder (to compare it with a file of its name),
        // else empty: the member is inflated straight into the user folder.
        QString source;
        QString name; // the name it gets in the user folder
        bool renamed = false;
        ArchiveMember member;
    };
    struct MediaPlan {
        bool present = false; // a media map with content
        QList<MediaFile> files;
        // Names of the package whose files go in under another name: the notes follow.
        QHash<QString, QString> renames;
    };
    enum class Fate { Added, Updated, Skipped };
    struct NoteFate {
        qint64 id; // in the collection
        Fate fate;
    };
    using NoteFates = QHash<qint64, NoteFate>;

    // Where a failure without its own notice happened.
    enum class Stage { Merge, Notes, Cards };

    void say(const QString& text) const
    {
        if (m_progress)
            m_progress(text);
    }

    // The file is there and is named like a package.
    void checkFile() const
    {
        if (!QFileInfo(m_options.filePath).isFile())
            failWith(Status::FileMissing, QStringLiteral("文件不存在~"), "no file at " + m_options.filePath);
        if (!isAcceptedPackagePath(m_options.filePath))
            failWith(Status::NotAPackage, QStringLiteral("请导入apkg文件~"), "not a package name: " + m_options.filePath);
    }

    // The package's own decks, note types and options groups.
    static PackageMerge::Members readPackageRow(sqlite3* package)
    {
        try {
            return readMembers(package, "SELECT decks, models, dconf FROM col LIMIT 1", nullptr);
        } catch (const DbError& e) {
            failWith(Status::BadContent, kBadContent, "package collection row: " + e.message());
        }
    }

    // The user's collection, opened on this thread for the import's one transaction.
    std::unique_ptr<DbService> openCollection() const
    {
        ResultOf<std::unique_ptr<DbService>> opened = DbService::open(m_options.collectionPath);
        if (!opened.ok())
            failWith(Status::MergeFailed, QStringLiteral("记忆库合并失败~"),
                "collection not opened: " + opened.message);
        std::unique_ptr<DbService> collection = std::move(opened.data);
        // With a write-ahead log a full cache spills into the log and readers never wait, so 16 MB
        // does: every page of a larger cache is a fresh allocation and page fault (with 64 MB,
        // glibc's allocator took a tenth to a sixth of the import). In rollback-journal mode a
        // spill takes the exclusive lock, which keeps readers out until the commit: 64 MB there.
        sqlite3_stmt* mode = nullptr;
        bool wal = false;
        if (sqlite3_prepare_v2(collection->handle(), "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK
            && sqlite3_step(mode) == SQLITE_ROW)
            wal = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
        sqlite3_finalize(mode);
        sqlite3_exec(collection->handle(), wal ? "PRAGMA cache_size = -16384" : "PRAGMA cache_size = -65536", nullptr,
            nullptr, nullptr);
        return collection;
    }

    // The failure a step threw without a notice of its own (storage, memory): the notice of
    // the stage it happened in.
    static ImportFailure failureIn(Stage stage, const std::exception& e)
    {
        const QString detail = QString::fromUtf8(e.what());
        switch (stage) {
        case Stage::Notes:
            return ImportFailure(Status::NotesFailed, QStringLiteral("笔记导入失败~"), detail);
        case Stage::Cards:
            return ImportFailure(Status::CardsFailed, QStringLiteral("卡片导入失败~"), detail);
        case Stage::Merge:
            break;
        }
        return ImportFailure(Status::MergeFailed, QStringLiteral("记忆库合并失败~"), detail);
    }

    // A failed import's result (its status and notice only) after emptying the working folder
    // when this import made it.
    static Summary failed(const Summary& result, const QString& ownWorkFolder)
    {
        applog::e(QStringLiteral("package import failed: %1").arg(result.detail));
        Summary out;
        out.status = result.status;
        out.message = result.message;
        out.detail = result.detail;
        // Nothing of a failed package stays behind.
        if (!ownWorkFolder.isEmpty())
            removeWorkFolder(ownWorkFolder);
        return out;
    }

    // The archive checked and unpacked into the working folder but for its media members, which
    // stay in the archive until they are placed; returns the database member to read.
    QString unpackPackage()
    {
        say(QStringLiteral("读取文件"));
        const QString unpacking = changeLangeString(QStringLiteral("解压中"));
        m_package = openArchive(m_options.filePath, m_options.workFolder, m_options.maxUnpackedBytes);
        // The progress goes member by member over all of them, the media members included.
        const qsizetype count = m_package.members.size();
        for (qsizetype i = 0; i < count; ++i) {
            const ArchiveMember& member = m_package.members.at(i);
            if (isMediaMember(member.name))
                m_mediaMembers.insert(member.name, member);
            else
                extractMember(m_package.archive.get(), member, m_options.workFolder);
            say(unpacking + u' ' + QString::number(100.0 * double(i + 1) / double(count), 'f', 1) + u'%');
        }
        const QDir folder(m_options.workFolder);
        for (const char* name : { "collection.anki21", "collection.anki2" }) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            if (QFileInfo(path).isFile())
                return path;
        }
        failWith(Status::BadContent, kBadContent, "no collection database in the package");
    }

    // Reads the media map and gives every file its name in the user folder: its own, or a new
    // one when a file with other bytes has it there.
    MediaPlan planMedia() const
    {
        MediaPlan plan;
        QFile mapFile(QDir(m_options.workFolder).filePath(QStringLiteral("media")));
        if (!mapFile.exists())
            return plan;
        if (!mapFile.open(QIODevice::ReadOnly)) {
            m_result.mediaMapBroken = true;
            return plan;
        }
        const QByteArray text = mapFile.readAll();
        if (text.trimmed().isEmpty())
            return plan;
        // A plain (unordered) object: a map of 100,000 names parses in linear time.
        const nlohmann::json map = nlohmann::json::parse(text.constBegin(), text.constEnd(), nullptr, false);
        if (!map.is_object()) {
            applog::e(QStringLiteral("package import: media map unreadable"));
            m_result.mediaMapBroken = true;
            return plan;
        }
        plan.present = true;
        const QDir source(m_options.workFolder);
        const QDir destination(m_options.userFolder);
        const QStringList& reserved = reservedUserFolderNames();
        // And the user folder, listed once too, instead of a look per file.
        const QStringList present
            = destination.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QSet<QString> taken(present.cbegin(), present.cend());
        for (const auto& [keyText, value] : map.items()) {
            const QString key = QString::fromStdString(keyText);
            const QString name = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
            if (!isDecimalKey(key) || !isSafeMediaName(name) || reserved.contains(name, Qt::CaseInsensitive)
                || MediaPlacement::isTemporaryName(name)) {
                applog::e(QStringLiteral("package import: media entry refused: %1").arg(key));
                ++m_result.mediaFailed;
                continue;
            }
            const auto member = m_mediaMembers.constFind(key);
            if (member == m_mediaMembers.constEnd())
                continue;
            if (!taken.contains(name)) {
                plan.files.append({ QString(), name, false, *member });
                continue;
            }
            // Its bytes are compared with the file of its name: unpacked first (once).
            const QString from = source.filePath(key);
            if (!QFileInfo::exists(from))
                extractMember(m_package.archive.get(), *member, m_options.workFolder);
            const QString to = destination.filePath(name);
            if (MediaPlacement::sameContent(from, to))
                continue;
            // Never replace a file other notes use: this one goes in beside it.
            const QString other = MediaPlacement::alternativeName(name, from);
            plan.renames.insert(name, other);
            if (!MediaPlacement::sameContent(from, destination.filePath(other)))
                plan.files.append({ from, other, true, *member });
        }
        // Inflated in the archive's own order (the map's order is its keys' text order), so the
        // archive is read front to back instead of seeking back and forth for every member.
        std::stable_sort(plan.files.begin(), plan.files.end(),
            [](const MediaFile& a, const MediaFile& b) { return a.member.index < b.member.index; });
        return plan;
    }

    // Decks, note types and options groups of the package merged into the collection row. Its
    // new `mod` tells whether this transaction committed when it differs from the one the row
    // had (commitMark; nothing when they are the same millisecond).
    PackageMerge::Outcome mergeCollectionRow(sqlite3* db, const PackageMerge::Members& package,
        const MediaPlan& media, std::optional<qint64>& commitMark) const
    {
        qint64 colId = 0;
        const PackageMerge::Members local = readMembers(db, "SELECT id, decks, models, dconf FROM col LIMIT 1", &colId);
        PackageMerge::Outcome merge = PackageMerge::merge(local, package, TimeUtil::nowMilliseconds());
        // The package's note types show the package's files, as its notes do; the collection's
        // own note types are left as they are.
        if (!media.renames.isEmpty()) {
            const QSet<qint64> written(merge.writtenModelIds.cbegin(), merge.writtenModelIds.cend());
            for (auto model = merge.merged.models.begin(); model != merge.merged.models.end(); ++model)
                if (const auto id = OrderedJson::toInt(OJson(model.key())); id && written.contains(*id))
                    renameMediaInNoteType(model.value(), media.renames);
        }
        Statement before = prepare(db, "SELECT mod FROM col WHERE id = ?");
        sqlite3_bind_int64(before.get(), 1, colId);
        const int rc = sqlite3_step(before.get());
        check(db, rc, "col mod");
        const qint64 mod = TimeUtil::nowMilliseconds();
        if (rc == SQLITE_ROW && sqlite3_column_int64(before.get(), 0) != mod)
            commitMark = mod;
        Statement update = prepare(db, "UPDATE col SET mod = ?, decks = ?, models = ?, dconf = ? WHERE id = ?");
        sqlite3_bind_int64(update.get(), 1, mod);
        const QByteArray texts[] = { OrderedJson::dump(merge.merged.decks).toUtf8(),
            OrderedJson::dump(merge.merged.models).toUtf8(), OrderedJson::dump(merge.merged.dconf).toUtf8() };
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_text(update.get(), i + 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.get(), 5, colId);
        runStep(db, update.get(), "col update");
        return merge;
    }

    // The package's notes: the same note (guid and note type) is updated when the package's
    // copy is newer and otherwise left alone; any other note comes in, under a new id when its
    // id is taken. Returns what became of each package note id.
    NoteFates copyNotes(sqlite3* package, DbService& collection, const PackageMerge::Outcome& merge,
        const MediaPlan& media, bool fromAttached)
    {
        sqlite3* db = collection.handle();
        struct LocalNote {
            qint64 id;
            qint64 mid;
            qint64 mod;
        };
        // Every local note read once: the guids to match by and the ids a package note must not take.
        // Notes this import writes join both, so later package rows see them as well.
        QHash<QByteArray, LocalNote> byGuid;
        QSet<qint64> takenIds;
        {
            // Sized once for the local and the package's notes, so neither table grows by rehashing.
            const qsizetype rows = rowCount(db, "SELECT count(*) FROM main.notes")
                + rowCount(package, "SELECT count(*) FROM notes");
            byGuid.reserve(rows);
            takenIds.reserve(rows);
            Statement local = prepare(db, "SELECT guid, id, mid, mod FROM main.notes");
            int rc;
            while ((rc = sqlite3_step(local.get())) == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(local.get(), 1);
                byGuid.insert(columnBytes(local.get(), 0),
                    { id, sqlite3_column_int64(local.get(), 2), sqlite3_column_int64(local.get(), 3) });
                takenIds.insert(id);
            }
            check(db, rc, "local notes");
        }
        // With the copy by SQL, the walk reads just what decides a row's way in; the few rows it
        // writes itself are read whole.
        const QByteArray columns = "id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data";
        const QByteArray walked = fromAttached ? QByteArray("id, guid, mid, mod") : columns;
        PageReader notes(package, ("SELECT " + walked + " FROM notes ORDER BY id LIMIT 50").constData(),
            ("SELECT " + walked + " FROM notes WHERE id > ? ORDER BY id LIMIT 50").constData());
        std::optional<WholeRow> whole;
        if (fromAttached)
            whole.emplace(package, "SELECT " + columns + " FROM notes WHERE id = ?");
        RowBatch inserts(db, "notes", "id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data", 11, "note insert");
        const bool remapModels = std::any_of(merge.modelIdMap.keyValueBegin(), merge.modelIdMap.keyValueEnd(),
            [](const auto& entry) { return entry.first != entry.second; });
        std::optional<RowRun> run;
        if (fromAttached)
            run.emplace(db,
                QByteArray("INSERT OR ROLLBACK INTO main.notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, "
                           "flags, data) SELECT id, guid, ")
                    + (remapModels ? "import_note_type(mid)" : "mid") + ", mod, usn, import_tags(tags), "
                    + (media.renames.isEmpty() ? "flds" : "import_fields(flds)")
                    + ", sfld, csum, flags, data FROM package_db.notes WHERE id BETWEEN ?1 AND ?2",
                "note copy");
        Statement update = prepare(db,
            "UPDATE notes SET mod = ?4, usn = ?5, tags = ?6, flds = ?7, sfld = ?8, csum = ?9, flags = ?10, "
            "data = ?11 WHERE id = ?1");
        const QString before = QStringLiteral("正在导入第");
        const QString after = QStringLiteral("个笔记");
        NoteFates fates;
        while (notes.nextPage()) {
            if (notes.pages() == 50 || notes.pages() == 100)
                sqlite3_db_release_memory(package);
            while (notes.nextRow()) {
                sqlite3_stmt* row = notes.row();
                const qint64 packageId = sqlite3_column_int64(row, 0);
                const QByteArray guid = columnBytes(row, 1);
                qint64 mid = sqlite3_column_int64(row, 2);
                if (remapModels)
                    mid = merge.modelIdMap.value(mid, mid);
                const qint64 mod = sqlite3_column_int64(row, 3);
                const auto local = byGuid.constFind(guid);
                if (run && local == byGuid.cend() && !takenIds.contains(packageId)) {
                    // New to the collection under its own id and guid. Its cards find its id
                    // unchanged without a fate.
                    takenIds.insert(packageId);
                    byGuid.insert(guid, { packageId, mid, mod });
                    ++m_result.notesAdded;
                    run->add(packageId);
                    countNote(before, after);
                    continue;
                }
                if (run)
                    run->flush();
                if (whole)
                    row = whole->read(packageId);
                const bool sameNote = local != byGuid.cend() && local->mid == mid;
                sqlite3_stmt* target = inserts.statement();
                int first = inserts.nextRow();
                qint64 id = packageId;
                QString newGuid;
                if (sameNote) {
                    id = local->id;
                    if (mod <= local->mod) {
                        fates.insert(packageId, { id, Fate::Skipped });
                        ++m_result.notesSkipped;
                        countNote(before, after);
                        continue;
                    }
                    // The note may be one this import wrote (a guid twice in the package).
                    inserts.flush();
                    target = update.get();
                    first = 0;
                    fates.insert(packageId, { id, Fate::Updated });
                    ++m_result.notesUpdated;
                } else {
                    if (takenIds.contains(id)) {
                        // The new id must lie above the notes written so far.
                        inserts.flush();
                        first = inserts.nextRow();
                        id = collection.newId(QStringLiteral("notes"));
                    }
                    takenIds.insert(id);
                    // Another note type under a guid the collection knows: a note of its own.
                    if (local != byGuid.cend())
                        newGuid = collection.newGuid();
                    fates.insert(packageId, { id, Fate::Added });
                    byGuid.insert(newGuid.isEmpty() ? guid : newGuid.toUtf8(), { id, mid, mod });
                    ++m_result.notesAdded;
                }
                for (int c = 0; c < 11; ++c)
                    sqlite3_bind_value(target, first + c + 1, sqlite3_column_value(row, c));
                sqlite3_bind_int64(target, first + 1, id);
                if (!newGuid.isEmpty())
                    bindText(target, first + 2, newGuid);
                sqlite3_bind_int64(target, first + 3, mid);
                if (sqlite3_column_type(row, 5) == SQLITE_TEXT)
                    bindProgramTags(target, first + 6, row, 5);
                if (!media.renames.isEmpty() && sqlite3_column_type(row, 6) == SQLITE_TEXT) {
                    const QString fields = columnText(row, 6);
                    const QString rewritten = MediaReferences::rewrite(fields, media.renames);
                    if (rewritten != fields)
                        bindText(target, first + 7, rewritten);
                }
                if (sameNote) {
                    runStep(db, target, "note update");
                    sqlite3_clear_bindings(target);
                } else {
                    inserts.rowDone();
                }
                countNote(before, after);
            }
        }
        if (run)
            run->flush();
        inserts.flush();
        return fates;
    }

    // The package's cards: a card of a note the collection already had keeps its study
    // progress (and follows the package's deck when the note was updated); a card new to the
    // collection comes in with its note's id, under a new id when its own is taken.
    void copyCards(sqlite3* package, DbService& collection, const PackageMerge::Outcome& merge, const NoteFates& fates,
        bool fromAttached)
    {
        sqlite3* db = collection.handle();
        // As for the notes: the walk reads what decides a row's way in, the rows it writes itself
        // are read whole.
        const QByteArray columns
            = "id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, odid, flags, data";
        const QByteArray walked = fromAttached ? QByteArray("id, nid") : columns;
        PageReader cards(package, ("SELECT " + walked + " FROM cards ORDER BY id LIMIT 50").constData(),
            ("SELECT " + walked + " FROM cards WHERE id > ? ORDER BY id LIMIT 50").constData());
        std::optional<WholeRow> whole;
        if (fromAttached)
            whole.emplace(package, "SELECT " + columns + " FROM cards WHERE id = ?");
        RowBatch inserts(db, "cards",
            "id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, odid, flags, data",
            18, "card insert");
        Statement update = prepare(db, "UPDATE cards SET did = ?, mod = ?, usn = ?, data = ? WHERE id = ?");
        // Every local card read once: the ids a package card must not take and, for the notes the
        // collection already had, their cards. Cards this import writes join both.
        struct LocalCard {
            qint64 id;
            qint64 ord;
        };
        QSet<qint64> takenIds;
        QHash<qint64, QList<LocalCard>> cardsOfNote;
        QSet<qint64> matchedNotes; // local ids of the notes the package updated or skipped
        for (const NoteFate& fate : fates)
            if (fate.fate != Fate::Added)
                matchedNotes.insert(fate.id);
        {
            takenIds.reserve(rowCount(db, "SELECT count(*) FROM main.cards") + rowCount(package, "SELECT count(*) FROM cards"));
            Statement local = prepare(db, "SELECT id, nid, ord FROM main.cards ORDER BY id");
            int rc;
            while ((rc = sqlite3_step(local.get())) == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(local.get(), 0);
                takenIds.insert(id);
                const qint64 nid = sqlite3_column_int64(local.get(), 1);
                if (matchedNotes.contains(nid))
                    cardsOfNote[nid].append({ id, sqlite3_column_int64(local.get(), 2) });
            }
            check(db, rc, "local cards");
        }
        // The same card: the package's id on the same note, else the note's card of that template.
        const auto sameCard = [&](qint64 nid, qint64 packageId, qint64 ord) -> std::optional<qint64> {
            const auto found = cardsOfNote.constFind(nid);
            if (found == cardsOfNote.cend())
                return std::nullopt;
            for (const LocalCard& card : *found)
                if (card.id == packageId)
                    return card.id;
            for (const LocalCard& card : *found)
                if (card.ord == ord)
                    return card.id;
            return std::nullopt;
        };
        const QString before = QStringLiteral("正在导入第");
        const QString after = QStringLiteral("个卡片");
        bool remap = false;
        for (auto it = merge.deckIdMap.cbegin(); it != merge.deckIdMap.cend(); ++it)
            remap = remap || it.key() != it.value();
        const auto deckOf = [&](sqlite3_stmt* row, int column) {
            const qint64 deck = sqlite3_column_int64(row, column);
            return remap ? merge.deckIdMap.value(deck, deck) : deck;
        };
        std::optional<RowRun> run;
        if (fromAttached) {
            const QByteArray did = remap ? "import_deck(did)" : "did";
            const QByteArray odid = remap ? "import_deck(odid)" : "odid";
            run.emplace(db,
                "INSERT OR ROLLBACK INTO main.cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, "
                "reps, lapses, left, odue, odid, flags, data) SELECT id, nid, "
                    + did + ", ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, " + odid
                    + ", flags, data FROM package_db.cards WHERE id BETWEEN ?1 AND ?2",
                "card copy");
        }
        while (cards.nextPage()) {
            while (cards.nextRow()) {
                sqlite3_stmt* row = cards.row();
                ++m_result.cards;
                if (m_progress)
                    say(before + QString::number(m_result.cards) + after);
                const qint64 packageNote = sqlite3_column_int64(row, 1);
                const auto fate = fates.constFind(packageNote);
                const qint64 nid = fate == fates.cend() ? packageNote : fate->id;
                const qint64 packageId = sqlite3_column_int64(row, 0);
                if (run && nid == packageNote && (fate == fates.cend() || fate->fate == Fate::Added)
                    && !takenIds.contains(packageId) && !matchedNotes.contains(nid)) {
                    // New to the collection under its own id, on its note's id as the package has it.
                    takenIds.insert(packageId);
                    run->add(packageId);
                    continue;
                }
                if (run)
                    run->flush();
                if (whole)
                    row = whole->read(packageId);
                if (fate != fates.cend() && fate->fate != Fate::Added) {
                    if (const auto existing = sameCard(nid, sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 3))) {
                        if (fate->fate == Fate::Updated) {
                            // The card may be one this import wrote (a card twice in the package).
                            inserts.flush();
                            sqlite3_bind_int64(update.get(), 1, deckOf(row, 2));
                            sqlite3_bind_value(update.get(), 2, sqlite3_column_value(row, 4));
                            sqlite3_bind_value(update.get(), 3, sqlite3_column_value(row, 5));
                            sqlite3_bind_value(update.get(), 4, sqlite3_column_value(row, 17));
                            sqlite3_bind_int64(update.get(), 5, *existing);
                            runStep(db, update.get(), "card update");
                        }
                        continue;
                    }
                }
                qint64 id = sqlite3_column_int64(row, 0);
                if (takenIds.contains(id)) {
                    // The new id must lie above the cards written so far.
                    inserts.flush();
                    id = collection.newId(QStringLiteral("cards"));
                }
                sqlite3_stmt* insert = inserts.statement();
                const int first = inserts.nextRow();
                for (int c = 0; c < 18; ++c)
                    sqlite3_bind_value(insert, first + c + 1, sqlite3_column_value(row, c));
                if (id != sqlite3_column_int64(row, 0))
                    sqlite3_bind_int64(insert, first + 1, id);
                takenIds.insert(id);
                if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
                    sqlite3_bind_int64(insert, first + 2, nid);
                if (matchedNotes.contains(nid))
                    cardsOfNote[nid].append({ id, sqlite3_column_int64(row, 3) });
                if (remap && sqlite3_column_type(row, 2) == SQLITE_INTEGER)
                    sqlite3_bind_int64(insert, first + 3, deckOf(row, 2));
                if (remap && sqlite3_column_type(row, 15) == SQLITE_INTEGER)
                    sqlite3_bind_int64(insert, first + 16, deckOf(row, 15));
                inserts.rowDone();
            }
        }
        if (run)
            run->flush();
        inserts.flush();
    }

    // The media files under their planned names, each written whole before it gets its name,
    // their names written to the journal first with the commit mark of the run's transaction.
    // Each name placed joins `placed` at once, so a failure part-way takes back what came in.
    // `fileDone` hears of each file handled (counted from 1) and stops the placement by
    // returning false. Says nothing itself: it may run on a thread of its own (MediaThread).
    void placeMedia(const MediaPlan& plan, const std::optional<qint64>& commitMark, QStringList& placed,
        const std::function<bool(int handled)>& fileDone) const
    {
        if (!plan.present)
            return;
        QDir().mkpath(m_options.userFolder);
        MediaPlacement::removeLeftovers(m_options.userFolder);
        QStringList names;
        for (const MediaFile& file : plan.files)
            names.append(file.name);
        if (!names.isEmpty() && !writePlacingJournal(m_options.workFolder, names, commitMark))
            throw std::runtime_error("media journal not written");
        jobsteps::reached("package import: media journal written");
        int count = 0;
        for (const MediaFile& file : plan.files) {
            // An unpacked member is not needed after this: it is moved, not copied. The others
            // are inflated straight into the user folder, a lying one ending the import here.
            const auto outcome = file.source.isEmpty()
                ? MediaPlacement::write(
                    m_options.userFolder, file.name,
                    [&](QIODevice& out) {
                        copyMember(m_package.archive.get(), file.member, out);
                        return true;
                    },
                    m_options.beforeMediaRename)
                : MediaPlacement::move(file.source, m_options.userFolder, file.name, m_options.beforeMediaRename);
            jobsteps::reached("package import: media file placed");
            switch (outcome) {
            case MediaPlacement::Outcome::Placed:
                placed.append(file.name);
                ++m_result.mediaCopied;
                if (file.renamed)
                    ++m_result.mediaRenamed;
                break;
            case MediaPlacement::Outcome::SameContent:
                break;
            case MediaPlacement::Outcome::OtherContent:
            case MediaPlacement::Outcome::Failed:
                applog::e(QStringLiteral("package import: media not copied: %1").arg(file.name));
                ++m_result.mediaFailed;
                break;
            }
            if (!fileDone(++count))
                return;
        }
    }

    // The media placed on a thread of its own while the notes and cards are copied: the two use
    // different files (the archive and the user folder there, the unpacked database and the
    // collection here), and the files still all come in before the commit. The thread touches
    // only the archive, the folders, `placed` and the media counts of the result until finish()
    // has joined it; a failed copy of the rows stops it after the file it is writing, and takes
    // back what it placed as before.
    class MediaThread {
    public:
        MediaThread(const Run& run, const MediaPlan& plan, const std::optional<qint64>& commitMark, QStringList& placed)
            : m_run(run)
            , m_plan(plan)
            , m_commitMark(commitMark)
            , m_placed(placed)
        {
            if (!plan.present)
                return;
            try {
                m_thread = std::thread([this] { work(); });
            } catch (const std::system_error& e) {
                // No thread to be had: the files go in at finish(), on the importer's thread.
                applog::e(QStringLiteral("package import: media placed after the rows: %1").arg(QString::fromUtf8(e.what())));
            }
        }
        ~MediaThread()
        {
            if (!m_thread.joinable())
                return;
            m_stop = true;
            m_thread.join();
        }
        MediaThread(const MediaThread&) = delete;
        MediaThread& operator=(const MediaThread&) = delete;

        // Waits for the last file, telling `fileDone` of each file handled in turn on this
        // thread; throws what the placement threw.
        void finish(const std::function<void(int handled)>& fileDone)
        {
            if (!m_thread.joinable()) {
                m_run.placeMedia(m_plan, m_commitMark, m_placed, [&](int handled) {
                    fileDone(handled);
                    return true;
                });
                return;
            }
            int told = 0;
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_changed.wait(lock, [&] { return m_handled > told || m_done; });
                const int handled = m_handled;
                const bool done = m_done;
                lock.unlock();
                while (told < handled)
                    fileDone(++told);
                if (done)
                    break;
                lock.lock();
            }
            m_thread.join();
            if (m_failure)
                std::rethrow_exception(m_failure);
        }

    private:
        void work()
        {
            try {
                m_run.placeMedia(m_plan, m_commitMark, m_placed, [this](int handled) {
                    {
                        const std::lock_guard lock(m_mutex);
                        m_handled = handled;
                    }
                    m_changed.notify_one();
                    return !m_stop;
                });
            } catch (...) {
                m_failure = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                m_done = true;
            }
            m_changed.notify_one();
        }

        const Run& m_run;
        const MediaPlan& m_plan;
        const std::optional<qint64> m_commitMark;
        QStringList& m_placed;
        std::thread m_thread;
        std::atomic_bool m_stop { false };
        std::mutex m_mutex;
        std::condition_variable m_changed;
        int m_handled = 0;
        bool m_done = false;
        std::exception_ptr m_failure;
    };

    // The files a run placed taken out again, when its notes were not committed.
    void takeBackMedia(const QStringList& placed) const
    {
        for (const QString& name : placed)
            QFile::remove(QDir(m_options.userFolder).filePath(name));
    }

private:
    void countNote(const QString& before, const QString& after)
    {
        ++m_result.notes;
        if (m_progress)
            say(before + QString::number(m_result.notes) + after);
    }

    const Options& m_options;
    const Progress& m_progress;
    Summary& m_result;
    PackageArchive m_package;
    // The media members by name, as the media map names them.
    QHash<QString, ArchiveMember> m_mediaMembers;
};

PackageImporter::Summary PackageImporter::run(const Progress& progress)
{
    Summary result;
    Run steps(m_options, progress, result);
    const QString& work = m_options.workFolder;
    Run::Stage stage = Run::Stage::Merge;
    Run::MediaPlan media;
    QStringList placedMedia;
    bool workFolderOurs = false;
    try {
        prepareWorkFolder(work);
        workFolderOurs = true;
        steps.checkFile();
        const QString databaseMember = steps.unpackPackage();
        auto package = openPackageDatabase(databaseMember);
        const PackageMerge::Members packageMembers = steps.readPackageRow(package.get());
        media = steps.planMedia();

        std::unique_ptr<DbService> collection = steps.openCollection();
        sqlite3* db = collection->handle();

        // Rows whose ids are the package's rowids go in by SQL from the attached package.
        const bool notesByRowId = idIsRowId(package.get(), "notes");
        const bool cardsByRowId = idIsRowId(package.get(), "cards");
        std::optional<AttachedPackage> attached;
        if (notesByRowId || cardsByRowId)
            attached.emplace(db, databaseMember);
        const bool fromAttached = attached && attached->attached();

        Transaction transaction(db);
        std::optional<qint64> commitMark;
        const PackageMerge::Outcome merge = steps.mergeCollectionRow(db, packageMembers, media, commitMark);
        const RowMaps maps { &merge.modelIdMap, &merge.deckIdMap, &media.renames };
        if (fromAttached)
            registerRowMaps(db, &maps);
        // Joined (or stopped and joined) before the transaction ends either way.
        Run::MediaThread placing(steps, media, commitMark, placedMedia);
        stage = Run::Stage::Notes;
        const Run::NoteFates fates
            = steps.copyNotes(package.get(), *collection, merge, media, fromAttached && notesByRowId);
        stage = Run::Stage::Cards;
        steps.copyCards(package.get(), *collection, merge, fates, fromAttached && cardsByRowId);
        // The files before the commit: the notes never come in without their pictures.
        steps.say(QStringLiteral("正在导入媒体～"));
        placing.finish([&](int handled) {
            if (progress)
                steps.say(QStringLiteral("正在处理第 %1 个媒体文件").arg(handled));
        });
        transaction.commit();
        // Committed: the placed files are the notes' now, whatever shows them (a field or a
        // note type's template). A kill before the journal is gone leaves it to the next start,
        // which finds the commit mark in the collection and keeps them.
        jobsteps::reached("package import: committed, journal not removed");
        QFile::remove(QDir(work).filePath(kPlacingJournal));
        jobsteps::reached("package import: committed");
        sqlite3_db_release_memory(db);
        attached.reset();
        package.reset();
        collection.reset();
        result.coverDeckId = merge.coverDeckId;
        result.deckIds = merge.writtenDeckIds;
    } catch (const ImportFailure& failure) {
        result.status = failure.status;
        result.message = failure.message;
        result.detail = QString::fromUtf8(failure.what());
    } catch (const std::exception& e) {
        const ImportFailure failure = Run::failureIn(stage, e);
        result.status = failure.status;
        result.message = failure.message;
        result.detail = QString::fromUtf8(failure.what());
    }
    if (!result.ok()) {
        steps.takeBackMedia(placedMedia);
        return Run::failed(result, workFolderOurs ? work : QString());
    }
    if (media.present)
        steps.say(QStringLiteral("导入成功～"));
    // Nor of an imported one: the unpacked database, the media map and the journal are of no
    // further use.
    removeWorkFolder(work);
    return result;
}

void PackageImporter::clearLeftovers(DbService& db, const QString& userFolder, const QString& workFolder)
{
    const QFileInfo folder(workFolder);
    if (!folder.exists() && !folder.isSymLink())
        return;
    QSet<QString> unshown;
    std::optional<qint64> committedMod;
    if (!folder.isSymLink()) {
        const PlacingJournal journal = readPlacingJournal(workFolder);
        for (const QString& name : journal.names)
            if (isSafeMediaName(name) && QFileInfo::exists(QDir(userFolder).filePath(name)))
                unshown.insert(name);
        committedMod = journal.colMod;
    }
    if (!unshown.isEmpty() && committedMod) {
        // The collection row still has the `mod` of the import's transaction: it committed,
        // and its files stay whatever shows them (a field, a note type's template or CSS).
        try {
            const QList<QVariantMap> col = db.rawQuery("SELECT mod FROM col");
            if (!col.isEmpty() && col.first().value("mod").toLongLong() == *committedMod) {
                applog::i(QStringLiteral("package import leftovers: the import had committed; its media files stay"));
                unshown.clear();
            }
        } catch (const std::exception& e) {
            applog::e(QStringLiteral("package import leftovers: collection row not readable: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
    }
    if (!unshown.isEmpty()) {
        // The note types' templates and CSS first (a file only they name, a font or a logo, is
        // theirs after a commit), then one pass over the notes, a page at a time: after a commit
        // every name is found. A name found only inside a longer one keeps its file: keeping a
        // file is the safe mistake.
        try {
            const QList<QVariantMap> col = db.rawQuery("SELECT models FROM col");
            const QString models = col.isEmpty() ? QString() : col.first().value("models").toString();
            for (auto it = unshown.begin(); it != unshown.end();)
                it = models.contains(*it) ? unshown.erase(it) : std::next(it);
            constexpr int kNotesPerPage = 1000;
            qint64 after = std::numeric_limits<qint64>::min();
            for (;;) {
                const QList<QVariantMap> notes = db.rawQuery(
                    "SELECT id, flds FROM notes WHERE id > ? ORDER BY id LIMIT ?", { after, kNotesPerPage });
                for (const QVariantMap& note : notes)
                    for (const QString& name : MediaReferences::names(note.value("flds").toString()))
                        unshown.remove(name);
                if (notes.size() < kNotesPerPage || unshown.isEmpty())
                    break;
                after = notes.last().value("id").toLongLong();
            }
        } catch (const std::exception& e) {
            // Unreadable now: the files stay, and so does the journal for the next start.
            applog::e(QStringLiteral("package import leftovers: notes not readable: %1").arg(QString::fromUtf8(e.what())));
            return;
        }
        for (const QString& name : unshown)
            QFile::remove(QDir(userFolder).filePath(name));
        applog::i(QStringLiteral("package import leftovers: %1 media files of uncommitted notes removed").arg(unshown.size()));
    }
    removeWorkFolder(workFolder);
    applog::i(QStringLiteral("package import leftovers: the unpacked package of a stopped import was removed"));
}
