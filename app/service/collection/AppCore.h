#pragma once

#include <QString>
#include <memory>

class DbService;
class Preferences;

// The application object's screen-free half: it owns the collection database and hands out
// the preferences store and the log. The UI's App derives from it and adds the dialogs and
// navigation; services reach the same object through AppCore::instance(). Code in common/
// never uses it: it sits above the utilities, the preferences and the network code.
//
// There is one per process. It is made on the first call of instance(), whoever makes that
// call, by the factory the program installed: the UI library installs App's when it loads,
// so a service that logs before the start-up code asked for App still gets the App.
class AppCore
{
public:
    using Factory = AppCore* (*)();

    virtual ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    static AppCore& instance();
    // Sets what instance() makes (a plain AppCore when none is set). Refused (false, logged)
    // once the object exists: it would not be the one everyone already holds.
    static bool setFactory(Factory factory);

    // Opens the preferences store and the collection database. What killed jobs left behind
    // is finished or removed first (an interrupted restore's pieces, unfinished backup copies,
    // a sync's staged caches and media downloads, the staging registered with leftovers::,
    // the imports' staging once the collection is open), and the data folder is kept private. A
    // database that cannot be opened leaves db unassigned and its reason in dbOpenError();
    // init still completes.
    void init();
    bool isInitialized() const;
    // The system's language ("zh", "en", ...), set at start: a collection init has to make
    // gets its guide notes in it.
    void setLanguageCode(const QString& code) { m_languageCode = code; }

    Preferences& sp();
    bool hasDb() const { return m_db != nullptr; }
    // Throws std::logic_error when the database was never opened; check hasDb() first.
    DbService& db();
    const QString& dbOpenError() const { return m_dbOpenError; }
    // SQLite's primary result code of the failed open (0 when it opened).
    int dbOpenErrorCode() const { return m_dbOpenErrorCode; }

    void i(const QString& message) const;
    void e(const QString& message) const;
    // Shows a short message (logged; on screen once the UI installed its toast sink).
    void toast(const QString& message);
    // Something the user must learn of that core code found (a damaged collection replaced by
    // a new one, a read-only collection): kept until the user closes it (clearNotice), and
    // announced with the event-bus message "collectionNotice" for the screen that shows it.
    void notice(const QString& message);
    const QString& lastNotice() const { return m_notice; }
    void clearNotice();

    // Closes the collection (checkpointed, one file at rest); the program's end calls it.
    void closeDb();

    // Closes everything so that the next init starts afresh (tests).
    virtual void resetForTesting();

    static QString preferencesPath();

protected:
    // Only through instance(): a second object would be a second, empty collection.
    AppCore();

private:
    // What killed jobs left: finished or removed before the collection is opened.
    void clearLeftovers(const QString& collectionPath);

    std::unique_ptr<DbService> m_db;
    QString m_dbOpenError;
    int m_dbOpenErrorCode = 0;
    bool m_closeAtQuit = false;
    QString m_notice;
    QString m_languageCode = QStringLiteral("zh");
};
