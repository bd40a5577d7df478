/*
 * Lists and deletes tags across all notes for the tag sheet. tagsValues reads the raw texts,
 * appendNew merges their parts into the shown list, and narrowed filters that list by typed text.
 * deleteTag narrows the notes in SQL first, then rewrites each note whose parts contain the tag.
 */
#include "service/notes/TagCatalog.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/notes/NoteTags.h"

QStringList TagCatalog::parts(const QString& tags)
{
    // Example: "a::::b" gives ["a","","b"], unlike NoteTags::split.
    return NoteTags::isBlankSeparated(tags) ? NoteTags::split(tags) : tags.split(NoteTags::kSeparator);
}

void TagCatalog::appendNew(QStringList& shown, const QStringList& tagsValues)
{
    for (const QString& value : tagsValues)
        for (const QString& tag : parts(value))
            if (!shown.contains(tag))
                shown.append(tag);
}

QStringList TagCatalog::narrowed(const QStringList& shown, const QString& text)
{
    QStringList kept;
    for (const QString& tag : shown)
        if (tag.contains(text, Qt::CaseSensitive))
            kept.append(tag);
    return kept;
}

QStringList TagCatalog::tagsValues(DbService& db)
{
    QStringList values;
    for (const QVariantMap& row : db.rawQuery("SELECT tags FROM notes WHERE tags != '' AND tags IS NOT NULL"))
        values.append(row.value("tags").toString());
    return values;
}

ResultOf<int> TagCatalog::deleteTag(DbService& db, const QString& tag)
{
    return Operation::run<int>(db, { "deleteTag", "数据出错" }, [&](DbService& tx) {
        // LIKE narrows the notes to read (ASCII case aside); the exact test below decides.
        const QList<QVariantMap> notes
            = tx.rawQuery(SqlStatement("SELECT id, tags FROM notes WHERE tags != '' AND ")
                              .add(NoteTags::wholeTagSqlCondition())
                              .bindAll(NoteTags::wholeTagSqlArgs(tag)));
        const qint64 now = TimeUtil::nowSecond();
        int changed = 0;
        for (const QVariantMap& note : notes) {
            QStringList entries = parts(note.value("tags").toString());
            // The exact, case-sensitive test. Notes the SQL matched only through LIKE's case
            // folding are skipped here.
            if (entries.removeAll(tag) == 0)
                continue;
            // The rewritten text is always in the "::" form, even for a blank-separated note.
            tx.update("notes", { { "tags", entries.join(NoteTags::kSeparator) }, { "mod", now } }, "id = ?",
                { note.value("id") });
            ++changed;
        }
        return ResultOf<int>::success(changed);
    });
}

ResultOf<QStringList> TagCatalog::readTagsValues(DbService& db)
{
    return Operation::read<QStringList>({ "tag list", "数据出错" }, [&] { return tagsValues(db); });
}
