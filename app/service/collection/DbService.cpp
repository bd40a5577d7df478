/*
 * Wraps one SQLite connection to a collection file. Statements are prepared once and kept in a
 * cache keyed by their text, arguments are bound to placeholders, and result rows come back as
 * maps keyed by column name. The builder methods (query, insert, update, deleteRows, count)
 * assemble SQL text and end in the same run or queryText path as the raw methods, so all of them
 * share the cache, the binding rules and the DbError reporting. An update hook records which
 * tables a statement touched. After each statement, announceCommitted hands that record to the
 * commit listener once no transaction is open. TransactionScope nests transactions as savepoints,
 * and newId and the guid methods allocate keys from the stored maximum and this connection's own
 * history.
 */
#include "service/collection/DbService.h"

#include "common/Log.h"
#include "common/Translations.h"
#include "common/TimeUtil.h"
#include "service/collection/CollectionFile.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <atomic>
#include <sqlite3.h>

namespace {

// Doubles each embedded double quote and wraps the result in quotes, so a map key such as a"b
// becomes "a""b" and is read as one column name.
QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

const char* conflictClause(DbService::ConflictAlgorithm algorithm)
{
    // Each clause starts with a space so it can be placed straight after "INSERT", giving for
    // example "INSERT OR IGNORE INTO notes".
    switch (algorithm) {
    case DbService::ConflictAlgorithm::None:
        return "";
    case DbService::ConflictAlgorithm::Rollback:
        return " OR ROLLBACK";
    case DbService::ConflictAlgorithm::Abort:
        return " OR ABORT";
    case DbService::ConflictAlgorithm::Fail:
        return " OR FAIL";
    case DbService::ConflictAlgorithm::Ignore:
        return " OR IGNORE";
    case DbService::ConflictAlgorithm::Replace:
        return " OR REPLACE";
    }
    // Reached only for a value outside the listed enumerators, which then gets a plain INSERT.
    return "";
}

// Ids are epoch milliseconds; only these tables take them from the allocator.
const QStringList kIdTables { "notes", "cards", "revlog", "remarks" };

// A statement cache this size holds every statement of a deck-list load of a large tree.
constexpr int kStatementCacheLimit = 256;

} // namespace

DbError::DbError(const QString& message, int code)
    : std::runtime_error(message.toStdString())
    , m_code(code)
{
}

bool DbError::isReadOnly() const
{
    // SQLite extended result codes keep the primary code in the low byte, so an extended read-only
    // code such as 8 | (4 << 8) = 1032 masks to 8, SQLITE_READONLY, and counts as a refused write.
    return (m_code & 0xff) == SQLITE_READONLY;
}

QString DbError::readOnlyText()
{
    return changeLangeString(QStringLiteral("记忆库文件是只读的，无法保存修改"));
}

QString DbError::shownText(const std::exception& error, const QString& fallback)
{
    // An exception that is not a DbError gets the fallback text even if its message concerns a
    // read-only file.
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->isReadOnly() ? readOnlyText() : fallback;
}

DbService::DbService(sqlite3* db, QString path, bool readOnly)
    : m_db(db)
    , m_thread(QThread::currentThread())
    , m_path(std::move(path))
    , m_readOnly(readOnly)
{
    // Installs the update hook and takes this connection's serial before any statement can run.
    watchRowChanges();
}

void DbService::watchRowChanges()
{
    // Runs for every connection this object is given, so each gets a serial of its own.
    static std::atomic<quint64> opened { 0 };
    // The serial is drawn even when no connection is given, so a closed object still differs from
    // every opened one.
    m_openSerial = ++opened;
    if (!m_db)
        return;
    // SQLite calls the hook for each row inserted, updated or deleted, while the statement is
    // still running. It only sets flags in m_uncommitted; the listener hears of them later, in
    // announceCommitted.
    sqlite3_update_hook(
        m_db,
        [](void* self, int, const char*, const char* table, sqlite3_int64) {
            // The object pointer passed as the hook's user data is this DbService, so the flags
            // land on the connection that made the change.
            ChangeSet& changes = static_cast<DbService*>(self)->m_uncommitted;
            if (std::strcmp(table, "col") == 0)
                changes.collectionRow = true;
            else if (std::strcmp(table, "cards") == 0 || std::strcmp(table, "notes") == 0
                || std::strcmp(table, "revlog") == 0 || std::strcmp(table, "remarks") == 0)
                changes.cards = true;
        },
        this);
}

void DbService::announceCommitted()
{
    // The guard stops a recursive announcement when the listener itself runs a statement through
    // run(). Inside a transaction nothing is announced, because the changes may still be rolled
    // back; the COMMIT that ends the outermost transaction announces them instead.
    if (!m_uncommitted.any() || m_announcing || inTransaction())
        return;
    // The set is copied and cleared before the listener runs, so changes made while it runs
    // collect for the next announcement and do not merge into this one.
    const ChangeSet changes = m_uncommitted;
    m_uncommitted = {};
    m_lastCommitted = changes;
    // Counted even without a listener, so commitCount() and lastCommitted() work on connections
    // that have none.
    ++m_commitCount;
    if (!m_commitListener)
        return;
    m_announcing = true;
    try {
        m_commitListener(*this, changes);
    } catch (const std::exception& e) {
        // The change is committed; a listener's failure must not look like the change's.
        applog::e(QStringLiteral("after a commit: %1").arg(QString::fromUtf8(e.what())));
    }
    m_announcing = false;
}

DbService::~DbService()
{
    close();
}

QString DbService::getUserDatabasePath()
{
    return CollectionFile::getUserDatabasePath();
}

ResultOf<std::unique_ptr<DbService>> DbService::getSingleton(const QString& language)
{
    // Each call opens a new connection through open(); nothing is kept between calls.
    return open(getUserDatabasePath(), language);
}

ResultOf<std::unique_ptr<DbService>> DbService::open(const QString& path, const QString& language)
{
    using Opened = ResultOf<std::unique_ptr<DbService>>;
    CollectionFile::Opened opened = CollectionFile::open(path, language);
    // A null connection means CollectionFile could not open or create the file; its reason is
    // passed on as a Storage error.
    if (!opened.db)
        return Opened::error(opened.error, ErrorKind::Storage);
    return Opened::success(std::move(opened.db));
}

ResultOf<std::unique_ptr<DbService>> DbService::creatNwDb(const QString& path)
{
    // Same as open() with the default guide language.
    return open(path);
}

void DbService::attach(sqlite3* db, bool readOnly)
{
    // Finalizes the old connection's cached statements and closes it before taking the new one, so
    // no statement of the old handle outlives it.
    close();
    m_db = db;
    m_thread = QThread::currentThread();
    m_readOnly = readOnly;
    // Flags left from the old connection no longer describe the new one and are dropped. The id
    // history in m_lastIds and the commit count are kept.
    m_uncommitted = {};
    watchRowChanges();
}

int DbService::runSchemaScript(const QString& script)
{
    // The lazy match removes from "--" to the nearest "!!". Since '.' does not match a line break
    // here, such a comment has to close on its own line.
    static const QRegularExpression comment(QStringLiteral("--.*?!!"));
    QString text = script;
    text.remove(comment);
    int failed = 0;
    // Every ';' ends a piece, wherever it stands in the text; each piece goes to executeText
    // without arguments, so sqlite3_exec runs it and nothing is cached.
    for (QString piece : text.split(';')) {
        // Line breaks become spaces so that a statement spread over lines keeps its words apart.
        piece.replace('\r', ' ').replace('\n', ' ');
        if (piece.trimmed().isEmpty())
            continue;
        try {
            executeText(piece); // the program's own schema asset
        } catch (const DbError& e) {
            applog::e(QStringLiteral("schema statement failed: %1").arg(e.message()));
            ++failed;
        }
    }
    return failed;
}

void DbService::close()
{
    if (!m_db)
        return;
    // Statements are finalized first because sqlite3_close_v2 only defers the close while prepared
    // statements still exist.
    clearStatements();
    if (m_walMode && !m_readOnly) {
        // Checkpoints the log into the file and leaves one file in rollback-journal mode, which
        // every reader opens, also from a read-only folder.
        char* message = nullptr;
        if (sqlite3_exec(m_db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &message) != SQLITE_OK)
            applog::e(QStringLiteral("the write-ahead log stays beside the collection: %1")
                                      .arg(QString::fromUtf8(message ? message : "")));
        // sqlite3_free of a null message does nothing, so this also covers a successful switch.
        sqlite3_free(message);
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_walMode = false;
    // A closed connection has no transaction, so the savepoint numbering starts again at zero for
    // the next one.
    m_savepointDepth = 0;
}

void DbService::reConnect()
{
    CollectionFile::reConnect(*this);
}

sqlite3* DbService::connection() const
{
    // Thrown with SQLITE_MISUSE so a use after close reaches callers as an ordinary DbError. The
    // thread check below is active only in debug builds.
    if (!m_db)
        throw DbError(QStringLiteral("the database is not open"), SQLITE_MISUSE);
    Q_ASSERT_X(QThread::currentThread() == m_thread, "DbService", "a connection used on a thread that did not open it");
    return m_db;
}

sqlite3* DbService::handle() const
{
    // Unlike connection(), a closed connection gives nullptr rather than throwing, and the thread
    // is only checked while a connection is open.
    Q_ASSERT_X(!m_db || QThread::currentThread() == m_thread, "DbService",
        "a connection used on a thread that did not open it");
    return m_db;
}

void DbService::fail(const QString& sql, int rc) const
{
    // With an open connection, sqlite3_errmsg gives the detailed text of the last failure; without
    // one only the generic text for the code exists.
    QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if ((rc & 0xff) == SQLITE_READONLY)
        reason = DbError::readOnlyText() + ": " + reason;
    // The SQL is cut to 300 characters so a long statement does not swamp the message. The full
    // code stays in the DbError for isReadOnly().
    throw DbError(QStringLiteral("%1 (code %2) in: %3").arg(reason).arg(rc).arg(sql.left(300)), rc);
}

void DbService::clearStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

sqlite3_stmt* DbService::prepare(const QString& sql)
{
    sqlite3* db = connection();
    // The cache key is the exact SQL text, so two texts that differ only in spacing are prepared
    // and cached separately.
    if (sqlite3_stmt* cached = m_statements.value(sql))
        return cached;
    // At the limit the whole cache is finalized and emptied instead of dropping one entry, and
    // this statement starts the refilled cache.
    if (m_statements.size() >= kStatementCacheLimit)
        clearStatements();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(
        db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK) {
        // Finalizing the null pointer a failed prepare leaves behind is a no-op in SQLite; fail()
        // then throws.
        sqlite3_finalize(statement);
        fail(sql, rc);
    }
    // SQLite reports success with no statement when the text holds only whitespace or comments.
    if (!statement)
        throw DbError(QStringLiteral("no statement in: %1").arg(sql.left(300)));
    // Only trailing semicolons and whitespace may follow the statement. "SELECT 1; " leaves "; ",
    // which trims to nothing and is accepted, while "SELECT 1; SELECT 2" is refused instead of
    // having its second statement silently ignored.
    if (tail && QString::fromUtf8(tail).trimmed().remove(';').trimmed().size() > 0) {
        sqlite3_finalize(statement);
        throw DbError(QStringLiteral("one statement expected in: %1").arg(sql.left(300)));
    }
    m_statements.insert(sql, statement);
    return statement;
}

void DbService::release(sqlite3_stmt* statement)
{
    // sqlite3_reset does not clear bound values, so both calls are needed to return the cached
    // statement to its just-prepared state for the next caller.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void DbService::bind(sqlite3_stmt* statement, const QVariantList& args)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    // A count mismatch is refused up front, because SQLite would otherwise leave extra
    // placeholders NULL or fail only on the first index out of range.
    if (expected != args.size())
        throw DbError(QStringLiteral("%1 arguments given for %2 placeholders in: %3")
                          .arg(args.size())
                          .arg(expected)
                          .arg(QString::fromUtf8(sqlite3_sql(statement)).left(300)),
            SQLITE_RANGE);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& value = args[i];
        // Placeholder indices start at 1 in SQLite, while the argument list starts at 0.
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                // A bool is stored as the integer 0 or 1; SQLite has no boolean type.
                rc = sqlite3_bind_int64(statement, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the
                // local QByteArray is gone when this case ends.
                rc = sqlite3_bind_blob64(
                    statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QVariantList:
            case QMetaType::QVariantMap:
            case QMetaType::QVariantHash:
                // Containers are refused rather than turned into text by the default branch below.
                throw DbError(
                    QStringLiteral("a list or map cannot be bound to a placeholder"), SQLITE_MISMATCH);
            default: {
                // Every other type, QString included, is bound as the UTF-8 of its toString()
                // form.
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                    SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_sql(statement)), rc);
    }
}

QList<QVariantMap> DbService::collect(sqlite3_stmt* statement, bool byTable)
{
    QList<QVariantMap> rows;
    const int columns = sqlite3_column_count(statement);
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
    // The boundary is the index of the first column whose source table differs from column 0's, or
    // has none (an expression). With no split it stays at the column count.
    int boundary = columns;
    if (byTable && columns > 0) {
        const char* first = sqlite3_column_table_name(statement, 0);
        for (int c = 1; c < columns && boundary == columns; ++c) {
            const char* table = sqlite3_column_table_name(statement, c);
            if (!first || !table || std::strcmp(first, table) != 0)
                boundary = c;
        }
    }
    // For SELECT n.id, n.flds, c.id FROM notes n JOIN cards c, columns 0 and 1 come from notes and
    // column 2 from cards, so the boundary is 2, parts is 2, and each result row yields two maps,
    // appended one after the other.
    const int parts = byTable && boundary < columns ? 2 : 1;
    // Columns in key order (within each part), so each row is built by appending (a map of many
    // rows is the biggest cost of a long list).
    QList<int> order(columns);
    std::iota(order.begin(), order.end(), 0);
    const auto byName = [&](int a, int b) { return names[a] < names[b]; };
    // The halves are sorted separately by column name so that each map is filled in ascending key
    // order, where the hinted insert at cend() only appends.
    std::stable_sort(order.begin(), order.begin() + boundary, byName);
    std::stable_sort(order.begin() + boundary, order.end(), byName);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int part = 0; part < parts; ++part) {
            QVariantMap row;
            const qsizetype from = part == 0 ? 0 : boundary;
            const qsizetype to = part == 0 ? boundary : columns;
            for (qsizetype i = from; i < to; ++i) {
                const int c = order[i];
                QVariant value;
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    // Every integer becomes a qint64 whatever its size, so callers can rely on
                    // toLongLong().
                    value = QVariant::fromValue<qint64>(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    value = sqlite3_column_double(statement, c);
                    break;
                case SQLITE_TEXT: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    value = QString::fromUtf8(text, sqlite3_column_bytes(statement, c));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    value = QByteArray(blob, sqlite3_column_bytes(statement, c));
                    break;
                }
                // A NULL column is stored as an invalid QVariant under its name, so the key is
                // present but the value is not valid.
                default:
                    break;
                }
                row.insert(row.cend(), names[c], value);
            }
            rows.append(std::move(row));
        }
    }
    if (rc != SQLITE_DONE) {
        const QString sql = QString::fromUtf8(sqlite3_sql(statement));
        // The statement is reset before fail() throws, since the throw skips the code that would
        // otherwise reset it.
        release(statement);
        fail(sql, rc);
    }
    return rows;
}

std::optional<std::pair<QVariantMap, QVariantMap>> DbService::rawQueryPair(const SqlText& sql, const QVariantList& args)
{
    sqlite3_stmt* statement = prepare(sql.toString());
    const int columns = sqlite3_column_count(statement);
    const char* first = columns > 0 ? sqlite3_column_table_name(statement, 0) : nullptr;
    const char* last = columns > 0 ? sqlite3_column_table_name(statement, columns - 1) : nullptr;
    // Checked before binding: a first and last column from one table, or a column with no source
    // table, cannot be split into two maps.
    if (!first || !last || std::strcmp(first, last) == 0)
        throw DbError(QStringLiteral("not the columns of two tables: %1").arg(sql.toString()));
    QList<QVariantMap> maps;
    try {
        bind(statement, args);
        maps = collect(statement, true);
    } catch (...) {
        release(statement);
        throw;
    }
    release(statement);
    // Every row is collected, but only the first row's pair of maps, maps[0] and maps[1], is
    // returned; fewer than two maps means no row.
    if (maps.size() < 2)
        return std::nullopt;
    return std::make_pair(std::move(maps[0]), std::move(maps[1]));
}

int DbService::run(const QString& sql, const QVariantList& args)
{
    sqlite3_stmt* statement = prepare(sql);
    try {
        bind(statement, args);
        int rc;
        // Any rows a statement yields are stepped past and dropped; only completion matters here.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            fail(sql, rc);
    } catch (...) {
        release(statement);
        throw;
    }
    release(statement);
    // sqlite3_changes is unaffected by the reset above and counts the rows the last INSERT, UPDATE
    // or DELETE changed.
    const int changed = sqlite3_changes(m_db);
    // Runs after the statement has finished, so that outside a transaction a write done in
    // autocommit mode is already on disk when the listener hears of it.
    announceCommitted();
    return changed;
}

QList<QVariantMap> DbService::rawQuery(const SqlText& sql, const QVariantList& args)
{
    return queryText(sql.toString(), args);
}

QList<QVariantMap> DbService::queryText(const QString& sql, const QVariantList& args)
{
    sqlite3_stmt* statement = prepare(sql);
    QList<QVariantMap> rows;
    try {
        bind(statement, args);
        rows = collect(statement);
    } catch (...) {
        release(statement);
        throw;
    }
    release(statement);
    return rows;
}

QList<qint64> DbService::queryIds(const SqlStatement& sql)
{
    const QString text = sql.text().toString();
    sqlite3_stmt* statement = prepare(text);
    QList<qint64> ids;
    try {
        bind(statement, sql.args());
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            ids.append(sqlite3_column_int64(statement, 0));
        if (rc != SQLITE_DONE)
            fail(text, rc);
    } catch (...) {
        release(statement);
        throw;
    }
    release(statement);
    return ids;
}

int DbService::rawUpdate(const SqlText& sql, const QVariantList& args)
{
    return run(sql.toString(), args);
}

int DbService::rawDelete(const SqlText& sql, const QVariantList& args)
{
    return run(sql.toString(), args);
}

void DbService::execute(const SqlText& sql, const QVariantList& args)
{
    executeText(sql.toString(), args);
}

void DbService::executeText(const QString& sql, const QVariantList& args)
{
    // With arguments the text must be one statement and goes through the cached, bound path.
    // Without arguments sqlite3_exec runs any number of statements uncached.
    if (!args.isEmpty()) {
        run(sql, args);
        return;
    }
    sqlite3* db = connection();
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // Built like fail(), but the text comes from exec's own message, which SQLite allocates
        // and this code must free.
        QString reason = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        if ((rc & 0xff) == SQLITE_READONLY)
            reason = DbError::readOnlyText() + ": " + reason;
        throw DbError(QStringLiteral("%1 (code %2) in: %3").arg(reason).arg(rc).arg(sql.left(300)), rc);
    }
    announceCommitted();
}

namespace {

QString joined(const QList<SqlText>& pieces)
{
    QStringList texts;
    for (const SqlText& piece : pieces)
        texts.append(piece.toString());
    return texts.join(", ");
}

} // namespace

QList<QVariantMap> DbService::query(const SqlText& table, const QueryArgs& args)
{
    // Clauses are added in the order SQLite's SELECT grammar requires, each only when given.
    QString sql = args.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += args.columns.isEmpty() ? QStringLiteral("*") : joined(args.columns);
    sql += " FROM " + table.toString();
    if (!args.where.isEmpty())
        sql += " WHERE " + args.where.toString();
    if (!args.groupBy.isEmpty())
        sql += " GROUP BY " + args.groupBy.toString();
    if (!args.having.isEmpty())
        sql += " HAVING " + args.having.toString();
    if (!args.orderBy.isEmpty())
        sql += " ORDER BY " + args.orderBy.toString();
    // The test is whether a limit is present, so a limit of 0 still adds "LIMIT 0" and yields no
    // rows.
    if (args.limit)
        sql += " LIMIT " + QString::number(*args.limit);
    if (args.offset) {
        // SQLite accepts OFFSET only after LIMIT, so an offset alone becomes "LIMIT -1 OFFSET 20",
        // where -1 means no limit.
        if (!args.limit)
            sql += " LIMIT -1";
        sql += " OFFSET " + QString::number(*args.offset);
    }
    return queryText(sql, args.whereArgs);
}

std::optional<QVariantMap> DbService::queryOne(const SqlText& table, const SqlText& where,
    const QVariantList& whereArgs, const QList<SqlText>& columns, bool distinct)
{
    QueryArgs args;
    args.distinct = distinct;
    args.columns = columns;
    args.where = where;
    args.whereArgs = whereArgs;
    // One row is asked for, giving SQL such as "SELECT * FROM notes WHERE guid = ? LIMIT 1 OFFSET
    // 0".
    args.limit = 1;
    args.offset = 0;
    const auto rows = query(table, args);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 DbService::count(const SqlText& table, const SqlText& where, const QVariantList& whereArgs,
    const SqlText& countColumn, bool distinct)
{
    // Both pieces are SqlText already, so the joined expression is as trusted as they are.
    const SqlText column = SqlText::fromTrustedConstant(
        "count(" + (countColumn.isEmpty() ? QStringLiteral("*") : countColumn.toString()) + ") as c");
    // The alias c names the result column that is read back below. With distinct set, DISTINCT
    // goes before count(...), not inside it.
    const auto row = queryOne(table, where, whereArgs, { column }, distinct);
    return row ? row->value("c").toLongLong() : 0;
}

qint64 DbService::insert(const SqlText& table, const QVariantMap& values, ConflictAlgorithm conflictAlgorithm)
{
    QString sql = QStringLiteral("INSERT") + conflictClause(conflictAlgorithm) + " INTO " + table.toString();
    QVariantList args;
    // An empty map inserts one row of column defaults with "DEFAULT VALUES".
    if (values.isEmpty()) {
        sql += " DEFAULT VALUES";
    } else {
        QStringList columns;
        QStringList marks;
        // A QVariantMap iterates in key order, and each key is appended together with its value,
        // so column names, placeholders and arguments stay aligned.
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns.append(quoteIdentifier(it.key()));
            marks.append(QStringLiteral("?"));
            args.append(it.value());
        }
        sql += " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
    // Zero changed rows means a conflict clause such as OR IGNORE skipped the row, so the
    // last-insert rowid, which would belong to an earlier insert, is not returned.
    if (run(sql, args) == 0)
        return 0;
    return sqlite3_last_insert_rowid(m_db);
}

int DbService::update(
    const SqlText& table, const QVariantMap& values, const SqlText& where, const QVariantList& whereArgs)
{
    // A SET clause with nothing in it is not valid SQL, so the call is refused here.
    if (values.isEmpty())
        throw DbError(QStringLiteral("update of %1 without values").arg(table.toString()));
    QStringList sets;
    QVariantList args;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets.append(quoteIdentifier(it.key()) + " = ?");
        args.append(it.value());
    }
    QString sql = "UPDATE " + table.toString() + " SET " + sets.join(", ");
    if (!where.isEmpty())
        sql += " WHERE " + where.toString();
    // SET placeholders come before WHERE placeholders in the text, so the arguments follow that
    // order. Values {due: 5, ivl: 3} with where "id = ?" and [42] give UPDATE ... SET "due" = ?,
    // "ivl" = ? WHERE id = ? and arguments [5, 3, 42].
    return run(sql, args + whereArgs);
}

int DbService::deleteRows(const SqlText& table, const SqlText& where, const QVariantList& whereArgs)
{
    QString sql = "DELETE FROM " + table.toString();
    if (!where.isEmpty())
        sql += " WHERE " + where.toString();
    return run(sql, whereArgs);
}

bool DbService::inTransaction() const
{
    // SQLite leaves autocommit mode for the duration of a BEGIN or an outermost SAVEPOINT.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

DbService::TransactionScope::TransactionScope(DbService& db)
    : m_db(db)
{
    if (db.inTransaction()) {
        // Savepoint names follow nesting depth: the outermost BEGIN raises the depth to 1, so the
        // first nested scope uses brilo_2 and the one inside it brilo_3.
        m_savepoint = QStringLiteral("brilo_%1").arg(db.m_savepointDepth + 1);
        db.executeText("SAVEPOINT " + m_savepoint);
    } else {
        // IMMEDIATE takes the write lock at the start, so a write inside the transaction cannot
        // fail later because another connection took the lock first.
        db.execute("BEGIN IMMEDIATE");
    }
    ++db.m_savepointDepth;
}

void DbService::TransactionScope::commit()
{
    // The outermost scope commits, which ends the transaction and lets announceCommitted report
    // the changes. A nested scope releases its savepoint, and the outer transaction stays open.
    m_db.executeText(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : "RELEASE " + m_savepoint);
    m_done = true;
}

DbService::TransactionScope::~TransactionScope()
{
    // The depth goes down on every exit path, committed or not, so the next scope's savepoint name
    // matches the current nesting.
    --m_db.m_savepointDepth;
    // What the transaction changed is gone with it; a savepoint's changes may be announced
    // with the outer commit, which only means one more re-read.
    if (!m_done && m_savepoint.isEmpty())
        m_db.m_uncommitted = {};
    // A committed scope has nothing to undo. An outer transaction that SQLite has already ended
    // also needs no rollback.
    if (m_done || !m_db.inTransaction())
        return;
    // Some errors end the transaction inside SQLite already; a failing rollback is harmless.
    try {
        if (m_savepoint.isEmpty())
            m_db.execute("ROLLBACK");
        else
            m_db.executeText("ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint);
    } catch (const DbError& e) {
        applog::e(QStringLiteral("rollback failed: %1").arg(e.message()));
    }
}

qint64 DbService::newId(const QString& table, std::optional<qint64> preferred)
{
    qint64 stored = 0;
    if (kIdTables.contains(table)) {
        // The table is one of kIdTables, so the text is made of this file's constants.
        stored = queryText("SELECT max(id) AS m FROM " + table, {}).value(0).value("m").toLongLong();
    } else if (table == QLatin1String("decks")) {
        // A new deck and its options group share the id: it must be free in both objects.
        stored = rawQuery(
            "SELECT max(v) AS m FROM ("
            "SELECT CAST(d.key AS INTEGER) AS v FROM col, json_each(CASE WHEN json_valid(col.decks) "
            "THEN col.decks ELSE '{}' END) AS d "
            "UNION ALL SELECT CAST(json_extract(d.value, '$.id') AS INTEGER) FROM col, "
            "json_each(CASE WHEN json_valid(col.decks) THEN col.decks ELSE '{}' END) AS d "
            "WHERE d.type = 'object' "
            "UNION ALL SELECT CAST(g.key AS INTEGER) FROM col, json_each(CASE WHEN "
            "json_valid(col.dconf) THEN col.dconf ELSE '{}' END) AS g)")
                     .value(0)
                     .value("m")
                     .toLongLong();
    } else {
        throw DbError(QStringLiteral("no id allocation for table %1").arg(table));
    }
    // The result is the largest of the preferred value, one past this connection's last id for the
    // table, and one past the stored maximum. With now 1000, last 1005 and stored 990 it is 1006.
    qint64 id = preferred.value_or(TimeUtil::nowMilliseconds());
    id = std::max({ id, m_lastIds.value(table) + 1, stored + 1 });
    m_lastIds.insert(table, id);
    return id;
}

qint64 DbService::newIds(const QString& table, qint64 count, std::optional<qint64> preferred)
{
    const qint64 first = newId(table, preferred);
    // Reserves the whole block by recording its last id. First 2000 with count 3 records 2002, so
    // the next newId gives at least 2003. A count below 1 reserves just the one id.
    m_lastIds.insert(table, first + std::max<qint64>(count, 1) - 1);
    return first;
}

QString DbService::randomGuid()
{
    static const QString alphabet = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&()*+,-./:;<=>?@[]^_`{|}~");
    auto* random = QRandomGenerator::global();
    QString guid;
    // bounded() picks each index evenly from the alphabet, and ten picks make one guid.
    for (int i = 0; i < 10; ++i)
        guid.append(alphabet.at(random->bounded(int(alphabet.size()))));
    return guid;
}

QString DbService::newGuid()
{
    // A new random guid is drawn until the count of notes using it is zero; each attempt is one
    // query.
    for (;;) {
        const QString guid = randomGuid();
        if (count("notes", "guid = ?", { guid }) == 0)
            return guid;
    }
}

QStringList DbService::newGuids(int count)
{
    // Existing guids are read once into a set. Each accepted guid is added as well, so the batch
    // never repeats one, and a count of 0 or less returns an empty list.
    QSet<QString> taken;
    for (const QVariantMap& row : queryText(QStringLiteral("SELECT guid FROM notes"), {}))
        taken.insert(row.value("guid").toString());
    QStringList guids;
    guids.reserve(count);
    while (guids.size() < count) {
        QString guid = randomGuid();
        if (!taken.contains(guid)) {
            taken.insert(guid);
            guids.append(std::move(guid));
        }
    }
    return guids;
}

ResultOf<bool> DbService::backupTo(const QString& destination)
{
    return CollectionFile::backupTo(*this, destination);
}

QString DbService::moveToBackupsAndRecreate()
{
    return CollectionFile::moveToBackupsAndRecreate(*this);
}
