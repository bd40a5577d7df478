/*
 * Reads program assets from Qt resources by putting ":/" before the asset name. read throws when
 * the resource cannot be opened; readText decodes the bytes as UTF-8.
 */
#include "common/Assets.h"

#include <QFile>
#include <stdexcept>

QString Assets::path(const QString& name)
{
    return QStringLiteral(":/") + name;
}

bool Assets::exists(const QString& name)
{
    return QFile::exists(path(name));
}

QByteArray Assets::read(const QString& name)
{
    QFile file(path(name));
    // A missing asset is an error rather than empty data, and the message names the asset.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing asset " + name.toStdString());
    return file.readAll();
}

QString Assets::readText(const QString& name)
{
    return QString::fromUtf8(read(name));
}
