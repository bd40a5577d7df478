#pragma once

#include <QString>

class Preferences;

// What the program's file dialogs offer and where they open: one filter per kind of file, and
// the folder the user last chose a file of that kind in (else Pictures or Documents).
namespace filekinds {

enum class Kind { Pictures, PicturesAndVideos, Pdf, Word, Workbook, Text, Package, AiDocument, Any };

// The kind's own name filter; every kind but Any lists only its own suffixes.
QString kindFilter(Kind kind);
// What the dialog opens with (filters joined by ";;", the first one chosen): all files first for
// the kinds whose reader takes a file of any name, else the kind's own filter.
QString filter(Kind kind);
// Where the dialog opens: the remembered folder when it still exists, else the user's Pictures
// (pictures and videos) or Documents folder, else home.
QString startFolder(Preferences& preferences, Kind kind);
// Remembers the folder of a chosen file for the next dialog of the same kind.
void remember(Preferences& preferences, Kind kind, const QString& chosenFile);

}
