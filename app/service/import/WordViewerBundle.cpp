#include "service/import/WordViewerBundle.h"

#include "common/Log.h"
#include "common/Preferences.h"
#include "common/ZipArchive.h"
#include "service/AppCore.h"
#include "service/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

std::optional<QByteArray> readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QString> WordViewerBundle::initWordWebBase()
{
    const auto zip = readResource(QStringLiteral(":/assets/word_html.zip"));
    const auto version = readResource(QStringLiteral(":/assets/wd_version.txt"));
    if (!zip || !version) {
        applog::e(QStringLiteral("word viewer: the bundle is missing"));
        return std::nullopt;
    }
    return install(AppCore::instance().sp(), FileService::getUserFilePath(), *zip, QString::fromUtf8(*version).trimmed());
}

std::optional<QString> WordViewerBundle::install(
    Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version)
{
    const QString folderPath = QDir(userFolder).filePath(kFolderName);
    if (preferences.getString(kVersionKey).value_or(QString()) == version && QFileInfo(folderPath).isDir())
        return folderPath;

    // Entry names are checked by the archive reader: none leaves the folder.
    QString error;
    const auto entries = ZipArchive::read(zip, &error);
    if (!entries) {
        applog::e(QStringLiteral("word viewer: the bundle is refused: %1").arg(error));
        return std::nullopt;
    }
    if (QFileInfo(folderPath).isSymLink())
        QFile::remove(folderPath); // the link only, never what it points to
    else
        QDir(folderPath).removeRecursively();
    const QDir folder(folderPath);
    if (!QDir().mkpath(folderPath))
        return std::nullopt;
    for (const ZipArchive::Entry& entry : *entries) {
        const QString path = folder.filePath(entry.name);
        if (entry.isDirectory) {
            if (!QDir().mkpath(path))
                return std::nullopt;
            continue;
        }
        QSaveFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
            || file.write(entry.data) != entry.data.size() || !file.commit()) {
            applog::e(QStringLiteral("word viewer: cannot write %1").arg(entry.name));
            return std::nullopt;
        }
    }
    preferences.setString(kVersionKey, version);
    return folderPath;
}
