/*
 * Makes the local path a marketplace package downloads to: "resource-downloads" in the cache
 * folder, or in the system temp folder when no cache location exists.
 */
#include "service/resource/ResourcePackageFile.h"

#include "service/import/PackageImporter.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace ResourcePackageFile {

QString folder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return (cache.isEmpty() ? QDir::tempPath() : cache) + QStringLiteral("/resource-downloads");
}

QString temporaryPath(qint64 resourceId, const QString& linkUrl)
{
    const QString lastSegment = QUrl(linkUrl).path().section(u'/', -1);
    QString extension = QStringLiteral("apkg");
    const qsizetype dot = lastSegment.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString given = lastSegment.mid(dot + 1).toLower();
        // The importer's own accepted-kind check decides, tried on a made-up name; e.g. a link
        // ending in ".ZIP" keeps "zip" only when "package.zip" is accepted, otherwise "apkg"
        // stays.
        if (PackageImporter::isAcceptedPackagePath(QStringLiteral("package.") + given))
            extension = given;
    }
    return QStringLiteral("%1/resource-%2-%3.%4")
        .arg(folder())
        .arg(resourceId)
        .arg(QUuid::createUuid().toString(QUuid::Id128), extension);
}

}
