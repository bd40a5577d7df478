/*
 * Reads and rewrites a note's tags text in either stored form: "::"-separated, or blank-separated
 * when it has no "::" but does contain blanks. split, isBlankSeparated and normalized decide the
 * form. entries and favouriteSqlCondition apply the favourite test in C++ and in SQL.
 * wholeTagSqlCondition and wholeTagSqlArgs are used as a pair: the condition holds two
 * placeholders, and the args list gives their values in the same order. addTag reads the note
 * inside a transaction, builds the new text with withTagAdded, and writes it back.
 */
#include "service/notes/NoteTags.h"

#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"

#include <QRegularExpression>
#include <algorithm>

// Example: "a b\tc" gives ["a","b","c"]. "a::b c" holds "::", so it gives ["a","b c"].
QStringList NoteTags::split(const QString& tags)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    if (isBlankSeparated(tags))
        return tags.split(blanks, Qt::SkipEmptyParts);
    return tags.split(kSeparator, Qt::SkipEmptyParts);
}

// A text with no blanks, such as "math" or "", is not blank-separated, so split cuts it at "::"
// only.
bool NoteTags::isBlankSeparated(const QString& tags)
{
    if (tags.contains(kSeparator))
        return false;
    return std::any_of(tags.begin(), tags.end(), [](QChar c) { return c.isSpace(); });
}

QString NoteTags::normalized(const QString& tags)
{
    // "a  b" becomes "a::b". "a::b" and "math" come back unchanged.
    return isBlankSeparated(tags) ? split(tags).join(kSeparator) : tags;
}

QStringList NoteTags::entries(const QString& tags)
{
    // Unlike split, blanks separate here even when "::" is present: "x::marked y" gives
    // ["x","marked","y"].
    static const QRegularExpression separators(QStringLiteral("(::|\\s)+"));
    return tags.split(separators, Qt::SkipEmptyParts);
}

bool NoteTags::isFavourite(const QString& tags) { return entries(tags).contains(kFavouriteTag); }

SqlText NoteTags::favouriteSqlCondition()
{
    // Every separator becomes one blank and the text is framed by blanks, so a whole entry is
    // " marked " somewhere in it. GLOB, unlike LIKE, tells "Marked" from "marked".
    // instr() first: the blanking below runs only for the few tags texts that hold the word.
    return "(instr(notes.tags, 'marked') > 0 AND (' ' || replace(replace(replace(replace(notes.tags, '::', ' '), char(9), ' '), char(10), ' '),"
           " char(13), ' ') || ' ') GLOB '* marked *')";
}

// The duplicate check is exact and case-sensitive. Example: tags "a b" with tag "c" give
// "c::a::b", so the blank form is rewritten in the same step.
std::optional<QString> NoteTags::withTagAdded(const QString& tags, const QString& tag)
{
    if (split(tags).contains(tag))
        return std::nullopt;
    const QString current = normalized(tags);
    return current.isEmpty() ? tag : tag + kSeparator + current;
}

namespace {

// Doubles the escape character itself as well, since the conditions use ESCAPE '\'. Example:
// "50%_x" becomes "50\%\_x".
QString likeEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

} // namespace

QString NoteTags::wholeTagPattern(const QString& tag)
{
    // Example: "a_b" gives "%::a\_b::%". Framing the tags with "::" lets the first and the last
    // entry match too.
    return QStringLiteral("%::") + likeEscaped(tag) + QStringLiteral("::%");
}

SqlText NoteTags::wholeTagSqlCondition()
{
    // The second form: blanks of every kind become one blank and the text is framed by blanks.
    return "(('::' || notes.tags || '::') LIKE ? ESCAPE '\\'"
           " OR (instr(notes.tags, '::') = 0 AND (' ' || replace(replace(replace(notes.tags, char(9), ' '), char(10), ' '),"
           " char(13), ' ') || ' ') LIKE ? ESCAPE '\\'))";
}

QVariantList NoteTags::wholeTagSqlArgs(const QString& tag)
{
    // A tag with blanks is never one entry of a blank-separated text: NULL matches nothing.
    const bool blank = std::any_of(tag.begin(), tag.end(), [](QChar c) { return c.isSpace(); });
    // The first value binds the "::" form and the second the blank form. Example: "x" gives
    // "%::x::%" and "% x %".
    return { wholeTagPattern(tag),
        blank || tag.isEmpty() ? QVariant() : QVariant(QStringLiteral("% ") + likeEscaped(tag) + QStringLiteral(" %")) };
}

QList<QVariantMap> NoteTags::cardsWithTag(DbService& db, const QString& tag)
{
    // An empty tag returns no rows without querying.
    if (tag.isEmpty())
        return {};
    QVariantList args = wholeTagSqlArgs(tag);
    // Bound after the two condition values, since the LIMIT placeholder comes last.
    args.append(kMaxTagCards);
    return db.rawQuery(
        SqlStatement("SELECT cards.* FROM notes INNER JOIN cards ON cards.nid = notes.id WHERE ")
            .add(wholeTagSqlCondition())
            .add(" ORDER BY cards.id LIMIT ?")
            .bindAll(args));
}

ResultOf<QList<QVariantMap>> NoteTags::readCardsWithTag(DbService& db, const QString& tag)
{
    return Operation::read<QList<QVariantMap>>({ "tag cards", "数据出错" }, [&] { return cardsWithTag(db, tag); });
}

ResultOf<NoteTags::Added> NoteTags::addTag(DbService& db, qint64 noteId, const QString& tag)
{
    // Checked before any transaction is opened.
    if (tag.isEmpty())
        return ResultOf<Added>::error(QStringLiteral("请输入标签"));
    return Operation::run<NoteTags::Added>(db, { "addTag", "数据出错" }, [&](DbService& tx) -> ResultOf<Added> {
        const std::optional<QVariantMap> note = tx.queryOne("notes", "id = ?", { noteId });
        if (!note)
            return ResultOf<Added>::error(QStringLiteral("找不到笔记"), ErrorKind::NotFound);
        const std::optional<QString> tags = withTagAdded(note->value("tags").toString(), tag);
        // Nothing is written, and mod keeps its value.
        if (!tags)
            return ResultOf<Added>::success({ AddOutcome::AlreadyPresent, *note });
        tx.update("notes", { { "tags", *tags }, { "mod", TimeUtil::nowSecond() } }, "id = ?", { noteId });
        // The row is read again so the caller gets the stored tags and mod.
        return ResultOf<Added>::success(
            { AddOutcome::Added, tx.queryOne("notes", "id = ?", { noteId }).value_or(QVariantMap()) });
    });
}
