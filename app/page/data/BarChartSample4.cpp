#include "page/data/BarChartSample4.h"

#include "component/LookColours.h"
#include "service/stats/StatsPeriods.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

BarChartSample4::BarChartSample4(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName("BarChartSample4");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view = new QChartView;
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet("background: transparent;");
    m_view->chart()->legend()->hide();
    m_view->chart()->setBackgroundVisible(false);
    m_view->chart()->setAnimationOptions(QChart::SeriesAnimations);
    m_view->chart()->setAnimationDuration(150);
    setWidget(m_view);
    setMinimumHeight(300);
    setData({}, { QColor(LOOK_TEXT) });
}

void BarChartSample4::setData(const QList<Bar>& bars, const QList<QColor>& colours)
{
    QChart* chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    m_barCount = int(bars.size());

    // Four counters stack when any bucket has a fourth; count and time have one.
    const int layers = colours.size() >= 4 ? 4 : 1;
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.4);
    QStringList labels;
    qint64 highest = 0;
    QList<QBarSet*> sets;
    for (int layer = 0; layer < layers; ++layer) {
        auto* set = new QBarSet(QString::number(layer + 1));
        set->setColor(colours.value(layer, colours.value(0)));
        set->setBorderColor(Qt::transparent);
        sets.append(set);
    }
    for (const Bar& bar : bars) {
        qint64 sum = 0;
        for (int layer = 0; layer < layers; ++layer) {
            sets[layer]->append(double(bar.values[size_t(layer)]));
            sum += bar.values[size_t(layer)];
        }
        highest = std::max(highest, sum);
        labels.append(StatsPeriods::axisLabel(bar.label));
    }
    series->append(sets);
    chart->addSeries(series);

    auto* axisX = new QBarCategoryAxis;
    axisX->append(labels);
    axisX->setGridLineVisible(false);
    axisX->setLabelsAngle(-34); // about 0.6 radians
    // The axis cuts angled labels to the bar's width though they slant into the room beside it.
    axisX->setTruncateLabels(false);
    QFont small = axisX->labelsFont();
    small.setPixelSize(10);
    axisX->setLabelsFont(small);
    // 40 per bar, wider when the labels (weeks and months with their year) would be cut.
    const QFontMetrics metrics(small);
    m_barPitch = 40;
    for (const QString& label : std::as_const(labels))
        m_barPitch = std::max(m_barPitch, metrics.horizontalAdvance(label) + 10);
    axisX->setLabelsColor(QColor(LOOK_TEXT));
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    // Grid lines only at multiples of ten.
    auto* axisY = new QValueAxis;
    const qint64 step = std::max<qint64>(10, qint64(std::ceil(double(highest) / 50.0)) * 10);
    const qint64 top = std::max<qint64>(step, ((highest + step - 1) / step) * step);
    axisY->setRange(0, double(top));
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setTickInterval(double(step));
    axisY->setLabelFormat("%d");
    QColor grid = colours.value(0);
    grid.setAlphaF(0.3);
    axisY->setGridLineColor(grid);
    axisY->setLineVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    fitHeight();
}

void BarChartSample4::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void BarChartSample4::fitHeight()
{
    const int width = std::max(viewport()->width(), m_barCount * m_barPitch + 60);
    const bool scrolls = width > viewport()->width();
    const int bar = scrolls ? horizontalScrollBar()->sizeHint().height() : 0;
    m_view->resize(width, std::max(200, height() - bar));
}
