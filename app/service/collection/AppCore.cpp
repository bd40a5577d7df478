/*
 * Holds the one process-wide application object in a static pointer that the constructor fills.
 * instance() creates the object on first use, through a factory if setFactory came first. init
 * opens the collection once, after clearing what interrupted restores, backups and syncs left
 * behind, then hooks closeDb to application quit. db() is usable only after a successful init.
 * notice and clearNotice keep one message and fire collectionNotice when it changes.
 */
#include "service/collection/AppCore.h"

#include "common/AppPreferences.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/UserToast.h"
#include "common/EventBusUtils.h"
#include "common/Translations.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderThreads.h"
#include "service/files/FileService.h"
#include "service/files/Leftovers.h"
#include "service/import/ImportLeftovers.h"
#include "service/sync/MediaSync.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPullStage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QStandardPaths>
#include <QtDebug>
#include <stdexcept>

namespace {
// Function-local statics exist before any constructor or instance() call needs them.
AppCore*& registered()
{
    static AppCore* instance = nullptr;
    return instance;
}

AppCore::Factory& factory()
{
    static AppCore::Factory made = nullptr;
    return made;
}
}

AppCore::AppCore()
{
    // Any second construction, direct or through the factory, aborts the process.
    if (registered())
        qFatal("a second application object was made; use AppCore::instance()");
    registered() = this;
}

AppCore::~AppCore()
{
    // Cleared only when this object is the registered one, so destroying a stray object leaves the
    // real one registered.
    if (registered() == this)
        registered() = nullptr;
}

AppCore& AppCore::instance()
{
    if (!registered()) {
        // Lives for the whole run; the constructor registers it.
        AppCore* made = factory() ? factory()() : new AppCore;
        Q_ASSERT(registered() == made);
        Q_UNUSED(made);
    }
    return *registered();
}

// Has effect only before the object exists; afterwards the existing object is kept and false is
// returned.
bool AppCore::setFactory(Factory made)
{
    if (registered()) {
        applog::w("the application object exists already; its kind is not changed");
        return false;
    }
    factory() = made;
    return true;
}

QString AppCore::preferencesPath() { return appprefs::path(); }

bool AppCore::isInitialized() const { return appprefs::isOpen(); }

// Once a database is held, later calls only touch the preferences store.
void AppCore::init()
{
    appprefs::store();
    if (!m_db) {
        const QString path = CollectionFile::getUserDatabasePath();
        // Leftovers are cleared before the open, because a missing file would otherwise become a
        // new, empty collection.
        clearLeftovers(path);
        CollectionFile::Opened opened = CollectionFile::openCollection(path, m_languageCode);
        m_db = std::move(opened.db);
        if (m_db) {
            // A read-only open skips the mode change, since those files cannot be written.
            if (!opened.readOnly) {
                // A file SQLite just made, and the log it made beside it, got the usual mode.
                for (const char* suffix : { "", "-wal", "-shm", "-journal" })
                    if (QFileInfo::exists(path + suffix))
                        CollectionFile::keepPrivate(path + suffix);
            }
            CollectionChanges::follow(*m_db);
            ImportLeftovers::clearAtStart(*m_db);
            i(QStringLiteral("cratDb_: %1").arg(m_db->getUserDatabasePath()));
            m_dbOpenError.clear();
            m_dbOpenErrorCode = 0;
            // The note types a new collection holds carry this stamp.
            if (opened.created && !sp().setString("defaultModelVersion", DbService::kDefaultModelVersion))
                e("defaultModelVersion could not be saved");
            if (!opened.setAsideTo.isEmpty())
                notice(CollectionFile::setAsideNotice(opened.setAsideTo, opened.setAsideWasEmpty));
            if (opened.readOnly)
                notice(changeLangeString(QStringLiteral("记忆库文件是只读的，只能查看，修改不会被保存")));
        } else {
            // On failure m_db stays null, so db() throws until a later init succeeds.
            m_dbOpenError = opened.error;
            m_dbOpenErrorCode = opened.errorCode;
            i(QStringLiteral("collection database could not be opened: %1").arg(opened.error));
        }
        // Hooked once, and only if an application object exists when this runs.
        if (QCoreApplication::instance() && !m_closeAtQuit) {
            m_closeAtQuit = true;
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
                // Goes through instance() instead of capturing this, so it reaches whichever
                // object is registered at quit.
                AppCore::instance().closeDb();
            });
        }
    }
}

void AppCore::clearLeftovers(const QString& collectionPath)
{
    FileService::keepDataFolderPrivate();
    // Before anything opens the collection: a killed restore may have left the user's data
    // only in its pieces, and a missing file would otherwise become a new, empty collection.
    const CollectionFile::Recovery recovery = CollectionFile::recoverInterrupted(collectionPath);
    if (!recovery.putInPlace.isEmpty() || !recovery.keptInBackups.isEmpty() || !recovery.removed.isEmpty())
        i(QStringLiteral("interrupted restore finished: in place %1, kept %2, removed %3")
                .arg(recovery.putInPlace, recovery.keptInBackups.join(", "), recovery.removed.join(", ")));
    // Unfinished backups, sync caches, media and pull stages are cleared in turn, each before the
    // collection is opened.
    BackupService::removeUnfinished(CollectionFile::backupFolder());
    // A sync killed with its new caches staged (completed when it had passed its point of no
    // return) or while it moved media files.
    SyncCache::recover(appprefs::store());
    MediaSync::removeLeftovers(FileService::getUserFilePath());
    SyncPullStage::removeLeftovers();
    leftovers::clearRegistered();
}

void AppCore::closeDb()
{
    // A copy still reading would hold the log open; a long read is ended, not waited for.
    ReaderThreads::endAll();
    // Safe to call before init or after a failed open; with no database only the readers are
    // ended.
    if (m_db)
        m_db->close();
}

Preferences& AppCore::sp() { return appprefs::store(); }

DbService& AppCore::db()
{
    // Throwing makes use of a failed or unopened collection fail loudly instead of dereferencing
    // null.
    if (!m_db)
        throw std::logic_error("the collection database is not open");
    return *m_db;
}

void AppCore::i(const QString& message) const { applog::i(message); }

void AppCore::e(const QString& message) const { applog::e(message); }

void AppCore::toast(const QString& message) { usertoast::show(message); }

void AppCore::notice(const QString& message)
{
    // Keeps only the latest message; each call replaces the previous one and fires the event.
    m_notice = message;
    i(QStringLiteral("notice: %1").arg(message));
    EventBusUtils::getInstance()->fire(EventFn(Events::collectionNotice));
}

void AppCore::clearNotice()
{
    // When no notice is held, nothing changes and no event fires.
    if (m_notice.isEmpty())
        return;
    m_notice.clear();
    EventBusUtils::getInstance()->fire(EventFn(Events::collectionNotice));
}

// Drops the database without closeDb and restores the default language code "zh".
void AppCore::resetForTesting()
{
    m_notice.clear();
    m_db.reset();
    CollectionChanges::forget();
    m_languageCode = QStringLiteral("zh");
    appprefs::resetForTesting();
    m_dbOpenError.clear();
    m_dbOpenErrorCode = 0;
}
