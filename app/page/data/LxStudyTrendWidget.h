#pragma once

#include "service/stats/StudyDayLeaderboard.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

// The leaderboard of consecutive study days: asks the maker's server once for its list, shows
// the first three users on a podium and every further user as a row. With fewer than three
// users, or when the request fails, it shows nothing below its back button.
class LxStudyTrendWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxStudyTrendWidget(QWidget* parent = nullptr);

    void getUserDataList();
    const QList<LeaderboardEntry>& leaderboard() const { return m_leaderboard; }
    // Whether the server's answer (or its failure) has come.
    bool isAnswered() const { return m_answered; }

private:
    void rebuild();
    QWidget* podiumColumn(int place);
    QWidget* row(int index);

    QList<LeaderboardEntry> m_leaderboard;
    bool m_answered = false;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
};
