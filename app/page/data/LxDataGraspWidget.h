#pragma once

#include "service/stats/StatsOverview.h"

#include <QWidget>

class QChartView;
class QLabel;

// The mastery tab: new, learning and mastered cards of the whole collection as a pie.
class LxDataGraspWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataGraspWidget(QWidget* parent = nullptr);

    void loadData();
    const MasterySplit& split() const { return m_split; }
    bool isLoaded() const { return m_loaded; }
    QChartView* chartView() const { return m_view; }
    QString masteredText() const;
    QString shareText() const;

private:
    void show(const MasterySplit& split);

    MasterySplit m_split;
    bool m_loaded = false;
    QChartView* m_view = nullptr;
    QLabel* m_mastered = nullptr;
    QLabel* m_share = nullptr;
};
