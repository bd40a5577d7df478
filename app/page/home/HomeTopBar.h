#pragma once

#include <QWidget>

// The home tab's top bar: the leaderboard, the sync button it is given, the offline mark, and
// search, new deck and import at the right. The buttons only say they were tapped.
class HomeTopBar : public QWidget {
    Q_OBJECT
public:
    explicit HomeTopBar(QWidget* syncButton, QWidget* parent = nullptr);

signals:
    void leaderboardTapped();
    void searchTapped();
    void createDeckTapped();
    void importTapped();
};
