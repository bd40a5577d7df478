/*
 * Keeps a pull's rows on disk in a temporary folder of its own under the documents path, one file
 * of JSON lines per table. create makes the folder and keeps it after the QTemporaryDir goes out
 * of scope, so the stage object owns it and its destructor removes it, while removeLeftovers
 * clears whatever earlier runs left under the root. append writes checked rows one line each and
 * counts them only after a flush, also tracking each table's highest leading id. forEach later
 * reads the lines back in the same order, decodes them through SyncTables and checks the number
 * read against append's count.
 */
#include "service/sync/SyncPullStage.h"

#include "service/collection/DbService.h"
#include "service/files/DiskRoom.h"
#include "service/files/FileService.h"
#include "service/sync/SyncTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

std::shared_ptr<SyncPullStage> SyncPullStage::create(QString* error)
{
    const QString root = stagingRoot();
    if (!QDir().mkpath(root)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(root);
        return nullptr;
    }
    // QTemporaryDir replaces the XXXXXX tail with a unique suffix, so two stages never share a
    // folder.
    QTemporaryDir folder(root + "/pull-XXXXXX");
    if (!folder.isValid()) {
        if (error)
            *error = folder.errorString();
        return nullptr;
    }
    // Without this the folder would be deleted when `folder` goes out of scope at the return; from
    // here on only the stage's destructor removes it.
    folder.setAutoRemove(false);
    return std::shared_ptr<SyncPullStage>(new SyncPullStage(folder.path()));
}

SyncPullStage::SyncPullStage(QString folder)
    : m_folder(std::move(folder))
{
}

SyncPullStage::~SyncPullStage()
{
    QDir(m_folder).removeRecursively();
}

bool SyncPullStage::noRoomLeft()
{
    // Less than a few pages' worth of rows: nothing a pull writes would fit.
    constexpr qint64 kLeastRoom = 1 << 20;
    const std::optional<qint64> room = DiskRoom::available(stagingRoot());
    // An amount that cannot be measured (nullopt) counts as room left, so only a measured
    // shortfall reports a full disk.
    return room && *room < kLeastRoom;
}

QString SyncPullStage::stagingRoot()
{
    return FileService::getDocumentsPath() + "/syncPull";
}

void SyncPullStage::removeLeftovers()
{
    QDir root(stagingRoot());
    if (!root.exists())
        return;
    // Every entry under the root is removed, live stages included, so this has to run before any
    // stage of the current run is made.
    for (const QString& name : root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = root.filePath(name);
        // A symbolic link is deleted as a link rather than followed, so removeRecursively never
        // walks outside the root.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

QString SyncPullStage::fileOf(const QString& table) const
{
    return m_folder + "/" + table + ".jsonl";
}

bool SyncPullStage::append(const QString& table, const QList<const OJson*>& rows, QString* error)
{
    if (rows.isEmpty())
        return true;
    QFile file(fileOf(table));
    // Any failure sets m_writeFailed for the rest of the stage's life; m_outOfRoom is also set
    // when the disk measures full, even if Qt reported some other error.
    const auto failed = [&] {
        if (error)
            *error = file.errorString();
        m_writeFailed = true;
        // Qt files a write refused for want of room (ENOSPC) as a resource error.
        if (file.error() == QFileDevice::ResourceError || noRoomLeft())
            m_outOfRoom = true;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return failed();
    // The highest id carries on from earlier batches and is stored, like the count, only after the
    // whole batch is written and flushed, so a failed batch changes neither.
    qint64 highest = m_highest.value(table);
    for (const OJson* row : rows) {
        // JSON text escapes line breaks inside strings: one row is one line.
        const std::string line = row->dump() + '\n';
        if (file.write(line.data(), qint64(line.size())) != qint64(line.size()))
            return failed();
        // Only rows whose first element is an integer take part: rows [5,...], [9,...], [7,...]
        // leave 9.
        if (row->is_array() && !row->empty() && (*row)[0].is_number_integer())
            highest = std::max(highest, (*row)[0].get<qint64>());
    }
    if (!file.flush())
        return failed();
    m_counts[table] += rows.size();
    m_highest[table] = highest;
    return true;
}

void SyncPullStage::forEach(
    const QString& table, int batch, const std::function<void(const QList<QVariantMap>&)>& each) const
{
    // A table never appended to has no file, so it returns before trying to open one.
    if (count(table) == 0)
        return;
    QFile file(fileOf(table));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("staged %1 rows unreadable: %2").arg(table, file.errorString()));
    QList<QVariantMap> rows;
    rows.reserve(batch);
    qint64 read = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // Blank lines are skipped and not counted in `read`.
        if (line.trimmed().isEmpty())
            continue;
        OJson array;
        try {
            array = OJson::parse(line.constData(), line.constData() + line.size());
        } catch (const std::exception&) {
            throw DbError(QStringLiteral("staged %1 row %2 unreadable").arg(table).arg(read));
        }
        auto row = SyncTables::decodeRow(table, array);
        if (!row.ok())
            throw DbError(QStringLiteral("staged %1 row %2: %3").arg(table).arg(read).arg(row.message));
        rows.append(std::move(row.data));
        ++read;
        // With batch 500 and 1200 rows, `each` gets 500, 500, then the last 200 after the loop; a
        // batch of 0 never matches here, so every row comes in that final call.
        if (rows.size() == batch) {
            each(rows);
            rows.clear();
        }
    }
    if (!rows.isEmpty())
        each(rows);
    // A mismatch throws only after every decoded row has already been handed to `each`.
    if (read != count(table))
        throw DbError(QStringLiteral("staged %1 rows: %2 of %3 read back").arg(table).arg(read).arg(count(table)));
}
