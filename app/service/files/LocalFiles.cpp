/*
 * Lists, tests, deletes and zips the files of a folder for the media and audio-cache managers. The
 * listings turn each file into an Entry with a size text from sizeText and hasUse false. usedNames
 * then finds, in one query over notes and note types, which of the names the collection uses.
 * deleteFiles and exportZip act only on names that pass isPlainFile.
 */
#include "service/files/LocalFiles.h"

#include "common/Log.h"
#include "common/MediaName.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/files/FileZip.h"
#include "service/files/MediaFolder.h"
#include "service/collection/Operation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// True only for a name MediaName::isSafe accepts whose path is an existing regular file and not a
// link.
bool isPlainFile(const QString& folder, const QString& name)
{
    if (!MediaName::isSafe(name))
        return false;
    const QFileInfo file(folder + "/" + name);
    return file.isFile() && !file.isSymLink();
}

} // namespace

QString LocalFiles::sizeText(qint64 bytes)
{
    // Strictly above 1 MiB: 1572864 bytes give "1.50M", while exactly 1048576 gives "1024.00KB".
    if (bytes > 1048576)
        return QString::number(bytes / 1048576.0, 'f', 2) + "M";
    return QString::number(bytes / 1024.0, 'f', 2) + "KB";
}

QList<LocalFiles::Entry> LocalFiles::mediaFiles(const QString& folder)
{
    QList<Entry> entries;
    for (const QString& name : MediaFolder::fileNames(folder))
        entries.append({ name, sizeText(QFileInfo(folder + "/" + name).size()), false });
    return entries;
}

QList<LocalFiles::Entry> LocalFiles::folderFiles(const QString& folder)
{
    QList<Entry> entries;
    if (!QFileInfo(folder).isDir())
        return entries;
    const QFileInfoList found
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : found) {
        // Unlike mediaFiles, hidden and program files are kept; only links, non-files and unsafe
        // names are skipped, each one logged.
        if (file.isSymLink() || !file.isFile() || !MediaName::isSafe(file.fileName())) {
            applog::i(QStringLiteral("file list skips %1: not a plain file").arg(file.fileName()));
            continue;
        }
        entries.append({ file.fileName(), sizeText(file.size()), false });
    }
    return entries;
}

bool LocalFiles::isUsed(DbService& db, const QString& fileName) { return usedNames(db, { fileName }).contains(fileName); }

QSet<QString> LocalFiles::usedNames(DbService& db, const QStringList& fileNames)
{
    QSet<QString> used;
    // An empty list gives an empty set without touching the database.
    if (fileNames.isEmpty())
        return used;
    // instr() is a plain substring test: "%", "_" and quotes in a name are ordinary characters.
    const QList<QVariantMap> rows = db.rawQuery(
        "SELECT names.value AS name FROM json_each(?) AS names"
        " WHERE EXISTS (SELECT 1 FROM notes WHERE instr(notes.flds, names.value) > 0)"
        " OR EXISTS (SELECT 1 FROM col WHERE instr(col.models, names.value) > 0)",
        { QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(fileNames)).toJson(QJsonDocument::Compact)) });
    for (const QVariantMap& row : rows)
        used.insert(row.value("name").toString());
    return used;
}

QStringList LocalFiles::deleteFiles(const QString& folder, const QStringList& names)
{
    QStringList deleted;
    for (const QString& name : names) {
        // Program files are refused by exact name, case included; a name failing isPlainFile, such
        // as one already deleted, is skipped without a log.
        if (MediaFolder::kProgramFiles.contains(name) || !isPlainFile(folder, name))
            continue;
        if (QFile::remove(folder + "/" + name))
            deleted << name;
        else
            applog::e(QStringLiteral("file not deleted: %1").arg(name));
    }
    if (!deleted.isEmpty())
        applog::i(QStringLiteral("files deleted: %1").arg(deleted.join(", ")));
    return deleted;
}

ResultOf<QString> LocalFiles::exportZip(
    const QString& folder, const QStringList& names, const QString& zipPath)
{
    QStringList present;
    for (const QString& name : names)
        if (isPlainFile(folder, name) && !present.contains(name))
            present << name;
    if (present.isEmpty())
        return ResultOf<QString>::error(
            changeLangeString(QStringLiteral("请先选择文件")), ErrorKind::NotFound);
    // The zip's folder is created when missing; the result of that step is not checked here.
    QDir().mkpath(QFileInfo(zipPath).absolutePath());
    if (const ResultOf<bool> written = writeFolderFilesZip(zipPath, folder, present); !written.ok()) {
        applog::e(QStringLiteral("export zip not written: %1").arg(written.message));
        return ResultOf<QString>::error(changeLangeString(QStringLiteral("导出失败")), ErrorKind::Storage);
    }
    return ResultOf<QString>::success(zipPath);
}

ResultOf<QSet<QString>> LocalFiles::readUsedNames(DbService& db, const QStringList& fileNames)
{
    // usedNames runs through Operation::read with its log label and user message.
    return Operation::read<QSet<QString>>({ "media use test", "数据出错" }, [&] { return usedNames(db, fileNames); });
}
