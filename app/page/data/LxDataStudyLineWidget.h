#pragma once

#include "service/stats/MemoryCurve.h"

#include <QWidget>
#include <optional>

class QChartView;
class QLabel;

// The memory-curve tab: the daily share of mastered cards from the mastery log, against the
// standard forgetting curve. Each time it is made it writes today's entry of the log.
class LxDataStudyLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataStudyLineWidget(QWidget* parent = nullptr);

    // The log drawn; nothing while the stored log cannot be read.
    const std::optional<QList<MemoryCurve::Entry>>& log() const { return m_log; }
    bool isLoaded() const { return m_loaded; }
    QChartView* chartView() const { return m_view; }
    QString reviewedText() const;
    QString masteredText() const;

private:
    void getGraspData();
    void loadData();
    void drawChart();

    std::optional<QList<MemoryCurve::Entry>> m_log;
    qint64 m_mastered = 0;
    bool m_loaded = false;
    QChartView* m_view = nullptr;
    QLabel* m_reviewed = nullptr;
    QLabel* m_masteredLine = nullptr;
};
