/*
 * Holds the application core: one registered instance, the preferences store, the collection
 * database and logging helpers. The first AppCore constructed becomes the registered one, and
 * instance() creates one when none exists. init opens preferences and the database and records an
 * error text when the database fails; db() throws until it is open.
 */
#include "common/AppCore.h"

#include "common/Preferences.h"
#include "service/DbService.h"

#include <QStandardPaths>
#include <QtDebug>
#include <stdexcept>

namespace {
// A function-local static slot that constructors and destructors both set and clear.
AppCore*& registered()
{
    static AppCore* instance = nullptr;
    return instance;
}
}

AppCore::AppCore()
{
    // A later instance does not replace the one already registered.
    if (!registered())
        registered() = this;
}

AppCore::~AppCore()
{
    // Only the registered instance clears the slot, so destroying any other instance leaves it
    // alone.
    if (registered() == this)
        registered() = nullptr;
}

AppCore& AppCore::instance()
{
    if (!registered())
        registered() = new AppCore; // screen-free programs and tests: lives for the whole run
    return *registered();
}

QString AppCore::preferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/preferences.json";
}

void AppCore::init()
{
    if (!m_sp)
        m_sp = std::make_unique<Preferences>(preferencesPath());
    // A failed open leaves the database empty, so the next init tries again.
    if (!m_db) {
        QString error;
        m_db = DbService::getSingleton(&error);
        if (m_db) {
            i(QStringLiteral("cratDb_: %1").arg(m_db->getUserDatabasePath()));
            m_dbOpenError.clear();
        } else {
            m_dbOpenError = error;
            i(QStringLiteral("collection database could not be opened: %1").arg(error));
        }
    }
}

Preferences& AppCore::sp()
{
    if (!m_sp)
        m_sp = std::make_unique<Preferences>(preferencesPath());
    return *m_sp;
}

DbService& AppCore::db()
{
    if (!m_db)
        throw std::logic_error("the collection database is not open");
    return *m_db;
}

void AppCore::i(const QString& message) const { qInfo().noquote() << "appi:" + message; }

void AppCore::e(const QString& message) const { qCritical().noquote() << message; }

// Here a toast is only a log line with its own prefix.
void AppCore::toast(const QString& message) { qInfo().noquote() << "errrorText:" + message; }

// Keeps only the latest notice, replacing any earlier one.
void AppCore::notice(const QString& message)
{
    m_notice = message;
    toast(message);
}

void AppCore::resetForTesting()
{
    m_notice.clear();
    // Clearing the store and database makes the next init open both again.
    m_db.reset();
    m_sp.reset();
    m_dbOpenError.clear();
}
