#include "service/NoteTags.h"

#include <QRegularExpression>

namespace NoteTags {

QStringList split(const QString& tags)
{
    static const QRegularExpression separators(QStringLiteral("(::|\\s)+"));
    return tags.split(separators, Qt::SkipEmptyParts);
}

bool isFavourite(const QString& tags) { return split(tags).contains(kFavouriteTag); }

const char* favouriteSqlCondition()
{
    // Every separator becomes one blank and the text is framed by blanks, so a whole entry is
    // " marked " somewhere in it. GLOB, unlike LIKE, tells "Marked" from "marked".
    // instr() first: the blanking below runs only for the few tags texts that hold the word.
    return "(instr(notes.tags, 'marked') > 0 AND (' ' || replace(replace(replace(replace(notes.tags, '::', ' '), char(9), ' '), char(10), ' '),"
           " char(13), ' ') || ' ') GLOB '* marked *')";
}

}
