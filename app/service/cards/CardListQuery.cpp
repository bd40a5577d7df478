/*
 * Builds the SQL for card lists and runs it on one connection. `ordered` turns a spec (a listing
 * by type and sort, a keyword search, funnel options or a practice class) into one or more arms,
 * the sort keys and an unordered filter. `pageStatement` turns these into one page, read by offset
 * or after a given key. `count` and `ids` use the filter alone. `start` joins a count with the
 * first page, with a one-pass route for keyword lists outside History. Each page row carries its
 * sort key as `_k` columns, which `splitKeys` moves into `keys`, so a caller can pass the last
 * row's key as `after` to read on.
 */
#include "service/cards/CardListQuery.h"

#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/notes/NoteTags.h"
#include "service/cards/PracticeFilter.h"
#include "service/collection/SqlStatement.h"
#include "service/study/TodayQueues.h"

#include <QStringList>
#include <algorithm>
#include <string>

namespace {

using Statement = SqlStatement;

// Qualified because the arms join cards with notes or revlog. The plain names below are for the
// outer select of the segmented order, where the columns are those of the inner selects.
const SqlText kCardColumns = "cards.id, cards.nid, cards.did, cards.ord, cards.mod, cards.usn, cards.type,"
                             " cards.queue, cards.due, cards.ivl, cards.factor, cards.reps, cards.lapses,"
                             " cards.left, cards.odue, cards.odid, cards.flags, cards.data";
const SqlText kPlainColumns = "id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, "
                              "left, odue, odid, flags, data";

// The WHERE part for a list type. Types without a case (All, History and any others) give an empty
// text, and callers then add nothing. New, Learning and Mastered are the same conditions as the
// funnel's grasp options 1 to 3.
SqlText typeCondition(int type)
{
    switch (type) {
    case CardListQuery::New:
        return "cards.queue = 0";
    case CardListQuery::Learning:
        return "cards.queue != 0 AND cards.ivl < 10";
    case CardListQuery::Mastered:
        return "cards.type = 2 AND cards.ivl >= 10";
    case CardListQuery::Hard:
        return "cards.lapses >= 3";
    case CardListQuery::Suspended:
        return "cards.queue = -1";
    default:
        return {};
    }
}

// Sorts without a case, ByCreated among them, order by card id.
SqlText sortColumn(int sort)
{
    switch (sort) {
    case CardListQuery::BySortField:
        return "notes.sfld";
    case CardListQuery::ByCardMod:
        return "cards.mod";
    case CardListQuery::ByNoteMod:
        return "notes.mod";
    case CardListQuery::ByDue:
        return "cards.due";
    case CardListQuery::ByReps:
        return "cards.reps";
    case CardListQuery::ByInterval:
        return "cards.ivl";
    default:
        return "cards.id";
    }
}

// Only these two sorts read a notes column, so only they join notes.
bool needsNotes(int sort) { return sort == CardListQuery::BySortField || sort == CardListQuery::ByNoteMod; }

// Without deck ids the list covers every deck. With them, the ids go in as one JSON parameter, so
// the SQL text is the same whatever the number of decks.
void addScope(Statement& sql, const CardListQuery::Scope& scope)
{
    if (scope.deckIds)
        sql.add(" AND cards.did IN (SELECT value FROM json_each(?))").bind(TodayQueues::idsJson(*scope.deckIds));
}

using Rows = ResultOf<QList<QVariantMap>>;

// A read the database refused: logged once, shown as "数据出错".
constexpr Operation::Kind kListRead { "card list", "数据出错" };

// Checked before the switches below; an out-of-range type or sort makes the spec invalid rather
// than falling back.
bool validType(int type) { return type >= 0 && type < CardListQuery::kTypeCount; }
bool validSort(int sort) { return sort >= 0 && sort < CardListQuery::kSortCount; }

// Options are numbered from 1. Zero, and any value past the option count, mean "not chosen":
// chosen(4, 3) gives 0 and chosen(2, 3) gives 2.
int chosen(int value, int options) { return value >= 1 && value <= options ? value : 0; }

// One column of the order: an expression of the arm's tables and its direction.
struct Key {
    SqlText expr;
    // With `expr` this sets ASC or DESC both in ORDER BY and in the direction of the `after`
    // comparison.
    bool descending;
};

// A list as SQL: the rows come from one or more arms (SELECT ... FROM ... WHERE ..., without the
// select list), in the order of `keys`; with several arms the arms come one after the other
// (the due order's segments), each in the order of `keys`. `filter` is the FROM and WHERE part
// that gives the same rows unordered, for the count and the ids.
struct Ordered {
    // More than one only for the due order, whose segments are read one after another.
    QList<Statement> arms;
    QList<Key> keys;
    // Used by count and ids and, for keyword lists outside History, by `start`; it may walk the
    // tables in another order than the arms.
    Statement filter;
    // Keyword lists: the cards whose note matches, read in storage order of the notes (one pass,
    // best when few match) for the count; the pages walk the cards in order instead.
    bool valid = true;
    // The message given when `valid` is false; when empty the generic "数据出错" is given.
    QString refusal;
};

// The condition "the row comes after `after`" in the order of `keys`; the first key also as a
// plain range, so that an index on it starts at the right place.
void addAfter(Statement& sql, const QList<Key>& keys, const QVariantList& after, int firstValue)
{
    // Example with keys (a DESC, b ASC) and after [x, y] from index 0: " AND a <= x AND (a < x OR
    // (a = x AND (b > y)))". The comparisons are strict, so the row equal to `after` on every key
    // is left out.
    const int n = int(keys.size());
    sql.add(" AND ")
        .add(keys[0].expr)
        .add(keys[0].descending ? SqlText(" <= ?") : SqlText(" >= ?"))
        .bind(after.value(firstValue));
    sql.add(" AND (");
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            sql.add(" AND (");
        sql.add(keys[i].expr)
            .add(keys[i].descending ? SqlText(" < ?") : SqlText(" > ?"))
            .bind(after.value(firstValue + i));
        if (i + 1 < n)
            sql.add(" OR (").add(keys[i].expr).add(" = ?").bind(after.value(firstValue + i));
    }
    // Closes the "(" after the first AND and each nested "OR (" and "AND (".
    for (int i = 0; i < n; ++i)
        sql.add(i + 1 < n ? SqlText("))") : SqlText(")"));
}

// The aliases `_k0`, `_k1`... are read back by splitKeys and named by the outer ORDER BY of the
// segmented order.
void addKeyColumns(Statement& sql, const QList<Key>& keys)
{
    for (int i = 0; i < keys.size(); ++i)
        sql.add(", ").add(keys[i].expr).add(" AS _k").addNumber(i);
}

// `byAlias` is for the outer query over the segments, which can only name the columns of its
// subquery.
void addOrder(Statement& sql, const QList<Key>& keys, bool byAlias)
{
    sql.add(" ORDER BY ");
    for (int i = 0; i < keys.size(); ++i) {
        if (i > 0)
            sql.add(", ");
        if (byAlias)
            sql.add("_k").addNumber(i);
        else
            sql.add(keys[i].expr);
        sql.add(keys[i].descending ? SqlText(" DESC") : SqlText(" ASC"));
    }
}

// A leading '#' searches the tags for the rest of the keyword; any other keyword searches the sort
// field and all fields.
void addMatch(Statement& sql, const QString& keyword)
{
    const bool tagSearch = keyword.startsWith(QLatin1Char('#'));
    const QString text = tagSearch ? keyword.mid(1) : keyword;
    // LIKE ignores the case of ASCII letters only; without such letters a plain substring test
    // gives the same rows and is several times faster over a whole collection.
    const bool caseMatters = std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
    // For example "猫" is matched with instr, which is case-sensitive, and "Cat" with LIKE '%Cat%',
    // which also matches "cat".
    if (!caseMatters) {
        if (tagSearch)
            sql.add(" AND instr(notes.tags, ?) > 0").bind(text);
        else
            sql.add(" AND (instr(notes.sfld, ?) > 0 OR instr(notes.flds, ?) > 0)").bind(text).bind(text);
    } else {
        // The text is escaped so that its % and _ match themselves under ESCAPE '\'.
        const QString pattern = QLatin1Char('%') + CardListQuery::escapeLike(text) + QLatin1Char('%');
        if (tagSearch)
            sql.add(" AND notes.tags LIKE ? ESCAPE '\\'").bind(pattern);
        else
            sql.add(" AND (notes.sfld LIKE ? ESCAPE '\\' OR notes.flds LIKE ? ESCAPE '\\')").bind(pattern).bind(pattern);
    }
}

// Each chosen option adds one condition, so the options combine with AND. Card ids are compared
// with times in milliseconds and cards.mod with times in seconds. For example created option 2
// keeps cards whose id is above nowMs − 180 × 86400000.
void addFunnel(Statement& sql, const FunnelChoice& choice, qint64 nowMs)
{
    static constexpr qint64 kDayMs = 86400000;
    static constexpr qint64 kCreatedDays[3] = { 30, 180, 365 };
    static constexpr qint64 kStudiedDays[3] = { 7, 30, 180 };
    const qint64 nowSeconds = nowMs / 1000;

    // Option numbers start at 1 and the arrays at 0, hence c − 1.
    if (const int c = chosen(choice.createTimeIndex, 3))
        sql.add(" AND cards.id > ?").bind(nowMs - kCreatedDays[c - 1] * kDayMs);
    if (const int c = chosen(choice.lapsesIndex, 2))
        sql.add(c == 1 ? SqlText(" AND cards.lapses <= 3") : SqlText(" AND cards.lapses > 3"));
    if (const int c = chosen(choice.graspIndex, 3)) {
        const SqlText grasp[3] = { " AND cards.queue = 0", " AND cards.queue != 0 AND cards.ivl < 10",
            " AND cards.type = 2 AND cards.ivl >= 10" };
        sql.add(grasp[c - 1]);
    }
    if (const int c = chosen(choice.studyTimeIndex, 3))
        sql.add(" AND cards.mod > ?").bind(nowSeconds - kStudiedDays[c - 1] * 86400);
    // Flag option 1 keeps flags = 0, option 5 keeps flags = 4.
    if (const int c = chosen(choice.flagIndex, 5))
        sql.add(" AND cards.flags = ?").bind(c - 1);
    // Looked up per card (by the note's key and the review log's card index), so that a page
    // in creation order stops as soon as it is full.
    if (const int c = chosen(choice.collectIndex, 2)) {
        // Option 1 keeps the cards whose note is not a favourite, option 2 those whose note is.
        sql.add(c == 1 ? SqlText(" AND NOT EXISTS") : SqlText(" AND EXISTS"));
        sql.add(" (SELECT 1 FROM notes WHERE notes.id = cards.nid AND ").add(NoteTags::favouriteSqlCondition()).add(")");
    }
    // The option number is the answer ease itself, 1 to 4.
    if (const int c = chosen(choice.answerIndex, 4))
        sql.add(" AND EXISTS (SELECT 1 FROM revlog WHERE revlog.cid = cards.id AND revlog.ease = ?)").bind(c);
}

// The SQL of a list.
Ordered ordered(const CardListSpec& spec)
{
    using Q = CardListQuery;
    Ordered out;
    const int type = spec.type;
    const SqlText typeCond = typeCondition(type);
    switch (spec.kind) {
    case CardListSpec::Listing: {
        const int sort = spec.sort;
        const bool desc = spec.descending;
        if (!validType(type) || !validSort(sort)) {
            out.valid = false;
            return out;
        }
        // History lists review log entries joined to their cards, so a card reviewed three times
        // is listed three times. revlog.id breaks ties in the sort.
        if (type == Q::History) {
            out.filter.add(" FROM revlog JOIN cards ON cards.id = revlog.cid WHERE 1");
            addScope(out.filter, spec.scope);
            // Three arms by queue, in the order learning (1), review (2), new (0). The filter
            // keeps the same three queues, so the count equals the rows of the arms together.
            if (sort == Q::ByDue) {
                // Learning, review and new segments, each walking the queue and due index.
                out.filter.add(" AND cards.queue IN (0, 1, 2)");
                out.keys = { { "cards.due", desc }, { "revlog.id", false } };
                for (const SqlText& queue : { SqlText("1"), SqlText("2"), SqlText("0") }) {
                    Statement arm;
                    arm.add(" FROM revlog JOIN cards ON cards.id = revlog.cid WHERE cards.queue = ").add(queue);
                    addScope(arm, spec.scope);
                    out.arms.append(arm);
                }
                return out;
            }
            Statement arm;
            arm.add(" FROM revlog JOIN cards ON cards.id = revlog.cid");
            if (needsNotes(sort))
                arm.add(" JOIN notes ON notes.id = cards.nid");
            arm.add(" WHERE 1");
            addScope(arm, spec.scope);
            out.arms.append(arm);
            out.keys = { { sortColumn(sort), desc }, { "revlog.id", false } };
            return out;
        }
        // The listing filter needs no notes, since neither the type nor the scope reads a note
        // column.
        out.filter.add(" FROM cards WHERE 1");
        addScope(out.filter, spec.scope);
        if (!typeCond.isEmpty())
            out.filter.add(" AND ").add(typeCond);
        // Only All with the due sort is segmented; other types sorted by due use one arm ordered
        // by cards.due.
        if (type == Q::All && sort == Q::ByDue) {
            out.filter.add(" AND cards.queue IN (0, 1, 2)");
            out.keys = { { "cards.due", desc }, { "cards.id", false } };
            for (const SqlText& queue : { SqlText("1"), SqlText("2"), SqlText("0") }) {
                Statement arm;
                arm.add(" FROM cards WHERE cards.queue = ").add(queue);
                addScope(arm, spec.scope);
                out.arms.append(arm);
            }
            return out;
        }
        Statement arm;
        arm.add(" FROM ");
        // The note orders walk the notes by their index and each note's cards by theirs.
        arm.add(
            needsNotes(sort) ? SqlText("notes CROSS JOIN cards ON cards.nid = notes.id") : SqlText("cards"));
        arm.add(" WHERE 1");
        addScope(arm, spec.scope);
        if (!typeCond.isEmpty())
            arm.add(" AND ").add(typeCond);
        out.arms.append(arm);
        // cards.id is unique and is the whole key here. Every other sort adds cards.id after its
        // column, so no two rows have the same key and `after` never skips or repeats a row.
        if (sort == Q::ByCreated)
            out.keys = { { "cards.id", desc } };
        else if (sort == Q::ByNoteMod)
            out.keys = { { "notes.mod", desc }, { "cards.id", false } };
        else
            out.keys = { { sortColumn(sort), desc }, { "cards.id", false } };
        return out;
    }
    // The sort of the spec is not used: keyword lists are ordered by card id, or by review log id
    // for History.
    case CardListSpec::Keyword: {
        if (!validType(type)) {
            out.valid = false;
            return out;
        }
        Statement arm;
        if (type == Q::History) {
            arm.add(" FROM revlog JOIN cards ON cards.id = revlog.cid JOIN notes ON notes.id = cards.nid WHERE 1");
            out.keys = { { "revlog.id", false } };
        } else {
            // Pages walk the cards in id order and look up each card's note. The filter below does
            // the opposite, with the notes as the outer loop.
            arm.add(" FROM cards CROSS JOIN notes ON notes.id = cards.nid WHERE 1");
            out.keys = { { "cards.id", false } };
        }
        addScope(arm, spec.scope);
        if (!typeCond.isEmpty())
            arm.add(" AND ").add(typeCond);
        addMatch(arm, spec.keyword);
        out.arms.append(arm);
        // One pass over the notes in storage order, then their cards by the note index: a
        // search that matches little reads every note once instead of looking each one up.
        if (type == Q::History)
            out.filter = arm;
        else {
            out.filter.add(" FROM notes CROSS JOIN cards ON cards.nid = notes.id WHERE 1");
            addScope(out.filter, spec.scope);
            if (!typeCond.isEmpty())
                out.filter.add(" AND ").add(typeCond);
            addMatch(out.filter, spec.keyword);
        }
        return out;
    }
    case CardListSpec::Funnel: {
        // A funnel with no option chosen is refused with a prompt rather than listing every card.
        if (spec.funnel.isEmpty()) {
            out.valid = false;
            out.refusal = QStringLiteral("请选择筛选条件");
            return out;
        }
        Statement arm;
        arm.add(" FROM cards WHERE 1");
        addScope(arm, spec.scope);
        addFunnel(arm, spec.funnel, spec.nowMs);
        out.arms.append(arm);
        out.filter = arm;
        out.keys = { { "cards.id", false } };
        return out;
    }
    case CardListSpec::Practice: {
        const SqlText condition = PracticeFilter::classCondition(spec.practiceType, spec.practiceClass);
        // An empty condition means the practice type or class is unknown, and the spec is invalid.
        if (condition.isEmpty()) {
            out.valid = false;
            return out;
        }
        Statement arm;
        arm.add(spec.keyword.isEmpty()
                ? SqlText(" FROM cards WHERE ")
                : SqlText(" FROM cards CROSS JOIN notes ON notes.id = cards.nid WHERE "));
        arm.add(condition);
        // For types other than ByState the condition has one parameter, the class index plus one.
        if (spec.practiceType != PracticeFilter::ByState)
            arm.bind(spec.practiceClass + 1);
        addScope(arm, spec.scope);
        // Here the keyword is always matched with LIKE over the fields only, without the tag
        // search and without the instr route of addMatch.
        if (!spec.keyword.isEmpty())
            arm.add(" AND notes.flds LIKE ? ESCAPE '\\'")
                .bind(QLatin1Char('%') + CardListQuery::escapeLike(spec.keyword) + QLatin1Char('%'));
        out.arms.append(arm);
        out.filter = arm;
        out.keys = { { "cards.id", false } };
        return out;
    }
    }
    // Reached only for a kind outside the four cases.
    out.valid = false;
    return out;
}

// An invalid spec becomes an Invalid error without touching the database.
template <typename T> ResultOf<T> refused(const Ordered& o)
{
    return ResultOf<T>::error(o.refusal.isEmpty() ? QStringLiteral("数据出错") : o.refusal, ErrorKind::Invalid);
}

// Moves the key columns (_k0, _k1, ...) of each row into the keys.
CardPageRows splitKeys(QList<QVariantMap> rows, int keyCount)
{
    // take() removes the key columns from each row, so rows hold only card columns. keyCount
    // includes the segment column when there are several arms.
    CardPageRows out;
    out.keys.reserve(rows.size());
    for (QVariantMap& row : rows) {
        QVariantList key;
        for (int i = 0; i < keyCount; ++i)
            key.append(row.take(QStringLiteral("_k%1").arg(i)));
        out.keys.append(key);
    }
    out.rows = std::move(rows);
    return out;
}

// A page's cards are shown with their notes (the tiles, the pager): a page whose notes cannot
// be read is a page that failed, never one of blank tiles. Throws DbError as the page read does.
void requireNotesReadable(DbService& db, const QList<QVariantMap>& rows)
{
    // No rows, no notes to check.
    if (rows.isEmpty())
        return;
    QStringList noteIds;
    noteIds.reserve(rows.size());
    for (const QVariantMap& row : rows)
        noteIds.append(QString::number(row.value("nid").toLongLong()));
    // The count is discarded: the query runs for the DbError it throws when the notes cannot be
    // read. Rows with nids 5 and 7 bind "[5,7]".
    db.rawQuery("SELECT count(*) AS n FROM notes WHERE id IN (SELECT value FROM json_each(?))",
        { QLatin1Char('[') + noteIds.join(QLatin1Char(',')) + QLatin1Char(']') });
}

// The statement of a page of the list.
Statement pageStatement(const Ordered& o, const CardListPage& page, const QVariantList& after)
{
    // A negative offset counts as 0. Without a limit -1 is bound, which SQLite takes as no limit.
    const qint64 offset = std::max<qint64>(0, page.offset);
    const qint64 limit = page.limit ? std::max<qint64>(0, *page.limit) : -1;
    Statement sql;
    if (o.arms.size() == 1) {
        sql.add("SELECT ").add(kCardColumns);
        addKeyColumns(sql, o.keys);
        sql.add(o.arms[0]);
        // With a key, the rows come after it; the offset still applies on top.
        if (!after.isEmpty())
            addAfter(sql, o.keys, after, 0);
        addOrder(sql, o.keys, false);
        sql.add(" LIMIT ? OFFSET ?").bind(limit).bind(offset);
        return sql;
    }
    // Segments one after the other: the key starts with the segment. Each segment stops at the
    // page's end, so a first page reads a few rows of each by its index instead of sorting them all.
    QList<Key> keys { { "segment", false } };
    keys += o.keys;
    const int afterSegment = after.isEmpty() ? -1 : after.value(0).toInt();
    sql.add("SELECT ").add(kPlainColumns);
    for (int i = 0; i < keys.size(); ++i)
        sql.add(", _k").addNumber(i);
    sql.add(" FROM (");
    bool first = true;
    for (int segment = 0; segment < o.arms.size(); ++segment) {
        // Segments before the one in `after` are done and left out. The one in `after` continues
        // past its key, and later ones are read from their start.
        if (segment < afterSegment)
            continue;
        if (!first)
            sql.add(" UNION ALL ");
        first = false;
        // Each arm is wrapped in its own SELECT, since SQLite allows ORDER BY and LIMIT only on
        // the last member of a UNION ALL.
        sql.add("SELECT * FROM (SELECT ").add(kCardColumns).add(", ").addNumber(segment);
        sql.add(" AS _k0");
        for (int i = 0; i < o.keys.size(); ++i)
            sql.add(", ").add(o.keys[i].expr).add(" AS _k").addNumber(i + 1);
        sql.add(o.arms[segment]);
        if (segment == afterSegment)
            addAfter(sql, o.keys, after, 1);
        addOrder(sql, o.keys, false);
        // No row past offset + limit in one segment can be on the page. For example offset 50 and
        // limit 50 read at most 100 rows of each segment.
        sql.add(" LIMIT ?)").bind(limit < 0 ? qint64(-1) : offset + limit);
    }
    sql.add(")");
    addOrder(sql, keys, true);
    sql.add(" LIMIT ? OFFSET ?").bind(limit).bind(offset);
    // When `after` names a segment past the last arm, nothing is selected and the statement gives
    // no rows.
    if (first)
        sql = Statement("SELECT 1 WHERE 0");
    return sql;
}

} // namespace

// True when no option counts as chosen under chosen and that option's count in kOptionCounts.
bool FunnelChoice::isEmpty() const
{
    const int values[7] = { createTimeIndex, lapsesIndex, graspIndex, studyTimeIndex, flagIndex, answerIndex, collectIndex };
    for (int i = 0; i < 7; ++i)
        if (chosen(values[i], kOptionCounts[i]))
            return false;
    return true;
}

QString FunnelChoice::describe() const
{
    // The raw indexes, chosen or not.
    return QStringLiteral("created=%1 lapses=%2 grasp=%3 studied=%4 flag=%5 collect=%6 answer=%7")
        .arg(createTimeIndex)
        .arg(lapsesIndex)
        .arg(graspIndex)
        .arg(studyTimeIndex)
        .arg(flagIndex)
        .arg(collectIndex)
        .arg(answerIndex);
}

// Items that do not parse as a number are dropped: "3, x,,5" gives decks 3 and 5.
CardListScope CardListScope::ofSubIds(const QString& subIdsStr)
{
    QList<qint64> ids;
    for (const QString& item : subIdsStr.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = item.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return decks(ids);
}

CardListQuery::CardListQuery(DbService& db)
    : m_db(&db)
{
}

DbService& CardListQuery::db() const { return *m_db; }

// Backslash, % and _ get a backslash in front, to match the ESCAPE '\' of the LIKE clauses:
// "50%_off" becomes "50\%\_off".
QString CardListQuery::escapeLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Each factory sets only the fields its kind reads; the rest keep their defaults.
CardListSpec CardListSpec::listing(int type, int sort, bool descending, const CardListScope& scope)
{
    CardListSpec spec;
    spec.kind = Listing;
    spec.type = type;
    spec.sort = sort;
    spec.descending = descending;
    spec.scope = scope;
    return spec;
}

CardListSpec CardListSpec::ofKeyword(const QString& keyword, int type, const CardListScope& scope)
{
    CardListSpec spec;
    spec.kind = Keyword;
    spec.keyword = keyword;
    spec.type = type;
    spec.scope = scope;
    return spec;
}

CardListSpec CardListSpec::ofFunnel(const FunnelChoice& choice, qint64 nowMs, const CardListScope& scope)
{
    CardListSpec spec;
    spec.kind = Funnel;
    spec.funnel = choice;
    spec.nowMs = nowMs;
    spec.scope = scope;
    return spec;
}

CardListSpec CardListSpec::ofPractice(int type, int classIndex, const QString& keyword, const CardListScope& scope)
{
    CardListSpec spec;
    spec.kind = Practice;
    spec.practiceType = type;
    spec.practiceClass = classIndex;
    spec.keyword = keyword;
    spec.scope = scope;
    return spec;
}

// This and the next two read a page and drop its keys, passing an error on with its message and
// kind.
ResultOf<QList<QVariantMap>> CardListQuery::list(
    int type, int sort, bool descending, const Scope& scope, const Page& page)
{
    auto rows = this->page(Spec::listing(type, sort, descending, scope), page);
    return rows.ok() ? Rows::success(std::move(rows.data.rows)) : Rows::error(rows.message, rows.kind);
}

ResultOf<QList<QVariantMap>> CardListQuery::keyword(
    const QString& keyword, int type, const Scope& scope, const Page& page)
{
    auto rows = this->page(Spec::ofKeyword(keyword, type, scope), page);
    return rows.ok() ? Rows::success(std::move(rows.data.rows)) : Rows::error(rows.message, rows.kind);
}

ResultOf<QList<QVariantMap>> CardListQuery::funnel(
    const FunnelChoice& choice, qint64 nowMs, const Scope& scope, const Page& page)
{
    auto rows = this->page(Spec::ofFunnel(choice, nowMs, scope), page);
    return rows.ok() ? Rows::success(std::move(rows.data.rows)) : Rows::error(rows.message, rows.kind);
}

ResultOf<CardPageRows> CardListQuery::page(const Spec& spec, const Page& page, const QVariantList& after)
{
    const Ordered o = ordered(spec);
    if (!o.valid)
        return refused<CardPageRows>(o);
    const Statement sql = pageStatement(o, page, after);
    // One more key when there are several arms: the segment column added by pageStatement.
    const int keyCount = int(o.keys.size()) + (o.arms.size() > 1 ? 1 : 0);
    // The page and the check of its notes run in one read, so a note that cannot be read fails the
    // page as a whole.
    return Operation::read<CardPageRows>(kListRead, [&] {
        CardPageRows rows = splitKeys(db().rawQuery(sql), keyCount);
        requireNotesReadable(db(), rows.rows);
        return rows;
    });
}

ResultOf<qint64> CardListQuery::count(const Spec& spec)
{
    const Ordered o = ordered(spec);
    if (!o.valid)
        return refused<qint64>(o);
    Statement sql;
    sql.add("SELECT count(*) AS n");
    // The filter, not the arms: for the due order its queue condition covers the same rows as the
    // three segments.
    sql.add(o.filter);
    return Operation::read<qint64>(kListRead, [&] { return db().rawQuery(sql).value(0).value("n").toLongLong(); });
}

ResultOf<QList<qint64>> CardListQuery::ids(const Spec& spec)
{
    const Ordered o = ordered(spec);
    if (!o.valid)
        return refused<QList<qint64>>(o);
    Statement sql;
    sql.add("SELECT cards.id AS id");
    sql.add(o.filter);
    return Operation::read<QList<qint64>>(kListRead, [&] { return db().queryIds(sql); });
}

bool CardListQuery::notesAtMost(qint64 limit)
{
    const ResultOf<bool> atMost = Operation::read<bool>(kListRead, [&] {
        // At most limit + 1 notes are read, so the scan stops early. With limit 1000, 1001 rows
        // mean false. A failed read also gives false.
        const auto rows = db().rawQuery("SELECT count(*) AS n FROM (SELECT 1 FROM notes LIMIT ?)", { limit + 1 });
        return rows.value(0).value("n").toLongLong() <= limit;
    });
    return atMost.ok() && atMost.data;
}

ResultOf<CardListStart> CardListQuery::start(const Spec& spec, qint64 pageSize, qint64 wholeUpTo)
{
    using Started = ResultOf<CardListStart>;
    const Ordered o = ordered(spec);
    if (!o.valid)
        return refused<CardListStart>(o);
    // A page size below 1 is read as 1.
    pageSize = std::max<qint64>(1, pageSize);
    return Operation::read<CardListStart>(kListRead, [&]() -> Started {
        CardListStart start;
        if (spec.kind == Spec::Keyword && spec.type != History) {
            // One pass over the notes counts the matching cards and keeps the ids of the first
            // ones; their rows are then read by id. A word in every note costs that one pass too.
            const qint64 kept = std::max(wholeUpTo, pageSize);
            Statement pass;
            pass.add("SELECT count(*) AS n, brilo_least_ids(cards.id, ?) AS first").bind(kept);
            pass.add(o.filter);
            const QVariantMap found = db().rawQuery(pass).value(0);
            start.count = found.value("n").toLongLong();
            start.complete = start.count <= kept;
            // An empty list needs no second read; `complete` is already true.
            if (start.count == 0)
                return Started::success(std::move(start));
            Statement rows;
            rows.add("SELECT ").add(kCardColumns).add(", cards.id AS _k0 FROM cards");
            rows.add(" WHERE cards.id IN (SELECT value FROM json_each(?)) ORDER BY cards.id LIMIT ?")
                .bind(found.value("first").toString())
                .bind(start.complete ? kept : pageSize);
            start.first = splitKeys(db().rawQuery(rows), 1);
            // A card gone between the two reads leaves the list shorter than counted: later pages
            // are read again from the rows that are still there.
            if (start.complete)
                start.count = start.first.rows.size();
            return Started::success(std::move(start));
        }
        // Other lists count first and read the first page only when the count is above zero.
        const auto n = count(spec);
        if (!n.ok())
            return Started::error(n.message, n.kind);
        start.count = n.data;
        if (start.count > 0) {
            auto first = page(spec, { 0, pageSize });
            if (!first.ok())
                return Started::error(first.message, first.kind);
            start.first = std::move(first.data);
        }
        // For example a count of 30 with a page of 50 is complete; a count of 0 is complete with
        // no rows.
        start.complete = start.count <= start.first.rows.size();
        return Started::success(std::move(start));
    });
}
