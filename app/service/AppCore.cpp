/*
 * Keeps one registered AppCore in a function-local static: the first one constructed claims the
 * slot, and instance() creates one when none exists. init() opens the preferences store and the
 * collection database, keeping any open failure in dbOpenError() instead of throwing. db() throws
 * until that open succeeds, and resetForTesting() drops the database and preferences so that a
 * later init starts again.
 */
#include "service/AppCore.h"

#include "common/AppPreferences.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/UserToast.h"
#include "service/DbService.h"

#include <stdexcept>

namespace {
AppCore*& registered()
{
    static AppCore* instance = nullptr;
    return instance;
}
}

AppCore::AppCore()
{
    // Only the first live AppCore registers; one constructed while another is registered is not
    // what instance() returns.
    if (!registered())
        registered() = this;
}

AppCore::~AppCore()
{
    if (registered() == this)
        registered() = nullptr;
}

AppCore& AppCore::instance()
{
    if (!registered())
        registered() = new AppCore; // screen-free programs and tests: lives for the whole run
    return *registered();
}

QString AppCore::preferencesPath() { return appprefs::path(); }

bool AppCore::isInitialized() const { return appprefs::isOpen(); }

void AppCore::init()
{
    appprefs::store();
    // An open database is kept across repeated init calls, while a failed open is tried again by
    // the next init.
    if (!m_db) {
        QString error;
        m_db = DbService::getSingleton(&error);
        if (m_db) {
            i(QStringLiteral("cratDb_: %1").arg(m_db->getUserDatabasePath()));
            m_dbOpenError.clear();
            // A new collection holds the current built-in note types: stamp their version.
            if (m_db->createdNew() && !sp().setString("defaultModelVersion", DbService::kDefaultModelVersion))
                e("defaultModelVersion could not be saved");
        } else {
            m_dbOpenError = error;
            i(QStringLiteral("collection database could not be opened: %1").arg(error));
        }
    }
}

Preferences& AppCore::sp() { return appprefs::store(); }

DbService& AppCore::db()
{
    if (!m_db)
        throw std::logic_error("the collection database is not open");
    return *m_db;
}

void AppCore::i(const QString& message) const { applog::i(message); }

void AppCore::e(const QString& message) const { applog::e(message); }

void AppCore::toast(const QString& message) { usertoast::show(message); }

void AppCore::notice(const QString& message) { m_notice = message; }

void AppCore::resetForTesting()
{
    m_notice.clear();
    m_db.reset();
    appprefs::resetForTesting();
    m_dbOpenError.clear();
}
