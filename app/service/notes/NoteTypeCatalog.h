#pragma once

#include "common/Result.h"

#include <QString>
#include <QVariantList>

class DbService;

// What the note-type picker shows and changes: the built-in types (from the program's asset),
// the collection's other types, and the removal of one of those.
class NoteTypeCatalog
{
public:
    static bool isBuiltIn(qint64 id);
    // The built-in note-type records in the asset's order; empty when the asset cannot be read.
    static QVariantList builtInTypes();
    // The collection's note types that are not built-in, in their stored order.
    static QVariantList otherTypes(DbService& db);
    // The same, a database failure logged and returned.
    static ResultOf<QVariantList> readOtherTypes(DbService& db);
    // How many notes are written with the type.
    static qint64 notesUsing(DbService& db, qint64 id);
    // The same for a screen: a database failure logged and returned.
    static ResultOf<qint64> readNotesUsing(DbService& db, qint64 id);
    // Removes the type from the collection's note types (the notes of that type stay); stamps
    // the row (ls = its previous mod, scm = mod = now). Built-in types are refused.
    static ResultOf<bool> removeType(DbService& db, qint64 id);

    // The name a row shows: as stored in a Chinese UI, the English names of the built-in
    // Chinese ones otherwise.
    static QString shownName(const QString& name, const QString& languageCode);
    // Columns of the built-in grid for a screen width: at least 2.
    static int columnCount(int width);
    // The descriptions of the five built-in tiles, by position.
    static QStringList descriptions(const QString& languageCode);
};
