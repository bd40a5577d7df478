/*
 * Places the media files the card editor inserts into a folder, and builds the page call that
 * inserts them. classify picks a kind from the three suffix lists. freeName picks a name not held
 * by a different file; placePickedFile, writeImage, placeClip and takeRecording each call it
 * before they copy, write or rename, and each returns the bare name chosen. pageCall wraps that
 * name in a call string with a JSON argument. Copies and writes go through QSaveFile, so a failed
 * one leaves the target as it was.
 */
#include "service/editor/EditorMedia.h"

#include "common/CryptoUtil.h"
#include "common/JobSteps.h"
#include "common/MediaName.h"
#include "common/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QStringList kImageSuffixes { "jpg", "jpeg", "svg", "png", "heic", "gif", "webp", "bmp", "tiff" };
const QStringList kAudioSuffixes { "wav", "flac", "alac", "mp3", "aac", "wma", "m4a", "pcm", "ogg", "raw" };
const QStringList kVideoSuffixes { "mp4", "mkv", "avi", "mov", "wmv", "flv", "webm", "3gp", "rmvb", "m4v" };

QString suffixOf(const QString& name)
{
    // With no dot the suffix is empty; a trailing dot also gives empty, and "Clip.tar.GZ" gives
    // "gz" because only the part after the last dot counts and it is lowercased.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Equal only when both files open, their sizes match and every 64 KiB block matches. A file that
// cannot be opened counts as different, so freeName moves on to the next number instead of reusing
// it.
bool sameContents(const QString& a, const QString& b)
{
    QFile left(a);
    QFile right(b);
    if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly) || left.size() != right.size())
        return false;
    while (!left.atEnd()) {
        if (left.read(1 << 16) != right.read(1 << 16))
            return false;
    }
    return true;
}

// Copies through a temporary file of the folder, so a failed copy leaves nothing half-written.
bool copyInto(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // An empty chunk with no error is left to the atEnd test. An empty read with an error
        // returns early, and QSaveFile drops its temporary file when it is destroyed without a
        // commit.
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    // Only commit puts the data under the target name; until then the target is untouched.
    return out.commit();
}

QString insertFailed()
{
    return changeLangeString("插入失败～");
}

}

// "README" gives None because it has no suffix; "Photo.JPG" gives Image because suffixOf
// lowercases.
EditorMedia::Kind EditorMedia::classify(const QString& name)
{
    const QString suffix = suffixOf(name);
    if (suffix.isEmpty())
        return Kind::None;
    if (kImageSuffixes.contains(suffix))
        return Kind::Image;
    if (kAudioSuffixes.contains(suffix))
        return Kind::Audio;
    if (kVideoSuffixes.contains(suffix))
        return Kind::Video;
    return Kind::None;
}

QString EditorMedia::freeName(const QString& folder, const QString& name, const QString& sameAs)
{
    // The plain name is tried first, then "stem-1.ext" up to "stem-9999.ext"; for example,
    // "photo.jpg" is followed by "photo-1.jpg", then "photo-2.jpg".
    if (!MediaName::isSafe(name))
        return {};
    const QDir dir(folder);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The test is dot > 0, not >= 0, so a name with only a leading dot such as ".hidden" stays
    // whole as the stem and its numbered form is ".hidden-1".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int number = 0; number < 10000; ++number) {
        const QString candidate = number == 0 ? name : QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(extension);
        // Each numbered candidate is checked again, because the added number changes the name; the
        // first one that fails ends the search with no name.
        if (!MediaName::isSafe(candidate))
            return {};
        const QString path = dir.filePath(candidate);
        const QFileInfo info(path);
        // A dangling symbolic link reports that it does not exist but is still a link, so it
        // counts as taken and is never written through.
        if (!info.exists() && !info.isSymLink())
            return candidate;
        // A regular file with the same bytes as sameAs is returned under its existing name;
        // placePickedFile then finds the path present and skips the copy.
        if (!sameAs.isEmpty() && info.isFile() && !info.isSymLink() && sameContents(path, sameAs))
            return candidate;
    }
    return {};
}

ResultOf<QString> EditorMedia::placePickedFile(const QString& sourcePath, const QString& folder)
{
    const QString name = QFileInfo(sourcePath).fileName();
    // The kind is checked before any name is looked for, so an unsupported file never touches the
    // folder.
    if (classify(name) == Kind::None)
        return ResultOf<QString>::error(QStringLiteral("不支持的文件格式"));
    const QString target = freeName(folder, name, sourcePath);
    if (target.isEmpty())
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    const QString path = QDir(folder).filePath(target);
    // When freeName returned an existing file with equal contents, the path already exists and no
    // copy runs, so picking the same file again reuses its old name.
    if (!QFileInfo::exists(path) && !copyInto(sourcePath, path))
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    if (!QFileInfo::exists(path))
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    return ResultOf<QString>::success(target);
}

ResultOf<QString> EditorMedia::writeImage(const QByteArray& bytes, const QString& folder, qint64 nowMs)
{
    if (bytes.isEmpty())
        return ResultOf<QString>::error(insertFailed());
    // The MD5 hex of the millisecond time plus ".jpg". No sameAs is given, so an equal file is
    // never reused; a second image in the same millisecond gets "-1".
    const QString name = freeName(folder, CryptoUtil::generateMd5(QString::number(nowMs)) + QStringLiteral(".jpg"));
    QSaveFile file(QDir(folder).filePath(name));
    if (name.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    return ResultOf<QString>::success(name);
}

ResultOf<QString> EditorMedia::placeClip(const QString& sourcePath, const QString& folder, qint64 nowMs)
{
    const QString fileName = QFileInfo(sourcePath).fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Unlike suffixOf, this keeps the extension's case, and the classify lists are not checked
    // here.
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    // A missing source, or one that is a folder, fails as NotFound before any name is chosen.
    if (!QFileInfo(sourcePath).isFile())
        return ResultOf<QString>::error(insertFailed(), ErrorKind::NotFound);
    // For example, nowMs 12345 and "clip.m4a" give "12345.m4a", or "12345-1.m4a" when that name is
    // held by another file.
    const QString name = freeName(folder, QString::number(nowMs) + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension));
    if (name.isEmpty() || !copyInto(sourcePath, QDir(folder).filePath(name)))
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    return ResultOf<QString>::success(name);
}

ResultOf<QString> EditorMedia::takeRecording(const QString& sourcePath, const QString& folder, qint64 nowMs)
{
    const QFileInfo source(sourcePath);
    // The source counts as in the folder only when it is a regular file, not a link, with a safe
    // name, and its parent's canonical path equals the folder's. Anything else goes the copying
    // way of placeClip.
    const bool inFolder = source.isFile() && !source.isSymLink() && MediaName::isSafe(source.fileName())
        && QFileInfo(source.absolutePath()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
    if (!inFolder)
        return placeClip(sourcePath, folder, nowMs);
    const QString fileName = source.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    const QString name
        = freeName(folder, QString::number(nowMs) + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension));
    if (name.isEmpty())
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    jobsteps::reached("recording: name chosen");
    // QFile::rename never replaces a file: a name taken meanwhile fails the insertion.
    if (!QFile::rename(source.filePath(), QDir(folder).filePath(name)))
        return ResultOf<QString>::error(insertFailed(), ErrorKind::Storage);
    jobsteps::reached("recording: renamed");
    return ResultOf<QString>::success(name);
}

QString EditorMedia::pageCall(Kind kind, const QString& name)
{
    // The name goes in through QJsonDocument, so its quotes and backslashes are escaped. For
    // example, Image with "a.jpg" gives insertCustomImage({"imageUrl":"a.jpg"}).
    auto call = [&name](const char* function, const char* key) {
        const QJsonObject argument { { QLatin1String(key), name } };
        return QString::fromLatin1(function) + QLatin1Char('(')
            + QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)) + QLatin1Char(')');
    };
    switch (kind) {
    case Kind::Image:
        return call("insertCustomImage", "imageUrl");
    case Kind::Audio:
        return call("insertCustomAudio", "audio");
    case Kind::Video:
        return call("insertCustomVideo", "video");
    // None falls through to an empty string, which callers can tell apart from any real call.
    case Kind::None:
        break;
    }
    return {};
}
