/*
 * Turns the server's leaderboard reply into entries and shortens names for the podium. parse
 * checks the reply's shape before handing it to fromReply, which itself tolerates any shape by
 * yielding an empty list.
 */
#include "service/stats/StudyDayLeaderboard.h"

QList<LeaderboardEntry> StudyDayLeaderboard::fromReply(const QVariantMap& reply)
{
    QList<LeaderboardEntry> entries;
    const QVariantList list = reply.value("data").toMap().value("list").toList();
    for (const QVariant& item : list) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap map = item.toMap();
        const QVariant avatar = map.value("avatar");
        // A null or non-text avatar becomes empty; study_days is converted to text whatever its
        // variant type.
        entries.append({ map.value("username").toString(),
            avatar.typeId() == QMetaType::QString ? avatar.toString() : QString(),
            map.value("study_days").toString() });
    }
    return entries;
}

std::optional<QList<LeaderboardEntry>> StudyDayLeaderboard::parse(const QVariantMap& reply)
{
    const QVariant data = reply.value("data");
    if (data.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant list = data.toMap().value("list");
    if (list.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return fromReply(reply);
}

QString StudyDayLeaderboard::podiumName(const QString& name)
{
    // Counted in characters, so a name with emoji is never cut inside one.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() <= 6)
        return name;
    // toUcs4 yields one element per code point, so a 9-code-point name keeps its first 6, and no
    // ellipsis is added.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), 6);
}
