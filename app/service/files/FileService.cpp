/*
 * Gives the program's folder paths under the app data location, creating each on demand with
 * owner-only access. It also removes group and other permission bits from entries that already
 * exist, once across the whole tree and then at every start for the key folders.
 */
#include "service/files/FileService.h"
#include "common/Log.h"
#include "common/LogValues.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>
#include <sys/stat.h>

namespace {
QString ensured(const QString& path)
{
    if (!QDir(path).exists()) {
        // Only a folder made here gets 0700; an existing one is left as it is. A failed mkpath is
        // only logged, and the path is still returned.
        if (!QDir().mkpath(path))
            applog::w("cannot create folder", path);
        else
            ::chmod(QFile::encodeName(path).constData(), S_IRWXU);
    }
    return path;
}

// Clears the group and other bits of one entry (symbolic links are left alone).
void ownerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    // Entries that are already private are left untouched.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    // Folders become 0700. Files keep their owner bits and always gain owner read, so 0644 becomes
    // 0600 and 0755 becomes 0700.
    const mode_t mode = S_ISDIR(info.st_mode) ? S_IRWXU : (info.st_mode & S_IRWXU) | S_IRUSR;
    if (::chmod(name.constData(), mode) != 0)
        applog::w("cannot make private:", path);
}
}

// Unlike ensured, this tightens the folder even when it already existed; any parents mkpath makes
// keep their default mode.
bool FileService::makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    ownerOnly(path);
    return true;
}

void FileService::keepDataFolderPrivate()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ensured(root);
    const QString mark = getDatabasesPath() + "/.data-private";
    ownerOnly(root);
    ownerOnly(getDatabasesPath());
    ownerOnly(root + "/backup");
    // Once the mark exists, each start only tightens the three folders above.
    if (QFile::exists(mark))
        return;
    QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (walk.hasNext())
        ownerOnly(walk.next());
    // The mark is written only after the walk, so a run killed during the walk leaves no mark and
    // the next start walks again.
    QFile made(mark);
    if (made.open(QIODevice::WriteOnly))
        made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString FileService::getUserBasePath()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    applog::i("user folder:", path);
    return ensured(path);
}

QString FileService::getUserFilePath() { return getUserBasePath(); }

QString FileService::getDocumentsPath()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/Documents");
}

QString FileService::getDatabasesPath()
{
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/databases");
}
