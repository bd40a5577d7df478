#pragma once

#include <QString>
#include <memory>

class DbService;
class Preferences;

// The application object's screen-free half: it owns the collection database and hands out
// the preferences store and the log. The UI's App derives from it and adds the dialogs and
// navigation; services reach the same object through AppCore::instance(). Code in common/
// never uses it: it sits above the utilities, the preferences and the network code.
class AppCore
{
public:
    AppCore();
    virtual ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    static AppCore& instance();

    // Opens the preferences store and the collection database. A database that cannot be
    // opened leaves db unassigned and its reason in dbOpenError(); init still completes.
    void init();
    bool isInitialized() const;

    Preferences& sp();
    bool hasDb() const { return m_db != nullptr; }
    // Throws std::logic_error when the database was never opened; check hasDb() first.
    DbService& db();
    const QString& dbOpenError() const { return m_dbOpenError; }

    void i(const QString& message) const;
    void e(const QString& message) const;
    // Shows a short message (logged; on screen once the UI installed its toast sink).
    void toast(const QString& message);
    // Something the user must learn of that core code found (a damaged collection replaced by
    // a new one): kept for the screen that shows notices (the home list).
    void notice(const QString& message);
    const QString& lastNotice() const { return m_notice; }

    // Closes everything so that the next init starts afresh (tests).
    void resetForTesting();

    static QString preferencesPath();

private:
    std::unique_ptr<DbService> m_db;
    QString m_dbOpenError;
    QString m_notice;
};
