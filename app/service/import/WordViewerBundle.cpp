/*
 * Unpacks the Word viewer page shipped in the resources into a folder of the user folder and
 * remembers which version it unpacked. initWordWebBase reads the archive and its version text from
 * the resources and hands them to install. install reuses the folder when the stored version
 * matches and the folder still exists; otherwise it replaces the folder with the archive's
 * entries.
 */
#include "service/import/WordViewerBundle.h"

#include "common/Log.h"
#include "common/Preferences.h"
#include "common/ZipArchive.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> WordViewerBundle::initWordWebBase(Preferences& preferences)
{
    const auto zip = ZipArchive::readFile(QStringLiteral(":/assets/word_html.zip"));
    const auto version = ZipArchive::readFile(QStringLiteral(":/assets/wd_version.txt"));
    if (!zip || !version) {
        applog::e(QStringLiteral("word viewer: the bundle is missing"));
        return std::nullopt;
    }
    // Trimmed so that a line break ending the version file does not make it differ from the stored
    // value and unpack it on every start.
    return install(preferences, FileService::getUserFilePath(), *zip, QString::fromUtf8(*version).trimmed());
}

std::optional<QString> WordViewerBundle::install(
    Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version)
{
    const QString folderPath = QDir(userFolder).filePath(kFolderName);
    // A matching version is not enough alone: a folder deleted since then still gets unpacked
    // again.
    if (preferences.getString(kVersionKey).value_or(QString()) == version && QFileInfo(folderPath).isDir())
        return folderPath;

    // Entry names are checked by the archive reader: none leaves the folder.
    const auto entries = ZipArchive::read(zip);
    // The archive is parsed before the old folder is removed, so a refused bundle leaves the
    // installed page untouched.
    if (!entries.ok()) {
        applog::e(QStringLiteral("word viewer: the bundle is refused: %1").arg(entries.message));
        return std::nullopt;
    }
    if (QFileInfo(folderPath).isSymLink())
        QFile::remove(folderPath); // the link only, never what it points to
    else
        QDir(folderPath).removeRecursively();
    if (!QDir().mkpath(folderPath))
        return std::nullopt;
    QString failed;
    if (!ZipArchive::writeTo(folderPath, entries.data, &failed)) {
        applog::e(QStringLiteral("word viewer: cannot write %1").arg(failed));
        return std::nullopt;
    }
    // A write that fails partway returns before this line, so the next call finds a different
    // stored version and unpacks the whole bundle again.
    preferences.setString(kVersionKey, version);
    return folderPath;
}
