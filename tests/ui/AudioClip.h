#pragma once

#include "support/TestEnvironment.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>

// A short MP3 tone made with ffmpeg, once per process and length. Plain MPEG frames (no tags),
// so that two clips joined byte by byte still play as one.
inline QByteArray toneMp3(double seconds = 0.4)
{
    static QHash<QString, QByteArray> made;
    const QString key = QString::number(seconds);
    if (made.contains(key))
        return made.value(key);
    const QString path = testenv::rootPath() + "/tone-" + key + ".mp3";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
        { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-ac", "1", "-ar", "16000", "-b:a", "32k",
            "-id3v2_version", "0", "-write_xing", "0", path });
    ffmpeg.waitForFinished(180000);
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    made.insert(key, bytes);
    return bytes;
}

// Writes the tone to a file of that path and returns the path.
inline QString writeTone(const QString& path, double seconds = 0.4)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(toneMp3(seconds));
    return path;
}
