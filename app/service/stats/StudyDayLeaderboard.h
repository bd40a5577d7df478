#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One user of the study-days leaderboard as the server sends it.
struct LeaderboardEntry {
    QString username;
    QString avatar;    // picture address; empty when the user has none
    QString studyDays; // consecutive study days, as shown
};

// The server's list of users ordered by consecutive study days: entry 0 is first place.
class StudyDayLeaderboard {
public:
    static inline const QString kPath = QStringLiteral("api/user/userStudyDayLeaderboards");

    // The entries of a successful reply's data.list, in the server's order; entries that are
    // not objects are left out.
    static QList<LeaderboardEntry> fromReply(const QVariantMap& reply);
    // The same, or nothing when the reply has another shape (data not an object, or its list
    // missing or not a list).
    static std::optional<QList<LeaderboardEntry>> parse(const QVariantMap& reply);
    // The name as the podium shows it: its first six characters, without a mark.
    static QString podiumName(const QString& name);
};
