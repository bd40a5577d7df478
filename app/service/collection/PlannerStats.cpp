#include "service/collection/PlannerStats.h"

#include "common/Log.h"
#include "service/collection/BackgroundWork.h"

#include <QObject>
#include <optional>
#include <sqlite3.h>

namespace {

std::optional<qint64> countOf(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<qint64> count;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// The row count the statistics were taken at: the first number of any of the table's rows.
std::optional<qint64> analysedRows(sqlite3* handle, const char* table)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<qint64> rows;
    if (sqlite3_prepare_v2(handle, "SELECT stat FROM sqlite_stat1 WHERE tbl = ? LIMIT 1", -1, &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* stat = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            bool ok = false;
            const qint64 n = QString::fromUtf8(stat ? stat : "").section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
            if (ok)
                rows = n;
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

bool farApart(qint64 analysed, qint64 now)
{
    const qint64 low = std::min(analysed, now), high = std::max(analysed, now);
    return high >= PlannerStats::kFewRows && high > 2 * low;
}

} // namespace

bool PlannerStats::areStale(sqlite3* handle)
{
    const bool haveStats
        = countOf(handle, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'").value_or(0) > 0;
    for (const auto& [table, count] : { std::pair { "cards", "SELECT count(*) FROM cards" },
             std::pair { "notes", "SELECT count(*) FROM notes" }, std::pair { "revlog", "SELECT count(*) FROM revlog" } }) {
        const std::optional<qint64> now = countOf(handle, count);
        if (!now)
            return false; // not a collection this check knows: leave it alone
        const std::optional<qint64> analysed = haveStats ? analysedRows(handle, table) : std::nullopt;
        // Small tables are planned well enough without statistics.
        if (analysed ? farApart(*analysed, *now) : *now >= kFewRows)
            return true;
    }
    return false;
}

bool PlannerStats::refreshIfStale(sqlite3* handle)
{
    if (!areStale(handle))
        return false;
    const QByteArray sql = QByteArray("PRAGMA analysis_limit = ") + QByteArray::number(kSampleRows) + "; ANALYZE;";
    char* message = nullptr;
    if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        applog::e(QStringLiteral("planner statistics: %1").arg(QString::fromUtf8(message ? message : "failed")));
        sqlite3_free(message);
        return false;
    }
    return true;
}

void PlannerStats::reload(sqlite3* handle)
{
    // Analysing only the schema table makes the connection read every table's statistics again.
    char* message = nullptr;
    if (sqlite3_exec(handle, "ANALYZE sqlite_schema", nullptr, nullptr, &message) != SQLITE_OK) {
        applog::e(QStringLiteral("planner statistics reload: %1").arg(QString::fromUtf8(message ? message : "failed")));
        sqlite3_free(message);
    }
}

void PlannerStats::refreshInBackground(const QString& databasePath, QObject* context, std::function<void()> analysed)
{
    // A connection that may write: the statistics are stored in the file.
    background::run<bool>(
        context, { QStringLiteral("planner statistics") },
        [databasePath](const std::atomic_bool& stop) {
            bool wrote = false;
            sqlite3* handle = nullptr;
            if (sqlite3_open_v2(databasePath.toUtf8().constData(), &handle,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                == SQLITE_OK) {
                // The program's connection may be writing: wait for it rather than fail.
                sqlite3_busy_timeout(handle, 5000);
                // Closing the collection ends the analysis (rolled back) rather than wait for it.
                CollectionFile::stopOn(handle, &stop);
                wrote = refreshIfStale(handle);
            } else {
                applog::e(QStringLiteral("planner statistics: %1").arg(QString::fromUtf8(sqlite3_errmsg(handle))));
            }
            sqlite3_close_v2(handle);
            return wrote;
        },
        [analysed = std::move(analysed)](const ResultOf<bool>& wrote) {
            // A refresh that threw is in the log (work the program started by itself).
            if (wrote.ok() && wrote.data && analysed)
                analysed();
        });
}
