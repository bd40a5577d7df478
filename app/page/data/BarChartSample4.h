#pragma once

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <array>

class QChartView;

// The stacked bar chart of the review-log tabs: one bar per bucket, 40 wide per bucket in a
// horizontally scrolling area. A bucket with four counters stacks them in the four colours;
// otherwise the first counter is drawn alone.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QChartView* m_view = nullptr;
    int m_barCount = 0;
    int m_barPitch = 40;
};
