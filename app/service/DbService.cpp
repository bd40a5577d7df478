/*
 * Wraps one SQLite connection. open() opens or creates the file read-write and reads its schema,
 * returning null and an error text on failure. The destructor closes the connection. The user's
 * collection is collection.anki2 in the databases folder.
 */
#include "service/DbService.h"

#include "service/FileService.h"

#include <sqlite3.h>

DbService::DbService(sqlite3* db)
    : m_db(db)
{
}

DbService::~DbService() { sqlite3_close_v2(m_db); }

QString DbService::getUserDatabasePath() { return FileService::getDatabasesPath() + "/collection.anki2"; }

std::unique_ptr<DbService> DbService::getSingleton(QString* error) { return open(getUserDatabasePath(), error); }

std::unique_ptr<DbService> DbService::open(const QString& path, QString* error)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite opens lazily: read the schema once so that a file that is no database fails here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                           : QString::fromUtf8(sqlite3_errstr(rc)));
        // sqlite3_open_v2 can return a handle even when it fails; it is closed here, and closing a
        // null handle does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<DbService>(new DbService(db));
}
