/*
 * Maps a filter type and class index to a label, an SQL condition over `cards` and a card-list
 * spec. classCards checks the pair through classCondition before it reads the spec's rows through
 * CardListQuery.
 */
#include "service/cards/PracticeFilter.h"

#include "service/collection/DbService.h"

QString PracticeFilter::classLabel(int type, int classIndex)
{
    // Rows follow the Type enum (ByAnswer, ByFlag, ByState); columns are class indexes 0 to 3.
    static const char* const labels[kTypeCount][kClassCount] = {
        { "忘记", "困难", "一般", "简单" },
        { "红色", "橙色", "绿色", "蓝色" },
        { "学习中", "未学习", "已掌握", "疑难" },
    };
    // An out-of-range type or class gives an empty label rather than reading past the table.
    if (type < 0 || type >= kTypeCount || classIndex < 0 || classIndex >= kClassCount)
        return {};
    return QString::fromUtf8(labels[type][classIndex]);
}

SqlText PracticeFilter::classCondition(int type, int classIndex)
{
    if (type < 0 || type >= kTypeCount || classIndex < 0 || classIndex >= kClassCount)
        return {};
    // Each card once, however often it was answered with that ease.
    if (type == ByAnswer)
        return "cards.id IN (SELECT cid FROM revlog WHERE ease = ?)";
    // For ByAnswer and ByFlag the class changes only the bound value, never the SQL text.
    if (type == ByFlag)
        return "cards.flags = ?";
    // These ByState conditions can overlap: a card with queue 1, ivl 5 and 3 lapses matches both
    // class 0 and class 3.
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

CardListSpec PracticeFilter::spec(int type, int classIndex, const CardListScope& scope, const QString& keyword)
{
    return CardListSpec::ofPractice(type, classIndex, keyword, scope);
}

ResultOf<QList<QVariantMap>> PracticeFilter::classCards(
    DbService& db, int type, int classIndex, const CardListScope& scope, const QString& keyword)
{
    // An empty condition means the type or class is out of range, so Invalid is returned before
    // any query runs.
    if (classCondition(type, classIndex).isEmpty())
        return ResultOf<QList<QVariantMap>>::error(QStringLiteral("数据出错"), ErrorKind::Invalid);
    auto rows = CardListQuery(db).page(spec(type, classIndex, scope, keyword), {});
    if (!rows.ok())
        return ResultOf<QList<QVariantMap>>::error(rows.message, rows.kind);
    return ResultOf<QList<QVariantMap>>::success(std::move(rows.data.rows));
}
