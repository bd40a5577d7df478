#pragma once

#include "common/ChangeSet.h"
#include "common/Result.h"
#include "service/collection/SqlStatement.h"
#include "service/collection/SqlText.h"
#include "service/collection/StudyDay.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>
#include <type_traits>

class QThread;

struct sqlite3;
struct sqlite3_stmt;

// A failure of the SQLite client (bad SQL, a constraint, a closed connection), carried to the
// caller unchanged.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 1);
    int code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }
    // A write refused because the collection is open read-only.
    bool isReadOnly() const;

    // What a screen shows when a change was refused because the collection is read-only.
    static QString readOnlyText();
    // The text to show for a failed change: readOnlyText() for a refused write, else `fallback`.
    static QString shownText(const std::exception& error, const QString& fallback);

private:
    int m_code;
};

// The named options of DbService::query.
struct DbQueryArgs {
    bool distinct = false;
    QList<SqlText> columns; // empty: "*"
    SqlText where;
    QVariantList whereArgs;
    SqlText groupBy;
    SqlText having;
    SqlText orderBy;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
};

// The one connection to the collection database "collection.anki2": the SQLite wrapper with
// the query, transaction and id operations. Opening, creating, repairing and backing up the
// file are CollectionFile's; the static and file operations here forward to it.
// Synchronous and bound to the thread that uses it; a worker opens its own connection.
// Every value that comes from outside is bound to a "?" placeholder, never written into the
// SQL text. Rows are string-keyed maps: integer columns give qint64, reals double, texts
// QString, blobs QByteArray and NULL an invalid QVariant.
class DbService {
public:
    // The schema version stored in the file (SQLite user_version).
    static constexpr int kSchemaVersion = 8;
    // Stamp of the built-in note types that a new collection holds.
    static inline const QString kDefaultModelVersion = QStringLiteral("2025032908");

    enum class ConflictAlgorithm { None, Rollback, Abort, Fail, Ignore, Replace };

    using QueryArgs = DbQueryArgs;

    ~DbService();
    DbService(const DbService&) = delete;
    DbService& operator=(const DbService&) = delete;

    // Opens (creating when missing) the collection in the databases folder. A failure (kind
    // Storage) carries the reason when the file cannot be opened or a new collection not be
    // made; on success the data is the connection. A new collection's guide notes are written in
    // `language` ("zh" or another).
    static ResultOf<std::unique_ptr<DbService>> getSingleton(const QString& language = QStringLiteral("zh"));
    // Opens any collection file the same way; a new file gets the default collection.
    static ResultOf<std::unique_ptr<DbService>> open(
        const QString& path, const QString& language = QStringLiteral("zh"));
    // A second collection file (deck publishing); the caller owns the connection.
    static ResultOf<std::unique_ptr<DbService>> creatNwDb(const QString& path);
    static QString getUserDatabasePath();

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    // Opened read-only (the file or its folder is not writable): every write fails with a
    // DbError whose isReadOnly() is true.
    bool isReadOnly() const { return m_readOnly; }
    // Closes the connection; a collection kept in write-ahead-log mode is checkpointed and
    // turned back into one file first.
    void close();
    // Closes and opens the same file again, creating a new collection when the file is
    // gone. Throws DbError when it cannot be opened.
    void reConnect();
    // The language of the guide notes when this connection has to make a new collection.
    const QString& guideLanguage() const { return m_guideLanguage; }
    void setGuideLanguage(const QString& language) { m_guideLanguage = language; }
    // The day the collection's scheduling counts in; the deck-list load sets it.
    StudyDay& studyDay() { return m_studyDay; }
    const StudyDay& studyDay() const { return m_studyDay; }

    // Table, where, order and column arguments are SqlText: literals of the code, never data.
    QList<QVariantMap> query(const SqlText& table, const QueryArgs& args = {});
    std::optional<QVariantMap> queryOne(const SqlText& table, const SqlText& where,
        const QVariantList& whereArgs = {}, const QList<SqlText>& columns = {}, bool distinct = false);
    qint64 count(const SqlText& table, const SqlText& where = {}, const QVariantList& whereArgs = {},
        const SqlText& countColumn = {}, bool distinct = false);
    // Returns the new row id; 0 when the conflict policy skipped the row.
    qint64 insert(const SqlText& table, const QVariantMap& values,
        ConflictAlgorithm conflictAlgorithm = ConflictAlgorithm::None);
    // Without where every row of the table is changed / deleted. Return the rows affected.
    int update(const SqlText& table, const QVariantMap& values, const SqlText& where = {},
        const QVariantList& whereArgs = {});
    int deleteRows(const SqlText& table, const SqlText& where = {}, const QVariantList& whereArgs = {});

    // Whole statements: a literal of the code, or a `SqlStatement` put together from literals.
    QList<QVariantMap> rawQuery(const SqlText& sql, const QVariantList& args = {});
    int rawUpdate(const SqlText& sql, const QVariantList& args = {});
    int rawDelete(const SqlText& sql, const QVariantList& args = {});
    // Without arguments the text may hold several statements.
    void execute(const SqlText& sql, const QVariantList& args = {});
    QList<QVariantMap> rawQuery(const SqlStatement& sql) { return rawQuery(sql.text(), sql.args()); }
    int rawUpdate(const SqlStatement& sql) { return rawUpdate(sql.text(), sql.args()); }
    int rawDelete(const SqlStatement& sql) { return rawDelete(sql.text(), sql.args()); }
    void execute(const SqlStatement& sql) { execute(sql.text(), sql.args()); }
    // The first row of a statement that sets two tables' rows side by side (a join): the columns
    // of the first column's table as one map and the others as another, each built as
    // rawQuery() builds its maps; nothing without a row.
    std::optional<std::pair<QVariantMap, QVariantMap>> rawQueryPair(const SqlText& sql, const QVariantList& args);
    // The first column of every row as an integer: a long id list without a map per row.
    QList<qint64> queryIds(const SqlStatement& sql);

    // Runs the action in one transaction (a savepoint when one is already open): commits when
    // it returns, rolls back and rethrows when it throws.
    template <typename F> auto transaction(F&& action) -> std::invoke_result_t<F, DbService&>
    {
        using R = std::invoke_result_t<F, DbService&>;
        TransactionScope scope(*this);
        if constexpr (std::is_void_v<R>) {
            action(*this);
            scope.commit();
        } else {
            R value = action(*this);
            scope.commit();
            return value;
        }
    }
    bool inTransaction() const;

    // A new id for a note, card, review-log row or deck ("notes", "cards", "revlog",
    // "decks"): at least `preferred` (default: now in epoch milliseconds), above every id of
    // that table handed out by this connection and above the largest id already stored.
    qint64 newId(const QString& table, std::optional<qint64> preferred = std::nullopt);
    // The first of `count` consecutive new ids (count >= 1), by the same rule as newId: for
    // writing many rows with one look at the table instead of one per row.
    qint64 newIds(const QString& table, qint64 count, std::optional<qint64> preferred = std::nullopt);
    // A note guid that no note of the collection has.
    QString newGuid();
    // Ten random characters of the guid alphabet, not checked against the collection.
    static QString randomGuid();
    // `count` different note guids that no note of the collection has, for writing many notes:
    // the guids there are are read once instead of looked up for each new one.
    QStringList newGuids(int count);

    // CollectionFile::backupTo of this connection: a failure (kind Storage) carries the reason.
    ResultOf<bool> backupTo(const QString& destination);
    // CollectionFile::moveToBackupsAndRecreate of this connection.
    QString moveToBackupsAndRecreate();

    // The schema script runner of a new collection: "-- ... !!" comments are dropped, the rest
    // is cut at ";", line breaks removed and each non-empty piece executed; a failing piece is
    // logged and skipped. Returns the number of pieces that failed.
    int runSchemaScript(const QString& script);

    // The raw connection (nullptr when closed), for SQLite's own calls; like every statement,
    // only on the thread that opened it (checked in debug builds).
    sqlite3* handle() const;

    // Hears every commit that changed the collection row or card, note, review-log or remark
    // rows: the outermost transaction's commit, or a write made outside a transaction. It runs
    // after the commit, may read but not write, and must not throw. One listener per connection.
    using CommitListener = std::function<void(DbService& db, const ChangeSet& changes)>;
    void setCommitListener(CommitListener listener) { m_commitListener = std::move(listener); }
    // How many commits that changed something this connection has made, and what the last of
    // them changed: an operation compares the count before and after to learn what it changed.
    quint64 commitCount() const { return m_commitCount; }
    const ChangeSet& lastCommitted() const { return m_lastCommitted; }
    // Different for every connection opened in the process (this one's first, and each it is
    // given again after a close): counts kept per connection start again under a new one.
    quint64 openSerial() const { return m_openSerial; }

private:
    friend class CollectionFile;

    class TransactionScope {
    public:
        explicit TransactionScope(DbService& db);
        ~TransactionScope();
        void commit();

    private:
        DbService& m_db;
        QString m_savepoint; // empty: the outermost transaction
        bool m_done = false;
    };

    DbService(sqlite3* db, QString path, bool readOnly);
    // Takes a newly opened connection of the same file (after close).
    void attach(sqlite3* db, bool readOnly);

    sqlite3* connection() const;
    sqlite3_stmt* prepare(const QString& sql);
    // The text behind the public entry points; only this class's own statements come here directly.
    QList<QVariantMap> queryText(const QString& sql, const QVariantList& args);
    void executeText(const QString& sql, const QVariantList& args = {});
    void release(sqlite3_stmt* statement);
    void bind(sqlite3_stmt* statement, const QVariantList& args);
    // Each row as one map, or (`byTable`) as the maps of the first column's table's columns
    // and of the columns after them.
    QList<QVariantMap> collect(sqlite3_stmt* statement, bool byTable = false);
    int run(const QString& sql, const QVariantList& args);
    [[noreturn]] void fail(const QString& sql, int rc) const;
    void clearStatements();
    void watchRowChanges();
    // After a statement: outside a transaction, whatever the last commit changed is announced.
    void announceCommitted();

    sqlite3* m_db;
    // The thread that opened the connection, the only one that may use it (checked in debug
    // builds): a worker reads through a connection of its own.
    QThread* m_thread = nullptr;
    QString m_path;
    bool m_readOnly = false;
    bool m_walMode = false; // write-ahead log while open, turned back into one file on close
    QHash<QString, sqlite3_stmt*> m_statements;
    int m_savepointDepth = 0;
    QHash<QString, qint64> m_lastIds; // per table: ids only need to differ within a table
    CommitListener m_commitListener;
    ChangeSet m_uncommitted; // what the open transaction has changed so far
    ChangeSet m_lastCommitted;
    quint64 m_commitCount = 0;
    quint64 m_openSerial = 0;
    bool m_announcing = false;
    QString m_guideLanguage = QStringLiteral("zh");
    StudyDay m_studyDay;
};
