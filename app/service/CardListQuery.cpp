#include "service/CardListQuery.h"

#include "service/AppCore.h"
#include "service/DbService.h"
#include "service/NoteTags.h"
#include "service/TodayQueues.h"

#include <QStringList>
#include <algorithm>

namespace {

// A statement assembled from fixed fragments of this file; values go to `args` only.
struct Statement {
    QString text;
    QVariantList args;

    Statement& add(const char* fragment)
    {
        text += QLatin1String(fragment);
        return *this;
    }
    Statement& bind(const QVariant& value)
    {
        args.append(value);
        return *this;
    }
};

constexpr const char* kCardColumns = "cards.id, cards.nid, cards.did, cards.ord, cards.mod, cards.usn, cards.type,"
                                     " cards.queue, cards.due, cards.ivl, cards.factor, cards.reps, cards.lapses,"
                                     " cards.left, cards.odue, cards.odid, cards.flags, cards.data";
constexpr const char* kPlainColumns
    = "id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses, left, odue, odid, flags, data";

const char* typeCondition(int type)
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
        return nullptr;
    }
}

const char* sortColumn(int sort)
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

bool needsNotes(int sort) { return sort == CardListQuery::BySortField || sort == CardListQuery::ByNoteMod; }

void addScope(Statement& sql, const CardListQuery::Scope& scope)
{
    if (scope.deckIds)
        sql.add(" AND cards.did IN (SELECT value FROM json_each(?))").bind(TodayQueues::idsJson(*scope.deckIds));
}

// LIMIT and OFFSET of a page, inside a list that holds at most `cap` rows (no cap: -1).
// False when the page lies wholly past the cap.
bool addPage(Statement& sql, const CardListQuery::Page& page, qint64 cap = -1)
{
    const qint64 offset = std::max<qint64>(0, page.offset);
    qint64 limit = page.limit ? std::max<qint64>(0, *page.limit) : -1;
    if (cap >= 0) {
        if (offset >= cap)
            return false;
        limit = limit < 0 ? cap - offset : std::min(limit, cap - offset);
    }
    sql.add(" LIMIT ? OFFSET ?").bind(limit).bind(offset);
    return true;
}

ResultOf<QList<QVariantMap>> run(DbService& db, const Statement& sql, bool pageInside = true)
{
    if (!pageInside)
        return ResultOf<QList<QVariantMap>>::success({});
    try {
        return ResultOf<QList<QVariantMap>>::success(db.rawQuery(sql.text, sql.args));
    } catch (const DbError& e) {
        return ResultOf<QList<QVariantMap>>::error(DbError::shownText(e, QStringLiteral("数据出错")), ErrorKind::Storage);
    }
}

bool validType(int type) { return type >= 0 && type < CardListQuery::kTypeCount; }
bool validSort(int sort) { return sort >= 0 && sort < CardListQuery::kSortCount; }

ResultOf<QList<QVariantMap>> invalidArgument()
{
    return ResultOf<QList<QVariantMap>>::error(QStringLiteral("数据出错"), ErrorKind::Invalid);
}

int chosen(int value, int options) { return value >= 1 && value <= options ? value : 0; }

} // namespace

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
    return QStringLiteral("created=%1 lapses=%2 grasp=%3 studied=%4 flag=%5 collect=%6 answer=%7")
        .arg(createTimeIndex)
        .arg(lapsesIndex)
        .arg(graspIndex)
        .arg(studyTimeIndex)
        .arg(flagIndex)
        .arg(collectIndex)
        .arg(answerIndex);
}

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

CardListQuery::CardListQuery(DbService* db)
    : m_db(db)
{
}

DbService& CardListQuery::db() const { return m_db ? *m_db : AppCore::instance().db(); }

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

ResultOf<QList<QVariantMap>> CardListQuery::list(
    int type, int sort, bool descending, const Scope& scope, const Page& page)
{
    if (!validType(type) || !validSort(sort))
        return invalidArgument();
    const char* dir = descending ? " DESC" : " ASC";
    Statement sql;

    if (type == History && sort == ByDue) {
        // Learning, review and new segments, each capped on its own, then paged as one list. A
        // page never needs more of a segment than its end: each segment stops there, so the
        // first page reads a few rows per queue (by the queue and due index) instead of
        // sorting every review of the collection.
        qint64 segmentCap = kRowCap;
        if (page.limit)
            segmentCap = std::min(segmentCap, std::max<qint64>(0, page.offset) + std::max<qint64>(0, *page.limit));
        sql.add("SELECT ").add(kPlainColumns).add(" FROM (");
        const char* queues[3] = { "1", "2", "0" };
        const char* segments[3] = { "0", "1", "2" };
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                sql.add(" UNION ALL ");
            sql.add("SELECT * FROM (SELECT ").add(segments[i]).add(" AS segment, revlog.id AS logId, ").add(kCardColumns);
            sql.add(" FROM revlog JOIN cards ON cards.id = revlog.cid WHERE cards.queue = ").add(queues[i]);
            addScope(sql, scope);
            sql.add(" ORDER BY cards.due").add(dir).add(", revlog.id LIMIT ?)").bind(segmentCap);
        }
        sql.add(") ORDER BY segment, due").add(dir).add(", logId");
        addPage(sql, page);
        return run(db(), sql);
    }

    if (type == History) {
        sql.add("SELECT ").add(kCardColumns).add(" FROM revlog JOIN cards ON cards.id = revlog.cid");
        if (needsNotes(sort))
            sql.add(" JOIN notes ON notes.id = cards.nid");
        sql.add(" WHERE 1");
        addScope(sql, scope);
        sql.add(" ORDER BY ").add(sortColumn(sort)).add(dir).add(", revlog.id");
        const bool inside = addPage(sql, page, kRowCap);
        return run(db(), sql, inside);
    }

    sql.add("SELECT ").add(kCardColumns).add(" FROM cards");
    if (needsNotes(sort))
        sql.add(" JOIN notes ON notes.id = cards.nid");
    sql.add(" WHERE 1");
    addScope(sql, scope);
    if (const char* condition = typeCondition(type))
        sql.add(" AND ").add(condition);
    if (type == All && sort == ByDue) {
        sql.add(" AND cards.queue IN (0, 1, 2) ORDER BY CASE cards.queue WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 2 END,"
                " cards.due")
            .add(dir)
            .add(", cards.id");
    } else {
        sql.add(" ORDER BY ").add(sortColumn(sort)).add(dir);
        if (sort != ByCreated)
            sql.add(", cards.id");
    }
    addPage(sql, page);
    return run(db(), sql);
}

ResultOf<QList<QVariantMap>> CardListQuery::keyword(
    const QString& keyword, int type, const Scope& scope, const Page& page)
{
    if (!validType(type))
        return invalidArgument();
    const bool tagSearch = keyword.startsWith(QLatin1Char('#'));
    const QString text = tagSearch ? keyword.mid(1) : keyword;
    // LIKE ignores the case of ASCII letters only; without such letters a plain substring test
    // gives the same rows and is several times faster over a whole collection.
    const bool caseMatters = std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
    // firstCards: only the first kKeywordWindow cards in creation order are looked at.
    auto statement = [&](bool firstCards) {
        Statement sql;
        sql.add("SELECT ").add(kCardColumns);
        if (type == History)
            sql.add(" FROM revlog JOIN cards ON cards.id = revlog.cid JOIN notes ON notes.id = cards.nid WHERE 1");
        else if (firstCards)
            sql.add(" FROM (SELECT * FROM cards ORDER BY id LIMIT ?) AS cards CROSS JOIN notes ON notes.id = cards.nid"
                    " WHERE 1")
                .bind(kKeywordWindow);
        else
            // One pass over the notes in storage order, then their cards by the note index: a
            // search that matches little reads every note once instead of looking each one up.
            sql.add(" FROM notes CROSS JOIN cards ON cards.nid = notes.id WHERE 1");
        addScope(sql, scope);
        if (const char* condition = typeCondition(type))
            sql.add(" AND ").add(condition);
        if (!caseMatters) {
            if (tagSearch)
                sql.add(" AND instr(notes.tags, ?) > 0").bind(text);
            else
                sql.add(" AND (instr(notes.sfld, ?) > 0 OR instr(notes.flds, ?) > 0)").bind(text).bind(text);
        } else {
            const QString pattern = QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
            if (tagSearch)
                sql.add(" AND notes.tags LIKE ? ESCAPE '\\'").bind(pattern);
            else
                sql.add(" AND (notes.sfld LIKE ? ESCAPE '\\' OR notes.flds LIKE ? ESCAPE '\\')").bind(pattern).bind(pattern);
        }
        sql.add(type == History ? " ORDER BY revlog.id" : " ORDER BY cards.id");
        return sql;
    };

    // A word that many notes hold fills the first page from the oldest cards: when the first
    // cards in creation order already give the whole page, it is the page of the whole list
    // (every later card comes after them), and the full pass over the notes is not needed.
    const qint64 offset = std::max<qint64>(0, page.offset);
    if (type != History && page.limit && *page.limit > 0 && offset + *page.limit <= std::min(kKeywordWindow, kRowCap)) {
        Statement sql = statement(true);
        addPage(sql, page, kRowCap);
        auto first = run(db(), sql);
        if (!first.ok() || first.data.size() == *page.limit)
            return first;
    }
    Statement sql = statement(false);
    const bool inside = addPage(sql, page, kRowCap);
    return run(db(), sql, inside);
}

ResultOf<QList<QVariantMap>> CardListQuery::funnel(
    const FunnelChoice& choice, qint64 nowMs, const Scope& scope, const Page& page)
{
    if (choice.isEmpty())
        return ResultOf<QList<QVariantMap>>::error(QStringLiteral("请选择筛选条件"), ErrorKind::Invalid);
    Statement sql;
    sql.add("SELECT ").add(kCardColumns).add(" FROM cards WHERE 1");
    addScope(sql, scope);

    static constexpr qint64 kDayMs = 86400000;
    static constexpr qint64 kCreatedDays[3] = { 30, 180, 365 };
    static constexpr qint64 kStudiedDays[3] = { 7, 30, 180 };
    const qint64 nowSeconds = nowMs / 1000;

    if (const int c = chosen(choice.createTimeIndex, 3))
        sql.add(" AND cards.id > ?").bind(nowMs - kCreatedDays[c - 1] * kDayMs);
    if (const int c = chosen(choice.lapsesIndex, 2))
        sql.add(c == 1 ? " AND cards.lapses <= 3" : " AND cards.lapses > 3");
    if (const int c = chosen(choice.graspIndex, 3)) {
        const char* grasp[3] = { " AND cards.queue = 0", " AND cards.queue != 0 AND cards.ivl < 10",
            " AND cards.type = 2 AND cards.ivl >= 10" };
        sql.add(grasp[c - 1]);
    }
    if (const int c = chosen(choice.studyTimeIndex, 3))
        sql.add(" AND cards.mod > ?").bind(nowSeconds - kStudiedDays[c - 1] * 86400);
    if (const int c = chosen(choice.flagIndex, 5))
        sql.add(" AND cards.flags = ?").bind(c - 1);
    // Looked up per card (by the note's key and the review log's card index), so that a page
    // in creation order stops as soon as it is full.
    if (const int c = chosen(choice.collectIndex, 2)) {
        sql.add(c == 1 ? " AND NOT EXISTS" : " AND EXISTS");
        sql.add(" (SELECT 1 FROM notes WHERE notes.id = cards.nid AND ").add(NoteTags::favouriteSqlCondition()).add(")");
    }
    if (const int c = chosen(choice.answerIndex, 4))
        sql.add(" AND EXISTS (SELECT 1 FROM revlog WHERE revlog.cid = cards.id AND revlog.ease = ?)").bind(c);
    sql.add(" ORDER BY cards.id");
    addPage(sql, page);
    return run(db(), sql);
}
