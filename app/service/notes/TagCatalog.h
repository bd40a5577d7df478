#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>

class DbService;

// The tags of the whole collection, as the tag list sheet shows and edits them. Here a tags
// value is split at every "::" with its empty parts kept: a leading, trailing or doubled
// separator gives an empty tag, which can be listed and deleted like any other. A blank-separated
// value (no "::", see NoteTags) is split at its blanks.
class TagCatalog {
public:
    static QStringList parts(const QString& tags);

    // Appends to `shown` every part of the tags values, in order, that it does not hold yet
    // (exact, case-sensitive comparison); the tags already shown keep their places.
    static void appendNew(QStringList& shown, const QStringList& tagsValues);
    // The tags of `shown` that contain the text (case-sensitive), in their order.
    static QStringList narrowed(const QStringList& shown, const QString& text);

    // The non-empty tags values of all notes, in the database's order. Throws DbError.
    static QStringList tagsValues(DbService& db);
    // The same, a database failure logged and returned with "数据出错".
    static ResultOf<QStringList> readTagsValues(DbService& db);

    // Removes every entry equal to the tag from every note, in one transaction. Only the notes
    // that hold the tag as an entry are written: their tags lose the entry and mod becomes now
    // (epoch seconds), usn stays, as with every note edit here. Returns the notes changed.
    static ResultOf<int> deleteTag(DbService& db, const QString& tag);
};
