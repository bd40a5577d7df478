/*
 * Makes, names, marks and prunes copies of the collection. freeName counts up from the current
 * millisecond until neither the name nor its .part exists, and stampOf reads the time back out of
 * a name. startBackup runs its copy through background::run with retries, then marks the copy in
 * the .startup folder and prunes. pruneStartupBackups looks only at files that have a mark, so
 * copies made by hand are left alone.
 */
#include "service/collection/BackupService.h"
#include "service/collection/BackgroundWork.h"

#include "common/JobSteps.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "common/TimeUtil.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

const QString kStartupMarks = QStringLiteral(".startup");

// The time in a backup's name: the part before the first "." (milliseconds; a value below
// 100,000,000,000 is seconds).
std::optional<qint64> stampOf(const QString& fileName)
{
    bool ok = false;
    qint64 value = fileName.section('.', 0, 0).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // A name such as 1700000000.anki2 is below 100,000,000,000, so it is read as seconds and
    // becomes 1700000000000 ms; 1700000000123 is taken as it is. A name with no number before the
    // first dot gives nothing.
    return value < 100000000000LL ? value * 1000 : value;
}

QString freeName(const QString& folder)
{
    qint64 stamp = TimeUtil::nowMilliseconds();
    QString path;
    // With 1000.anki2 already there, the next try is 1001. A .part name counts as taken, so a name
    // whose copy is still being written is not chosen.
    do
        path = QStringLiteral("%1/%2.anki2").arg(folder).arg(stamp++);
    while (QFileInfo::exists(path) || QFileInfo::exists(path + ".part"));
    return path;
}

} // namespace

QString BackupService::newBackupPath(const QString& folder) { return freeName(folder); }

QStringList BackupService::removeUnfinished(const QString& folder)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name :
        dir.entryList({ "*.part", "*.part-journal", "*.part-wal", "*.part-shm" }, QDir::Files | QDir::Hidden)) {
        if (QFile::remove(dir.filePath(name)))
            removed << dir.filePath(name);
    }
    if (!removed.isEmpty())
        applog::i(QStringLiteral("unfinished backup copies removed: %1").arg(removed.join(", ")));
    return removed;
}

QString BackupService::backUpData(DbService& db)
{
    const QString folder = CollectionFile::backupFolder();
    FileService::makePrivateFolder(folder);
    const QString path = freeName(folder);
    if (!db.backupTo(path).ok())
        return QString();
    applog::i(QStringLiteral("backup: %1").arg(path));
    return path;
}

ResultOf<bool> BackupService::copyCollection(
    const QString& source, const QString& destination, const std::atomic_bool* stop, int* failureCode)
{
    CollectionFile::CopyOptions options;
    options.pagesPerStep = kPagesPerStep;
    options.stop = stop;
    // Not logged here: startBackup logs each failed try, and the last one with its count.
    options.logFailure = false;
    options.failureCode = failureCode;
    return CollectionFile::backupFile(source, destination, options);
}

bool BackupService::startBackup(DbService& db, QObject* context, Done done)
{
    return startBackup(db, context, std::move(done), Attempts());
}

bool BackupService::startBackup(DbService& db, QObject* context, Done done, Attempts attempts)
{
    using Made = ResultOf<QString>;
    if (db.isReadOnly()) {
        applog::i("read-only collection: no start-up backup");
        return false;
    }
    const QString folder = CollectionFile::backupFolder();
    const QString source = db.path();
    const QString path = freeName(folder);
    const qint64 now = TimeUtil::nowMilliseconds();
    const Copy copy = attempts.copy ? attempts.copy : Copy(&BackupService::copyCollection);
    const std::vector<int> delays = attempts.retryDelaysMs;

    // Captures only values (paths, the time, the copy function, the delays), never db, so the
    // worker reaches the collection only through the copy's own connection.
    auto work = [=](const std::atomic_bool& stop) -> Made {
        // The log keeps the details; the user is told the reason in the interface's language.
        if (!FileService::makePrivateFolder(folder)) {
            const bool fileInTheWay = QFileInfo(folder).exists() && !QFileInfo(folder).isDir();
            const QString reason = fileInTheWay ? QStringLiteral("%1 is a file, not a folder").arg(folder)
                                                : QStringLiteral("the folder %1 cannot be made").arg(folder);
            applog::e(QStringLiteral("start-up backup not made: %1").arg(reason));
            return Made::error(fileInTheWay ? changeLangeString(QStringLiteral("备份文件夹的位置被一个同名文件占用"))
                                            : changeLangeString(QStringLiteral("备份文件夹无法创建")),
                ErrorKind::Storage);
        }
        // With the default three delays a copy gets at most four tries: a failure at attempt 3
        // meets attempt >= delays.size(). A Storage failure ends the loop at once, on any attempt.
        for (size_t attempt = 0;; ++attempt) {
            int failureCode = 0;
            const ResultOf<bool> copied = copy(source, path, &stop, &failureCode);
            if (copied.ok())
                break;
            // Stopped by the program's end: a Busy failure with an empty message, not a copy
            // failure.
            if (stop.load())
                return Made::error(QString(), ErrorKind::Busy);
            if (attempt >= delays.size() || copied.kind == ErrorKind::Storage) {
                applog::e(QStringLiteral("start-up backup not made (%1 tries): %2").arg(attempt + 1).arg(copied.message));
                return Made::error(CollectionFile::copyFailureReason(failureCode), ErrorKind::Storage);
            }
            applog::i(QStringLiteral("start-up backup failed, tried again in %1 s: %2")
                          .arg(delays[attempt] / 1000.0)
                          .arg(copied.message));
            // Waits in short slices so that the program's end is never held up.
            QDeadlineTimer retryAt(delays[attempt]);
            while (!retryAt.hasExpired() && !stop.load())
                QThread::msleep(std::min<qint64>(50, std::max<qint64>(1, retryAt.remainingTime())));
            if (stop.load())
                return Made::error(QString(), ErrorKind::Busy);
        }
        // Marked only after a complete copy, so pruning never counts a failed or stopped one.
        markStartupBackup(folder, path);
        jobsteps::reached("backup: marked");
        applog::i(QStringLiteral("backup: %1").arg(path));
        pruneStartupBackups(folder, now);
        return Made::success(path);
    };
    background::run<Made>(context, { QStringLiteral("collection backup"), QThread::LowPriority }, work,
        [done](const ResultOf<Made>& finished) {
            // A work that threw made no copy either.
            const Made made = finished.ok() ? finished.data
                                            : Made::error(CollectionFile::copyFailureReason(0), ErrorKind::Storage);
            if (done)
                done(made);
        });
    return true;
}

void BackupService::stopRunning() { background::stopAll(); }

void BackupService::markStartupBackup(const QString& folder, const QString& path)
{
    FileService::makePrivateFolder(folder + "/" + kStartupMarks);
    // Opening for writing creates the empty mark file; it is closed when mark goes out of scope.
    QFile mark(folder + "/" + kStartupMarks + "/" + QFileInfo(path).fileName());
    if (!mark.open(QIODevice::WriteOnly))
        applog::e(QStringLiteral("start-up backup not marked: %1").arg(path));
}

QStringList BackupService::pruneStartupBackups(const QString& folder, qint64 nowMilliseconds)
{
    QDir marks(folder + "/" + kStartupMarks);
    // Newest first.
    std::vector<std::pair<qint64, QString>> copies;
    for (const QString& name : marks.entryList(QDir::Files)) {
        const auto stamp = stampOf(name);
        // A mark whose name has no stamp, or whose copy no longer exists, is dropped, so it cannot
        // take a place among the newest.
        if (!stamp || !QFileInfo(folder + "/" + name).isFile()) {
            marks.remove(name); // deleted by the user, or not ours
            continue;
        }
        copies.emplace_back(*stamp, name);
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMilliseconds).date();
    const QDate firstKeptDay = today.addDays(-(kKeepDays - 1));
    std::set<QDate> daysKept;
    QStringList removed;
    for (size_t i = 0; i < copies.size(); ++i) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(copies[i].first).date();
        // The newest kKeepNewest are kept whatever their day. With 22 copies all made today,
        // copies 0 to 19 stay and 20 and 21 go, because copy 0 already took today's place in
        // daysKept.
        bool keep = int(i) < kKeepNewest;
        // Copies run newest first, so the first copy seen for a day from today back to 29 days
        // before is that day's newest. A copy dated after today gets no day place.
        if (day >= firstKeptDay && day <= today && daysKept.insert(day).second)
            keep = true;
        if (keep)
            continue;
        const QString path = folder + "/" + copies[i].second;
        if (QFile::remove(path)) {
            // The mark goes only with its copy: a copy that could not be removed keeps its mark
            // and is tried again at the next prune.
            marks.remove(copies[i].second);
            removed.append(path);
        } else {
            applog::e(QStringLiteral("old backup not removed: %1").arg(path));
        }
    }
    if (!removed.isEmpty())
        applog::i(QStringLiteral("old start-up backups removed: %1").arg(removed.size()));
    return removed;
}

QString BackupService::newestBackup()
{
    const QString folder = CollectionFile::backupFolder();
    QString newest;
    qint64 newestStamp = -1;
    for (const QFileInfo& file : QDir(folder).entryInfoList({ "*.anki2" }, QDir::Files)) {
        const auto stamp = stampOf(file.fileName());
        // Empty files are skipped. Only top-level .anki2 names count, so .part copies and the
        // marks in .startup are never chosen.
        if (stamp && *stamp > newestStamp && file.size() > 0) {
            newestStamp = *stamp;
            newest = file.filePath();
        }
    }
    return newest;
}
