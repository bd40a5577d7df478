#pragma once

#include <QString>
#include <QStringList>

// The tags of a note as stored in notes.tags: entries joined with "::" (notes imported from
// elsewhere may separate them with blanks). A note is a favourite when one whole entry is
// "marked"; "bookmarked" or "marked-later" are other tags.
namespace NoteTags {

inline const QString kFavouriteTag = QStringLiteral("marked");

QStringList split(const QString& tags);
bool isFavourite(const QString& tags);

// The same test in SQL, over a column named `tags` of `notes` ("notes.tags"): true for the
// rows whose tags hold the whole entry "marked". Case-sensitive like isFavourite.
const char* favouriteSqlCondition();

}
