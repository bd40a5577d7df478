#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <array>

class QAbstractSeries;
class QChartView;

// The stacked bar chart of the review-log tabs: one bar per bucket, 40 wide per bucket in a
// horizontally scrolling area. A bucket with four counters stacks them in the four colours;
// otherwise the first counter is drawn alone. The chart opens on its latest buckets (the right
// end) and stays there while the user has not scrolled away; the value axis is drawn beside the
// scrolled area, so it stays in view wherever the bars are scrolled.
class BarChartSample4 : public QScrollArea
{
    Q_OBJECT
public:
    explicit BarChartSample4(QWidget* parent = nullptr);

    struct Bar {
        QString label;
        std::array<qint64, 4> values {};
    };
    void setData(const QList<Bar>& bars, const QList<QColor>& colours);

    int barCount() const { return m_barCount; }
    QChartView* chartView() const { return m_view; }
    // The value axis beside the scrolled bars, and the labels it draws, lowest first.
    QWidget* valueAxis() const;
    QStringList valueAxisLabels() const;
    // Where the bucket's bar stands in the chart view, horizontally, at its centre.
    qreal barCentreX(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ValueAxis;

    void fitHeight();

    QChartView* m_view = nullptr;
    ValueAxis* m_axis = nullptr;
    QAbstractSeries* m_series = nullptr;
    int m_barCount = 0;
    int m_barPitch = 40;
    qint64 m_tickStep = 10;
    qint64 m_tickTop = 10;
    // Set by new data; cleared once the user scrolls away from the latest buckets.
    bool m_showLatest = true;
};
