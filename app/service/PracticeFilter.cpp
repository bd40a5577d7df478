/*
 * Lists the cards of one practice class: by answer ease, by flag colour or by card state.
 * classCards builds one SELECT over cards, joining notes only when a keyword is given. It binds
 * its arguments in placeholder order, so each clause must push its value in the order it writes
 * its "?". A database error comes back as a Storage result, not an exception.
 */
#include "service/PracticeFilter.h"

#include "service/DbService.h"
#include "service/TodayQueues.h"

namespace {

using Rows = ResultOf<QList<QVariantMap>>;

// The condition of a flag or state class over `cards`; the answer classes go through the log.
const char* cardCondition(int type, int classIndex)
{
    if (type == PracticeFilter::ByFlag)
        return "cards.flags = ?";
    switch (classIndex) {
    case 0:
        return "cards.queue != 0 AND cards.ivl < 10";
    case 1:
        return "cards.queue = 0";
    case 2:
        return "cards.type = 2 AND cards.ivl >= 10";
    default:
        return "cards.lapses >= 3";
    }
}

} // namespace

QString PracticeFilter::classLabel(int type, int classIndex)
{
    static const char* const labels[kTypeCount][kClassCount] = {
        { "忘记", "困难", "一般", "简单" },
        { "红色", "橙色", "绿色", "蓝色" },
        { "学习中", "未学习", "已掌握", "疑难" },
    };
    if (type < 0 || type >= kTypeCount || classIndex < 0 || classIndex >= kClassCount)
        return {};
    return QString::fromUtf8(labels[type][classIndex]);
}

ResultOf<QList<QVariantMap>> PracticeFilter::classCards(
    DbService& db, int type, int classIndex, const CardListScope& scope, const QString& keyword)
{
    if (type < 0 || type >= kTypeCount || classIndex < 0 || classIndex >= kClassCount)
        return Rows::error(QStringLiteral("数据出错"), ErrorKind::Invalid);
    const bool byKeyword = !keyword.isEmpty();
    QString sql = QStringLiteral("SELECT cards.* FROM cards");
    QVariantList args;
    if (byKeyword)
        sql += QStringLiteral(" INNER JOIN notes ON notes.id = cards.nid");
    if (type == ByAnswer) {
        // Each card once, however often it was answered with that ease.
        sql += QStringLiteral(" WHERE cards.id IN (SELECT cid FROM revlog WHERE ease = ?)");
        // Ease is 1-based, so classIndex 0 binds ease = 1 and classIndex 3 binds ease = 4.
        args << classIndex + 1;
    } else {
        sql += QStringLiteral(" WHERE ") + QLatin1String(cardCondition(type, classIndex));
        // Only the flag condition has a placeholder. Flag values are also 1-based, so classIndex 2
        // gives cards.flags = 3.
        if (type == ByFlag)
            args << classIndex + 1;
    }
    if (scope.deckIds) {
        // The whole id list goes as one JSON array bound to a single placeholder, so any number of
        // decks needs only one argument.
        sql += QStringLiteral(" AND cards.did IN (SELECT value FROM json_each(?))");
        args << TodayQueues::idsJson(*scope.deckIds);
    }
    if (byKeyword) {
        sql += QStringLiteral(" AND notes.flds LIKE ? ESCAPE '\\'");
        args << QStringLiteral("%") + CardListQuery::escapeLike(keyword) + QStringLiteral("%");
    }
    // Answer classes and keyword searches are capped at kRowCap rows; flag and state lists are
    // not.
    if (type == ByAnswer || byKeyword) {
        sql += QStringLiteral(" LIMIT ?");
        args << kRowCap;
    }
    try {
        return Rows::success(db.rawQuery(sql, args));
    } catch (const DbError& e) {
        return Rows::error(DbError::shownText(e, QStringLiteral("数据出错")), ErrorKind::Storage);
    }
}
