/*
 * Converts a DecksModel to and from a QVariantMap whose keys are the member names, with the three
 * card lists stored as QVariantLists of row maps. listsLoaded is not among the keys, so a model
 * rebuilt by fromMap always has its default of true.
 */
#include "service/decks/DecksModel.h"

#include <QVariantList>

namespace {
QList<QVariantMap> rows(const QVariant& value)
{
    QList<QVariantMap> list;
    // Items that are not maps become empty maps rather than being skipped, so the list keeps its
    // length.
    for (const QVariant& item : value.toList())
        list.append(item.toMap());
    return list;
}

QVariantList variants(const QList<QVariantMap>& list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const QVariantMap& row : list)
        out.append(row);
    return out;
}
}

DecksModel DecksModel::fromMap(const QVariantMap& map)
{
    DecksModel model;
    model.deckMap = map.value("deckMap").toMap();
    model.subIdsStr = map.value("subIdsStr").toString();
    // A missing or non-numeric value reads as 0 through toLongLong.
    model.todayNwCount = map.value("todayNwCount").toLongLong();
    model.todayRevCout = map.value("todayRevCout").toLongLong();
    model.todayStudyedCount = map.value("todayStudyedCount").toLongLong();
    model.totalLearned = map.value("totalLearned").toLongLong();
    model.totalCount = map.value("totalCount").toLongLong();
    model.totalNwCount = map.value("totalNwCount").toLongLong();
    model.totalLearning = map.value("totalLearning").toLongLong();
    model.totalGrasp = map.value("totalGrasp").toLongLong();
    model.todayLearningCount = map.value("todayLearningCount").toLongLong();
    model.todayNwCardList = rows(map.value("todayNwCardList"));
    model.todayRevCardList = rows(map.value("todayRevCardList"));
    model.todayLearningList = rows(map.value("todayLearningList"));
    return model;
}

QVariantMap DecksModel::toMap() const
{
    // The keys match fromMap exactly, including the spellings todayRevCout and todayStudyedCount,
    // so a map written here reads back to the same counts and lists.
    return {
        { "deckMap", deckMap },
        { "subIdsStr", subIdsStr },
        { "todayNwCount", todayNwCount },
        { "todayRevCout", todayRevCout },
        { "todayStudyedCount", todayStudyedCount },
        { "totalLearned", totalLearned },
        { "totalCount", totalCount },
        { "totalNwCount", totalNwCount },
        { "totalLearning", totalLearning },
        { "totalGrasp", totalGrasp },
        { "todayLearningCount", todayLearningCount },
        { "todayNwCardList", variants(todayNwCardList) },
        { "todayRevCardList", variants(todayRevCardList) },
        { "todayLearningList", variants(todayLearningList) },
    };
}
