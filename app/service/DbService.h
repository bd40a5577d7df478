#pragma once

#include <QString>
#include <memory>

struct sqlite3;

// The one connection to the collection database "collection.anki2".
class DbService
{
public:
    ~DbService();
    DbService(const DbService&) = delete;
    DbService& operator=(const DbService&) = delete;

    // Opens (creating when missing) the collection in the databases folder. Returns null and
    // the reason in *error when the file cannot be opened as a database.
    static std::unique_ptr<DbService> getSingleton(QString* error = nullptr);
    static std::unique_ptr<DbService> open(const QString& path, QString* error = nullptr);
    static QString getUserDatabasePath();

    sqlite3* handle() const { return m_db; }

private:
    explicit DbService(sqlite3* db);
    sqlite3* m_db;
};
