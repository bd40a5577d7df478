#pragma once

#include "service/stats/StudyDayLeaderboard.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

// The leaderboard of consecutive study days: asks the maker's server once for its list, shows
// the first three users on a podium and every further user as a row. The home opens it as its
// side drawer. Its title always shows; under it, with fewer than three users a one-line empty
// state, and when the list cannot be had (no server, a refusal, a reply of another shape) what
// failed and "重试".
class LxStudyTrendWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxStudyTrendWidget(QWidget* parent = nullptr);

    void getUserDataList();
    const QList<LeaderboardEntry>& leaderboard() const { return m_leaderboard; }
    // Whether the server's answer (or its failure) has come.
    bool isAnswered() const { return m_answered; }
    // What failed, while the failure is shown; empty otherwise.
    const QString& failure() const { return m_failure; }

private:
    void rebuild();
    QWidget* podiumColumn(int place);
    QWidget* row(int index);

    QList<LeaderboardEntry> m_leaderboard;
    bool m_answered = false;
    QString m_failure;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
};
