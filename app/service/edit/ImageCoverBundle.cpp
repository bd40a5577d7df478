/*
 * Unpacks the shipped cover-editor bundle into its folder under the user folder, once per bundle
 * version and user. The no-argument install reads the zip and its version text from the program's
 * resources and passes them, with the user folder, to the four-argument install. That install
 * compares the version with the one stored under a per-user preference key and unpacks the zip's
 * entries only when they differ.
 */
#include "service/edit/ImageCoverBundle.h"

#include "common/Log.h"
#include "common/Preferences.h"
#include "common/ZipArchive.h"
#include "service/files/FileService.h"

#include <QDir>

QString ImageCoverBundle::versionPreferenceKey(const Preferences& preferences)
{
    const auto userId = preferences.getInt("userId");
    return (userId ? QString::number(*userId) : QStringLiteral("null")) + QStringLiteral(":currentImageEditorVersion");
}

QString ImageCoverBundle::shippedVersion()
{
    return QString::fromUtf8(
        ZipArchive::readFile(QStringLiteral(":/assets/ve_image_cover_version.txt")).value_or(QByteArray()))
        .trimmed();
}

std::optional<QString> ImageCoverBundle::install(Preferences& preferences)
{
    return install(preferences, FileService::getUserFilePath(),
        ZipArchive::readFile(QStringLiteral(":/assets/imageCoverEditor.zip")).value_or(QByteArray()), shippedVersion());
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
    // The version check comes before the zip is read, so an up-to-date bundle costs only the
    // folder check. A refused or half-written bundle still yields the folder, so the page opens
    // with whatever is already there.
    if (preferences.getString(key).value_or(QString()) == version)
        return folder;
    const auto entries = ZipArchive::read(zip);
    if (!entries.ok()) {
        applog::e(QStringLiteral("cover editor bundle refused: %1").arg(entries.message));
        return folder;
    }
    QString failed;
    if (!ZipArchive::writeTo(folder, entries.data, &failed)) {
        applog::e(QStringLiteral("cover editor bundle: cannot write %1").arg(failed));
        return folder;
    }
    if (!preferences.setString(key, version))
        applog::e(QStringLiteral("cover editor bundle: version not saved"));
    return folder;
}
