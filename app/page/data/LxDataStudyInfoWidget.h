#pragma once

#include "service/stats/StatsOverview.h"

#include <QWidget>
#include <memory>

class HeatMapScrollArea;
class QLabel;
class QToolButton;
class StudyHeatMap;
struct ReviewScope;

// The overview tab: four headline numbers of the deck scope, the year heat map of reviews per
// day with its year switch, and four blocks of totals and averages.
class LxDataStudyInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyInfoWidget(QWidget* parent = nullptr);

    void showScope(const std::shared_ptr<const ReviewScope>& scope);
    const StatsOverview& overview() const { return m_overview; }

    int shownYear() const { return m_shownYear; }
    void showYear(int year);
    StudyHeatMap* heatMap() const { return m_heatMap; }
    HeatMapScrollArea* heatMapScroll() const { return m_heatScroll; }
    // The message of a tapped day: "2024-03-05 学习了5张卡片".
    QString dayMessage(const QDate& day) const;

private:
    void refresh();

    StatsOverview m_overview;
    int m_shownYear = 0;
    int m_currentYear = 0;
    QList<QLabel*> m_headlines;
    QLabel* m_year = nullptr;
    QToolButton* m_nextYear = nullptr;
    HeatMapScrollArea* m_heatScroll = nullptr;
    StudyHeatMap* m_heatMap = nullptr;
    QList<QLabel*> m_lines;
};
