/*
 * Saves PNG bytes to a new file named after the ISO time with milliseconds, after making the
 * folder. When that name is taken it tries "-1" up to "-999", and it returns the full path
 * written.
 */
#include "service/files/CaptureFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

ResultOf<QString> CaptureFile::write(const QByteArray& png, const QString& folder, qint64 epochMilliseconds)
{
    if (!QDir().mkpath(folder))
        return ResultOf<QString>::error(QStringLiteral("保存失败"), ErrorKind::Storage);
    const QString stem = QDir(folder).filePath(
        QDateTime::fromMSecsSinceEpoch(epochMilliseconds).toString(Qt::ISODateWithMs));
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString path = stem + (attempt ? QStringLiteral("-%1").arg(attempt) : QString()) + QStringLiteral(".png");
        QFile file(path);
        // A new file only: an earlier picture of the same moment is never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // When the open fails and the file exists, the name is taken, so the next suffix is
            // tried; any other open failure ends the call at once.
            if (file.exists())
                continue;
            return ResultOf<QString>::error(QStringLiteral("保存失败"), ErrorKind::Storage);
        }
        // A short write or failed flush removes the partly written file, so no broken picture
        // stays under the name.
        if (file.write(png) != png.size() || !file.flush()) {
            file.close();
            file.remove();
            return ResultOf<QString>::error(QStringLiteral("保存失败"), ErrorKind::Storage);
        }
        return ResultOf<QString>::success(path);
    }
    return ResultOf<QString>::error(QStringLiteral("保存失败"), ErrorKind::Storage);
}
