#pragma once

#include <QByteArray>
#include <QString>

// Program assets ("assets/sql/main.sql", "assets/defaultModels.txt", ...) are compiled into
// the core library as Qt resources and read by their asset name.
class Assets {
public:
    // ":/" + name, the resource path of an asset such as "assets/sql/main.sql".
    static QString path(const QString& name);
    static bool exists(const QString& name);
    // The asset's bytes; throws std::runtime_error when it is missing.
    static QByteArray read(const QString& name);
    static QString readText(const QString& name);
};
