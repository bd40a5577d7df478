#pragma once

#include <QString>
#include <QStringList>

// What counts as a media file in the user folder, where the program keeps its own files and
// folders beside the media. The media manager lists these files and media sync exchanges them.
namespace MediaFolder {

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

} // namespace MediaFolder
