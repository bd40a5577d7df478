#include "service/import/PackageImporter.h"

#include "common/MediaName.h"
#include "service/AppCore.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "common/ZipArchive.h"
#include "service/DbService.h"
#include "service/import/PackageMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <memory>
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

// Puts an unpacked member into the user folder under its media name, never replacing a file
// that is there: a hard link and the member's removal when both folders share a file system
// (one step, and a file that appeared meanwhile makes it fail), else a copy into a new file.
bool placeMediaFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0 || out.write(buffer.constData(), got) != got) {
            out.remove();
            return false;
        }
    }
    if (!out.flush()) {
        out.remove();
        return false;
    }
    return true;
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
            check(m_db, sqlite3_bind_value(m_next.get(), 1, m_lastId), "page");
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
        sqlite3_value_free(m_lastId);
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
    sqlite3_value* m_lastId = nullptr;
    int m_pending = -1;
    int m_rowsInPage = 0;
    int m_pages = 0;
};

void runStep(sqlite3* db, sqlite3_stmt* statement, const char* what)
{
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        throw DbError(
            QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errmsg(db))), rc);
}

} // namespace

PackageImporter::PackageImporter(Options options)
    : m_options(std::move(options))
{
}

QString PackageImporter::defaultWorkFolder()
{
    return QDir::tempPath() + QStringLiteral("/import-tmp");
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
    static const QStringList names = globals::appCacheMedialList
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

bool isLinkEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Extracts the top-level members into the folder. Every name is checked first: one unsafe
// member (absolute, "..", backslash, link) refuses the whole archive before anything is written.
void unpack(const QString& file, const QString& folder, const std::function<void(double)>& onMember)
{
    int errorCode = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "not a zip archive: " + reason);
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QList<QPair<zip_uint64_t, QString>> members;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!ZipArchive::isSafeEntryName(name) || isLinkEntry(archive.get(), zip_uint64_t(i)))
            failWith(PackageImporter::Status::BadContent, kBadContent, "unsafe archive member: " + name);
        if (name == u"collection.anki21b" || name == u"meta")
            failWith(
                PackageImporter::Status::BadContent, kBadContent, "package of a newer format (" + name + ")");
        // Package members all lie at the top level; anything in a folder is not one of them.
        if (name.contains(u'/'))
            continue;
        members.append({ zip_uint64_t(i), name });
    }
    const QDir target(folder);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (int i = 0; i < members.size(); ++i) {
        const auto& [index, name] = members[i];
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive.get(), index, 0));
        if (!in)
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                QStringLiteral("cannot open member %1: %2")
                    .arg(name, QString::fromUtf8(zip_strerror(archive.get()))));
        QFile out(target.filePath(name));
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                QStringLiteral("cannot write member %1: %2").arg(name, out.errorString()));
        for (;;) {
            const zip_int64_t got = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
            if (got < 0)
                failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                    QStringLiteral("damaged member %1: %2")
                        .arg(name, QString::fromUtf8(zip_file_strerror(in.get()))));
            if (got == 0)
                break;
            if (out.write(buffer.constData(), got) != got)
                failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed,
                    QStringLiteral("cannot write member %1: %2").arg(name, out.errorString()));
        }
        if (!out.flush())
            failWith(PackageImporter::Status::UnpackFailed, kUnpackFailed, "cannot write member " + name);
        onMember(100.0 * (i + 1) / members.size());
    }
}

} // namespace

PackageImporter::Result PackageImporter::run(const Progress& progress)
{
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    AppCore& core = AppCore::instance();
    Result result;
    const QString& work = m_options.workFolder;
    enum class Stage { Merge, Notes, Cards } stage = Stage::Merge;
    try {
        prepareWorkFolder(work);
        if (!QFileInfo(m_options.filePath).isFile())
            failWith(Status::FileMissing, QStringLiteral("文件不存在~"), "no file at " + m_options.filePath);
        if (!isAcceptedPackagePath(m_options.filePath))
            failWith(Status::NotAPackage, QStringLiteral("请导入apkg文件~"),
                "not a package name: " + m_options.filePath);

        say(QStringLiteral("读取文件"));
        const QString unpacking = changeLangeString(QStringLiteral("解压中"));
        unpack(m_options.filePath, work,
            [&](double percent) { say(unpacking + u' ' + QString::number(percent, 'f', 1) + u'%'); });

        const QDir folder(work);
        QString databaseMember;
        for (const char* name : { "collection.anki21", "collection.anki2" }) {
            if (QFileInfo(folder.filePath(QString::fromLatin1(name))).isFile()) {
                databaseMember = folder.filePath(QString::fromLatin1(name));
                break;
            }
        }
        if (databaseMember.isEmpty())
            failWith(Status::BadContent, kBadContent, "no collection database in the package");

        auto package = openPackageDatabase(databaseMember);
        PackageMerge::Members packageMembers;
        try {
            packageMembers
                = readMembers(package.get(), "SELECT decks, models, dconf FROM col LIMIT 1", nullptr);
        } catch (const DbError& e) {
            failWith(Status::BadContent, kBadContent, "package collection row: " + e.message());
        }

        QString openError;
        std::unique_ptr<DbService> collection = DbService::open(m_options.collectionPath, &openError);
        if (!collection)
            failWith(Status::MergeFailed, QStringLiteral("记忆库合并失败~"),
                "collection not opened: " + openError);
        sqlite3* db = collection->handle();
        // Enough cache that the write lock stays shared with readers for most imports.
        sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);

        Transaction transaction(db);
        qint64 colId = 0;
        const PackageMerge::Members localMembers
            = readMembers(db, "SELECT id, decks, models, dconf FROM col LIMIT 1", &colId);
        const PackageMerge::Outcome merge
            = PackageMerge::merge(localMembers, packageMembers, TimeUtil::nowMilliseconds());
        {
            Statement update
                = prepare(db, "UPDATE col SET mod = ?, decks = ?, models = ?, dconf = ? WHERE id = ?");
            sqlite3_bind_int64(update.get(), 1, TimeUtil::nowMilliseconds());
            const QByteArray texts[] = { OrderedJson::dump(merge.merged.decks).toUtf8(),
                OrderedJson::dump(merge.merged.models).toUtf8(),
                OrderedJson::dump(merge.merged.dconf).toUtf8() };
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(
                    update.get(), i + 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update.get(), 5, colId);
            runStep(db, update.get(), "col update");
        }

        stage = Stage::Notes;
        {
            PageReader notes(package.get(),
                "SELECT id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data FROM notes ORDER BY id "
                "LIMIT 50",
                "SELECT id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data FROM notes WHERE id > ? "
                "ORDER BY id LIMIT 50");
            Statement insert = prepare(db,
                "INSERT OR REPLACE INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const QString before = QStringLiteral("正在导入第");
            const QString after = QStringLiteral("个笔记");
            while (notes.nextPage()) {
                if (notes.pages() == 50 || notes.pages() == 100)
                    sqlite3_db_release_memory(package.get());
                while (notes.nextRow()) {
                    for (int c = 0; c < 11; ++c)
                        sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(notes.row(), c));
                    runStep(db, insert.get(), "note insert");
                    ++result.notes;
                    say(before + QString::number(result.notes) + after);
                }
            }
        }

        stage = Stage::Cards;
        {
            PageReader cards(package.get(),
                "SELECT id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, "
                "odue, "
                "odid, flags, data FROM cards ORDER BY id LIMIT 50",
                "SELECT id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, "
                "odue, "
                "odid, flags, data FROM cards WHERE id > ? ORDER BY id LIMIT 50");
            // A card the collection already has keeps its study progress; the rest follows the package.
            Statement insert = prepare(db,
                "INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, "
                "lapses, "
                "left, odue, odid, flags, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?) "
                "ON CONFLICT (id) DO UPDATE SET nid = excluded.nid, did = excluded.did, ord = excluded.ord, "
                "mod = excluded.mod, usn = excluded.usn, data = excluded.data");
            const QString before = QStringLiteral("正在导入第");
            const QString after = QStringLiteral("个卡片");
            bool remap = false;
            for (auto it = merge.deckIdMap.cbegin(); it != merge.deckIdMap.cend(); ++it)
                remap = remap || it.key() != it.value();
            while (cards.nextPage()) {
                while (cards.nextRow()) {
                    sqlite3_stmt* row = cards.row();
                    for (int c = 0; c < 18; ++c) {
                        if (remap && (c == 2 || c == 15) && sqlite3_column_type(row, c) == SQLITE_INTEGER) {
                            const qint64 deck = sqlite3_column_int64(row, c);
                            sqlite3_bind_int64(insert.get(), c + 1, merge.deckIdMap.value(deck, deck));
                        } else {
                            sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(row, c));
                        }
                    }
                    runStep(db, insert.get(), "card insert");
                    ++result.cards;
                    say(before + QString::number(result.cards) + after);
                }
            }
        }
        transaction.commit();
        sqlite3_db_release_memory(db);
        package.reset();
        collection.reset();
        result.coverDeckId = merge.coverDeckId;
        result.deckIds = merge.writtenDeckIds;
    } catch (const ImportFailure& failure) {
        result.status = failure.status;
        result.message = failure.message;
        result.detail = QString::fromUtf8(failure.what());
    } catch (const std::exception& e) {
        switch (stage) {
        case Stage::Merge:
            result.status = Status::MergeFailed;
            result.message = QStringLiteral("记忆库合并失败~");
            break;
        case Stage::Notes:
            result.status = Status::NotesFailed;
            result.message = QStringLiteral("笔记导入失败~");
            break;
        case Stage::Cards:
            result.status = Status::CardsFailed;
            result.message = QStringLiteral("卡片导入失败~");
            break;
        }
        result.detail = QString::fromUtf8(e.what());
    }
    if (!result.ok()) {
        core.e(QStringLiteral("package import failed: %1").arg(result.detail));
        result.notes = result.cards = 0;
        return result;
    }

    // Media after the commit: a media failure never takes back the notes.
    say(QStringLiteral("正在导入媒体～"));
    QFile mapFile(QDir(work).filePath(QStringLiteral("media")));
    if (!mapFile.exists())
        return result;
    QByteArray mapText;
    if (mapFile.open(QIODevice::ReadOnly))
        mapText = mapFile.readAll();
    else
        result.mediaMapBroken = true;
    if (mapText.trimmed().isEmpty() && !result.mediaMapBroken)
        return result;
    const auto map = OrderedJson::parseObject(QString::fromUtf8(mapText));
    if (!map) {
        core.e(QStringLiteral("package import: media map unreadable"));
        result.mediaMapBroken = true;
        return result;
    }
    const QDir source(work);
    const QDir destination(m_options.userFolder);
    QDir().mkpath(m_options.userFolder);
    const QStringList& reserved = reservedUserFolderNames();
    int count = 0;
    for (const auto& [keyText, value] : map->items()) {
        ++count;
        say(QStringLiteral("正在处理第 %1 个媒体文件").arg(count));
        const QString key = QString::fromStdString(keyText);
        const QString name = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
        if (!isDecimalKey(key) || !isSafeMediaName(name) || reserved.contains(name, Qt::CaseInsensitive)) {
            core.e(QStringLiteral("package import: media entry refused: %1").arg(key));
            ++result.mediaFailed;
            continue;
        }
        const QString from = source.filePath(key);
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = destination.filePath(name);
        const QFileInfo existing(to);
        if (existing.exists() || existing.isSymLink())
            continue;
        if (!placeMediaFile(from, to)) {
            core.e(QStringLiteral("package import: media not copied: %1").arg(name));
            ++result.mediaFailed;
            continue;
        }
        ++result.mediaCopied;
    }
    say(QStringLiteral("导入成功～"));
    return result;
}
