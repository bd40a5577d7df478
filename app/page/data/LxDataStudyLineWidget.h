#pragma once

#include "service/stats/MemoryCurve.h"
#include "service/stats/ReviewScopeReader.h"

#include <QWidget>
#include <optional>

class QChartView;
class QLabel;

// The memory-curve tab: the daily share of mastered cards from the mastery log, against the
// standard forgetting curve. The line is the stored log alone, as the study screen kept it day
// by day; with fewer than two days the tab says there is not enough yet. Each time it is made it
// writes today's entry of the log. The counts are read on a worker.
class LxDataStudyLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyLineWidget(QWidget* parent = nullptr);

    // The stored log with today's entry; nothing while it is not read or cannot be read.
    const std::optional<QList<MemoryCurve::Entry>>& log() const { return m_log; }
    // The days the user's line is drawn from: the stored log with today's entry.
    const QList<MemoryCurve::Entry>& drawnDays() const { return m_drawnDays; }
    bool isLoaded() const { return m_loaded; }
    // Reads the counts again on a worker.
    void loadData();
    QChartView* chartView() const { return m_view; }
    QString reviewedText() const;
    QString masteredText() const;
    // Shown while the days are too few to draw a line.
    bool saysNotEnoughData() const;

private:
    void getGraspData(const MemoryCurveFigures& figures);
    void drawChart();

    std::optional<QList<MemoryCurve::Entry>> m_log;
    QList<MemoryCurve::Entry> m_drawnDays;
    qint64 m_mastered = 0;
    bool m_loaded = false;
    QChartView* m_view = nullptr;
    QLabel* m_notEnough = nullptr;
    QLabel* m_reviewed = nullptr;
    QLabel* m_masteredLine = nullptr;
};
