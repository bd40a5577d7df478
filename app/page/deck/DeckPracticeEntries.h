#pragma once

#include <QWidget>

// The deck page's row of practice entries: "回答情况", "颜色标记" and "掌握情况" open the practice
// list of that filter type (0, 1, 2); "随机练习" draws random cards.
class DeckPracticeEntries : public QWidget {
    Q_OBJECT
public:
    explicit DeckPracticeEntries(QWidget* parent = nullptr);

signals:
    void filterTapped(int type);
    void randomTapped();
};
