#pragma once

#include <QString>
#include <QStringList>

// What counts as a media file in the user folder, where the program keeps its own files and
// folders beside the media. The media manager lists these files and media sync exchanges them.
namespace MediaFolder {

// Files of the card viewer and the card editor kept in the user folder: never card media.
inline const QStringList kViewerFiles { "_kt.ttf", "qv-extend.css", "qv-extend.js", "card_template.html",
    "changelog.html", "chess.css", "flashcard.css", "index.html", "inline_play_button.png", "jquery.min.js",
    "layout.css", "README.md", "viewer.html", "lx-editor.css", "lx-editor.js", "qv-math.js", "math.html", "lx-math.css", "lx-math.js", "katex.css",
    "katex.js", "katex-auto-render.js" };
// The single-program lock and its socket's address. The program keeps them beside the
// collection; earlier versions kept them in the user folder, and a sync may have spread such
// copies to other devices: wherever they are found, they are never media.
inline const QString kRunningLock = QStringLiteral("running.lock");
inline const QString kRunningAddress = QStringLiteral("running.address");
// The same with the image cache's database and the lock's files.
inline const QStringList kProgramFiles
    = kViewerFiles + QStringList { "libCachedImageData.db", kRunningLock, kRunningAddress };

// Folders of the shipped pages unpacked into the user folder.
inline const QString kImageCoverFolder = QStringLiteral("ImageCoverEditor");
inline const QString kWordViewerFolder = QStringLiteral("word_html");

// The media files of the folder: regular files directly in it (no links, no folders) whose
// names are media names.
QStringList fileNames(const QString& folder);
// A plain file name that is not hidden (no leading ".") and not one of the program's own
// files or folders in the user folder (viewer files, "backup", "databases", the collection
// file ...), compared without regard to case.
bool isMediaName(const QString& name);
// One of the lock's files (kRunningLock, kRunningAddress), compared without regard to case.
bool isRunningLockName(const QString& name);

} // namespace MediaFolder
