#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

class DbService;

// Cards from pictures and videos: each file goes into the user folder and gets one note of the
// built-in question-and-answer type whose only field shows it, with one card in the deck.
namespace ImageCardImport {

inline constexpr qint64 kModelId = 1000000000000LL;
// The most an archive may unpack to.
inline constexpr qint64 kMaxUnpackedBytes = 4LL * 1024 * 1024 * 1024;

enum class Kind { Picture, Video, Other };

// By the name's suffix, in any letter case (photo.JPG is a picture, clip.Mp4 a video).
Kind kindOf(const QString& fileName);

// The note's field for a file of the user folder: a figure with the picture, or the title (the
// name before its first ".") over a video player. The name is HTML-escaped in both places.
QString frontHtml(const QString& fileName);

// Natural order: runs of digits compare by their value, so "2.jpg" comes before "10.jpg".
bool naturalLess(const QString& a, const QString& b);

// Copies a file into the user folder under the name. A file of that name with the same bytes is
// reused; one with other bytes, or a name the program keeps for itself, gives the copy a name of
// its own (MediaPlacement::alternativeName), so older notes keep their media. Returns the name
// used.
ResultOf<QString> placeMedia(const QString& source, const QString& userFolder, const QString& name);

// A picture or video chosen on the photo sheet, stored in the folder (an import's staging
// folder) as the MD5 of the epoch milliseconds,
// "." and the suffix of the chosen file's name. Returns the stored file's full path.
ResultOf<QString> storePicked(const QString& path, const QString& userFolder, qint64 nowMilliseconds);

// Unpacks a ZIP archive's pictures and videos into the folder (an import's staging folder, see
// MediaStaging) and returns their names in natural order. Only the top level counts, or the inside of its one folder when that is all it
// holds; "__MACOSX/" and "._" files and other hidden files are left out, as are files that are
// no picture or video. An archive with one unsafe member name (absolute, "..", a link) is
// refused whole before anything is written. Failures carry the text to show.
ResultOf<QStringList> unpackZip(const QString& zipPath, const QString& userFolder);

// Writes one note with its card per name, in order, in one transaction: note i gets the id
// base + i and its card base + 34 + i (base: now in epoch milliseconds; moved up by the id
// allocator where taken). Returns the number of notes written.
ResultOf<int> insertCards(DbService& db, qint64 deckId, const QStringList& fileNames);

}
