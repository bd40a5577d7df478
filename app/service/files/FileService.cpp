#include "service/files/FileService.h"

#include <QDir>
#include <QStandardPaths>
#include <QtDebug>

namespace {
QString ensured(const QString& path)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        qWarning().noquote() << "cannot create folder" << path;
    return path;
}
}

QString FileService::getUserBasePath()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    qInfo().noquote() << "user folder:" << path;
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
