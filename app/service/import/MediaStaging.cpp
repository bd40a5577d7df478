/*
 * Stages an import's media in a locked run folder and moves it into the user folder only together
 * with the cards that show it. The constructor makes a uniquely named run folder under the root
 * and holds a lock file inside it for the object's life. commit picks each staged file's final
 * name, writes a journal of the names it will place, places the files through MediaPlacement and
 * calls the card writer, removing what it placed if any step fails. clearLeftovers takes every run
 * folder whose lock is free and deletes from the user folder the journal-named files that no note
 * written since the journal refers to. step() calls one process-wide observer at each write.
 */
#include "service/import/MediaStaging.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/import/MediaPlacement.h"
#include "service/import/PackageImporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kLockName = QStringLiteral(".lock");
const QString kJournalName = QStringLiteral(".journal");

// A function-local static, so setStepObserver and step share one observer across every run in the
// process.
MediaStaging::StepObserver& observer()
{
    static MediaStaging::StepObserver held;
    return held;
}

// Falls back to the system temp folder when Qt reports no cache location.
QString cacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QDir::tempPath() : cache;
}

// The comparison ignores case, so a name differing from a reserved one only in case is treated as
// reserved too.
bool isReserved(const QString& name)
{
    return PackageImporter::reservedUserFolderNames().contains(name, Qt::CaseInsensitive);
}

// The journal: the names about to be placed, and the least note id the run's notes can have
// (their ids come from the clock at writing), so the check at the next start reads only the
// notes written since, not the whole collection.
struct Journal
{
    QStringList names;
    qint64 notesFrom = 0;
};

// QSaveFile replaces the file only on commit, so a killed run leaves either no journal or a whole
// one, never a cut-short one.
bool writeJournal(const QString& path, const QStringList& names)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The note-id floor is stored as a JSON double; millisecond clock values stay far below 2^53,
    // so readJournal reads back the exact value.
    QJsonObject journal;
    journal.insert(QStringLiteral("names"), QJsonArray::fromStringList(names));
    // A minute of room for a clock set back meanwhile.
    journal.insert(QStringLiteral("notesFrom"), double(TimeUtil::nowMilliseconds() - 60 * 1000));
    file.write(QJsonDocument(journal).toJson(QJsonDocument::Compact));
    return file.commit();
}

// A missing or non-JSON journal gives no names and notesFrom 0, so clearLeftovers takes nothing
// from the user folder and only deletes the run folder; non-string entries are skipped.
Journal readJournal(const QString& path)
{
    Journal journal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return journal;
    const QJsonObject read = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& value : read.value(QStringLiteral("names")).toArray())
        if (value.isString())
            journal.names.append(value.toString());
    journal.notesFrom = qint64(read.value(QStringLiteral("notesFrom")).toDouble());
    return journal;
}

// Whether a note written since `from` shows the file (its name, plain or as HTML writes it).
bool isShown(DbService& db, const QString& name, qint64 from)
{
    // instr is a substring test on the raw fields, so "a.png" also counts as shown by a note
    // holding "aa.png"; a doubt keeps the file. A throw here is caught in clearLeftovers.
    return !db.rawQuery("SELECT 1 FROM notes WHERE id >= ? AND (instr(flds, ?) > 0 OR instr(flds, ?) > 0) LIMIT 1",
                  { from, name, name.toHtmlEscaped() })
                .isEmpty();
}

} // namespace

// On any failure m_folder stays empty, so isValid() is false and the destructor does nothing.
// QTemporaryDir replaces the X's with random characters, giving a fresh "<kind>-" folder per run.
MediaStaging::MediaStaging(const QString& kind, const QString& root)
{
    const QString base = root.isEmpty() ? rootFolder() : root;
    if (!QDir().mkpath(base))
        return;
    QTemporaryDir made(QDir(base).filePath(kind + QStringLiteral("-XXXXXX")));
    if (!made.isValid())
        return;
    // Kept past the QTemporaryDir's lifetime; the destructor removes it instead.
    made.setAutoRemove(false);
    m_folder = made.path();
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(kLockName));
    // No age-based staleness: an existing lock is only taken over when its holder is gone, which
    // is how clearLeftovers tells a killed run from a living one.
    m_lock->setStaleLockTime(0);
    // If even a brand-new folder's lock cannot be taken, the folder is deleted and the object
    // stays invalid.
    if (!m_lock->tryLock(0)) {
        QDir(m_folder).removeRecursively();
        m_folder.clear();
        m_lock.reset();
    }
}

MediaStaging::~MediaStaging()
{
    if (m_folder.isEmpty())
        return;
    // Unlocked first so the lock file is removed along with the folder.
    m_lock->unlock();
    QDir(m_folder).removeRecursively();
}

bool MediaStaging::isValid() const
{
    return !m_folder.isEmpty();
}

QString MediaStaging::folder() const
{
    return m_folder;
}

QString MediaStaging::rootFolder()
{
    return QDir(cacheFolder()).filePath(QStringLiteral("staged-media"));
}

void MediaStaging::setStepObserver(StepObserver held)
{
    observer() = std::move(held);
}

void MediaStaging::step()
{
    // A no-op when no observer is set.
    if (observer())
        observer()();
}

ResultOf<int> MediaStaging::commit(
    const QStringList& stagedNames, const QString& userFolder, bool keepStaged, const WriteCards& write)
{
    // Every failure logs its detail and returns the same storage error to show; the staged files
    // stay in the run folder until the destructor.
    const auto failed = [](const QString& log) {
        applog::e(QStringLiteral("media placement: %1").arg(log));
        return ResultOf<int>::error(changeLangeString("保存失败"), ErrorKind::Storage);
    };
    if (!isValid())
        return failed(QStringLiteral("no run folder"));
    const QDir staged(m_folder);
    const QDir target(userFolder);
    if (!QDir().mkpath(userFolder))
        return failed(QStringLiteral("no user folder"));

    // The names first: a file that is there with the same bytes is used as it is.
    QStringList finalNames;
    QStringList toPlace; // the names this run puts into the user folder
    QList<int> placeIndexes; // and the places of their staged files
    for (int i = 0; i < stagedNames.size(); ++i) {
        const QString& name = stagedNames.at(i);
        const QString source = staged.filePath(name);
        // Checked before any path in the user folder is built; a bad name fails the whole commit
        // before anything is written.
        if (!MediaName::isSafe(name) || !QFileInfo(source).isFile())
            return failed(QStringLiteral("staged file %1 missing").arg(i));
        // A reserved name never goes out as itself: it starts at its hash name.
        QString chosen = isReserved(name) ? MediaPlacement::alternativeName(name, source) : name;
        bool reuse = false;
        // Two tries: the chosen name, then the hash name. Example: "a.png" there with other bytes
        // gives "a_<hash>.png"; if that is there with the same bytes it is reused, with other
        // bytes the check below fails. A dangling link counts as taken.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QFileInfo there(target.filePath(chosen));
            if (!there.exists() && !there.isSymLink())
                break;
            if (MediaPlacement::sameContent(source, there.filePath())) {
                reuse = true;
                break;
            }
            chosen = MediaPlacement::alternativeName(name, source);
        }
        // toPlace catches two staged files of this commit that end up with one name, which the
        // folder check alone misses since nothing is placed yet.
        if (!reuse && (toPlace.contains(chosen) || QFileInfo::exists(target.filePath(chosen))))
            return failed(QStringLiteral("no free name for staged file %1").arg(i));
        if (!reuse) {
            toPlace.append(chosen);
            placeIndexes.append(i);
        }
        // One entry per staged name in order, reused or placed, which is what write receives.
        finalNames.append(chosen);
    }

    // What is about to be placed is known before the first file is there.
    const QString journal = staged.filePath(kJournalName);
    // No journal when nothing is to be placed. Written before the first placement, so a kill at
    // any later point leaves a journal for clearLeftovers.
    if (!toPlace.isEmpty() && !writeJournal(journal, toPlace))
        return failed(QStringLiteral("journal not written"));
    step();

    QStringList placed;
    // Removes only files this call placed, never reused ones, then the journal; the staged files
    // remain for the destructor.
    const auto rollBack = [&] {
        for (const QString& name : placed)
            QFile::remove(target.filePath(name));
        QFile::remove(journal);
    };
    for (int k = 0; k < toPlace.size(); ++k) {
        const QString source = staged.filePath(stagedNames.at(placeIndexes.at(k)));
        // Copying leaves the staged files for another commit; moving avoids rewriting their bytes.
        // step() fires just before each rename.
        const MediaPlacement::Outcome outcome = keepStaged
            ? MediaPlacement::place(source, userFolder, toPlace.at(k), [](const QString&) { step(); })
            : MediaPlacement::move(source, userFolder, toPlace.at(k), [](const QString&) { step(); });
        // SameContent means a file with the same bytes appeared under the name after the check
        // above; it is used but not counted as placed, so rollBack leaves it.
        if (outcome == MediaPlacement::Outcome::Placed) {
            placed.append(toPlace.at(k));
        } else if (outcome != MediaPlacement::Outcome::SameContent) {
            rollBack();
            return failed(QStringLiteral("staged file %1 not placed").arg(placeIndexes.at(k)));
        }
        step();
    }

    // On failure write's own result, with its text to show, is returned after the placed files are
    // removed.
    const ResultOf<int> written = write(finalNames);
    if (!written.ok()) {
        rollBack();
        return written;
    }
    step();
    // Removed only after the cards are written: a kill before this leaves the journal, and
    // clearLeftovers then keeps each file a written card shows.
    QFile::remove(journal);
    return written;
}

void MediaStaging::clearLeftovers(DbService& db, const QString& userFolder, const QString& root)
{
    const QDir base(root.isEmpty() ? rootFolder() : root);
    const QStringList runs = base.exists() ? base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden) : QStringList();
    for (const QString& run : runs) {
        const QDir folder(base.filePath(run));
        QLockFile lock(folder.filePath(kLockName));
        lock.setStaleLockTime(0);
        // A held lock belongs to a living run, which is skipped whole.
        if (!lock.tryLock(0))
            continue; // a living run's
        bool keep = false;
        const Journal journal = readJournal(folder.filePath(kJournalName));
        for (const QString& name : journal.names) {
            if (!MediaName::isSafe(name))
                continue;
            const QString path = QDir(userFolder).filePath(name);
            if (!QFileInfo::exists(path))
                continue;
            try {
                // Only notes with ids from notesFrom on are searched, so the query does not scan
                // notes older than the run.
                if (!isShown(db, name, journal.notesFrom))
                    QFile::remove(path);
            } catch (const std::exception& e) {
                // Unreadable now: the files stay, and so does the journal for the next start.
                applog::e(QStringLiteral("staged media: notes not readable: %1").arg(QString::fromUtf8(e.what())));
                // The run folder and its journal stay so the next start tries again; the remaining
                // names are not looked at.
                keep = true;
                break;
            }
        }
        // Released first so the lock file goes with the folder.
        lock.unlock();
        if (!keep) {
            QDir(folder.path()).removeRecursively();
            applog::i(QStringLiteral("staged media: the leftovers of a stopped import were removed"));
        }
    }
    // Then temporary files of cut-short placements in the user folder, and older unpack folders in
    // the cache.
    MediaPlacement::removeLeftovers(userFolder);
    const QDir cache(cacheFolder());
    for (const QString& old : cache.entryList({ QStringLiteral("image-import-*") }, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(cache.filePath(old)).removeRecursively();
}
