#pragma once

#include <QWidget>

// Five stars; star k is lit when the score reaches k (no half stars).
class LxResourceStarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourceStarWidget(double score, QWidget* parent = nullptr);

    static int litStars(double score);
    int lit() const { return m_lit; }

private:
    int m_lit;
};
