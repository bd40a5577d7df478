#pragma once

#include "service/stats/StatsPeriods.h"

#include <QColor>
#include <QWidget>
#include <memory>

class BarChartSample4;
class QLabel;
struct ReviewScope;

// The review-log tabs charted per bucket: a legend, the stacked bar chart and two summary lines
// (the total and the average per bucket of the chosen period).
class LxDataReviewBarsWidget : public QWidget
{
    Q_OBJECT
public:
    // Shows the scope's buckets for the period; a null scope shows the empty chart and zeros.
    void showScope(const std::shared_ptr<const ReviewScope>& scope, int period);

    BarChartSample4* chart() const { return m_chart; }
    QString totalText() const;
    QString averageText() const;
    // The legend of the count and time tabs, naming the period's bucket; empty on the others.
    QString legendShown() const;
    static QString legendText(StatsPeriods::Tab tab, int period);

protected:
    LxDataReviewBarsWidget(StatsPeriods::Tab tab, QWidget* parent);

private:
    StatsPeriods::Tab m_tab;
    QList<QColor> m_colours;
    BarChartSample4* m_chart = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_average = nullptr;
    QLabel* m_periodLegend = nullptr;
};

// Reviews per answer button.
class LxDataStudyActionWidget : public LxDataReviewBarsWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyActionWidget(QWidget* parent = nullptr);
};

// Cards studied for the first time.
class LxDataStudyCountWidget : public LxDataReviewBarsWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyCountWidget(QWidget* parent = nullptr);
};

// Estimated minutes of study.
class LxDataStudyTimeWidget : public LxDataReviewBarsWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyTimeWidget(QWidget* parent = nullptr);
};
