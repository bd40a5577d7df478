#include "service/edit/ImageCoverBundle.h"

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

bool writeEntry(const QDir& folder, const ZipArchive::Entry& entry)
{
    const QString path = folder.filePath(entry.name);
    if (entry.isDirectory)
        return QDir().mkpath(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(entry.data) == entry.data.size() && file.commit();
}

} // namespace

QString ImageCoverBundle::versionPreferenceKey(const Preferences& preferences)
{
    const auto userId = preferences.getInt("userId");
    return (userId ? QString::number(*userId) : QStringLiteral("null")) + QStringLiteral(":currentImageEditorVersion");
}

QString ImageCoverBundle::shippedVersion()
{
    return QString::fromUtf8(
        readResource(QStringLiteral(":/assets/ve_image_cover_version.txt")).value_or(QByteArray()))
        .trimmed();
}

std::optional<QString> ImageCoverBundle::install()
{
    return install(AppCore::instance().sp(), FileService::getUserFilePath(),
        readResource(QStringLiteral(":/assets/imageCoverEditor.zip")).value_or(QByteArray()), shippedVersion());
}

std::optional<QString> ImageCoverBundle::install(
    Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version)
{
    const QString folder = QDir(userFolder).filePath(folderName());
    if (!QDir().mkpath(folder)) {
        applog::e(QStringLiteral("cover editor: cannot make its folder"));
        return std::nullopt;
    }
    const QString key = versionPreferenceKey(preferences);
    if (preferences.getString(key).value_or(QString()) == version)
        return folder;
    QString error;
    const auto entries = ZipArchive::read(zip, &error);
    if (!entries) {
        applog::e(QStringLiteral("cover editor bundle refused: %1").arg(error));
        return folder;
    }
    for (const ZipArchive::Entry& entry : *entries)
        if (!writeEntry(QDir(folder), entry)) {
            applog::e(QStringLiteral("cover editor bundle: cannot write %1").arg(entry.name));
            return folder;
        }
    if (!preferences.setString(key, version))
        applog::e(QStringLiteral("cover editor bundle: version not saved"));
    return folder;
}
