/*
 * Produces a text form of a collection database for comparing two collections. Each row of the
 * five tables, read in id order, becomes one line of the form "table:column=value;". Because
 * QVariantMap iterates its keys in sorted order, columns always appear in the same order. For
 * example, a row with id 3 in notes gives "notes:flds=…;id=3;…".
 */
#include "support/CollectionDump.h"

#include "service/collection/DbService.h"

namespace testdb {

QString dumpCollection(DbService& db)
{
    QString text;
    for (const SqlText& table :
        { SqlText("col"), SqlText("cards"), SqlText("notes"), SqlText("revlog"), SqlText("remarks") }) {
        DbQueryArgs args;
        args.orderBy = "id";
        for (const QVariantMap& row : db.query(table, args)) {
            text += table.toString() + ":";
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                text += it.key() + "=" + it.value().toString() + ";";
            text += "\n";
        }
    }
    return text;
}

} // namespace testdb
