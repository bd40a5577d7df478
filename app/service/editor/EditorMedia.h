#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

// Media files the card editor adds to the user folder, where the note's HTML names them by bare
// file name. A new file never takes the name of a different file already there: the name gets a
// number ("photo-1.jpg"), so the notes using the older file keep it; the same file picked again
// is reused under its name.
class EditorMedia
{
public:
    enum class Kind { None, Image, Audio, Video };

    // By the suffix after the last ".", whatever its case.
    static Kind classify(const QString& name);

    // A picked file: classified first (a file of no known kind is not copied; the failure's
    // message is "不支持的文件格式"), then copied under its own name or a numbered one.
    // Yields the name used.
    static ResultOf<QString> placePickedFile(const QString& sourcePath, const QString& folder);

    // Image bytes (pasted, from the image library): written under the MD5 hex of the time, ".jpg".
    static ResultOf<QString> writeImage(const QByteArray& bytes, const QString& folder, qint64 nowMs);

    // A finished recording or speech clip: copied under the time and the source's extension.
    static ResultOf<QString> placeClip(const QString& sourcePath, const QString& folder, qint64 nowMs);
    // A recording the recorder made in the folder itself: renamed under the time and its
    // extension, one rename, so that the folder never holds the sound twice (a kill at any
    // moment leaves it under one name or the other). A file elsewhere is copied as placeClip does.
    static ResultOf<QString> takeRecording(const QString& sourcePath, const QString& folder, qint64 nowMs);

    // The editor page's call that inserts the named file of that kind ("" for Kind::None).
    static QString pageCall(Kind kind, const QString& name);

    // name, or the first of "stem-1.ext", "stem-2.ext", ... not taken in the folder by a file
    // other than `sameAs` (a file with equal contents counts as free). Empty when the name is
    // unsafe or no number up to 9999 is free.
    static QString freeName(const QString& folder, const QString& name, const QString& sameAs = {});
};
