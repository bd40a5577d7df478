/*
 * Draws stacked bars in a chart view that grows wider than the scroll area when the buckets need
 * it, and paints the value axis as a separate child in the area's left margin. setData rebuilds
 * the series and both axes, works out the bar pitch and the tick step, sizes the chart view
 * through fitHeight and scrolls to the right end; each resize calls fitHeight again. The pinned
 * axis reads m_tickStep, m_tickTop and m_series from its owner and maps each tick value through
 * the chart into its own coordinates, so it must repaint whenever the plot area moves.
 * m_showLatest is kept by the two scroll-bar connections and decides whether a new scroll range
 * jumps to the end.
 */
#include "page/data/BarChartSample4.h"

#include "component/LookColours.h"
#include "service/stats/StatsPeriods.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

// The value axis, painted in the scroll area's left margin at the heights the chart gives its
// ticks: scrolling the bars sideways never takes it out of view.
class BarChartSample4::ValueAxis : public QWidget
{
public:
    explicit ValueAxis(BarChartSample4* chart)
        : QWidget(chart)
        , m_chart(chart)
    {
        setObjectName("barChartValueAxis");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont small = font();
        small.setPixelSize(10);
        setFont(small);
    }

    // Maps each tick value from 0 to m_tickTop through chart position, scene, chart view and this
    // scroll area into the axis widget's own y. It returns nothing until a series exists, and
    // m_tickStep is at least 10, so the loop always ends.
    QList<std::pair<QString, qreal>> ticks() const
    {
        QList<std::pair<QString, qreal>> shown;
        if (!m_chart->m_series)
            return shown;
        QChart* chart = m_chart->m_view->chart();
        for (qint64 value = 0; value <= m_chart->m_tickTop; value += m_chart->m_tickStep) {
            const QPointF inChart = chart->mapToPosition(QPointF(0, double(value)), m_chart->m_series);
            const QPoint inView = m_chart->m_view->mapFromScene(chart->mapToScene(inChart));
            const qreal y = mapFrom(m_chart, m_chart->m_view->mapTo(m_chart, inView)).y();
            shown.append({ QString::number(value), y });
        }
        return shown;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QColor(LOOK_TEXT));
        const int lineHeight = fontMetrics().height();
        // Each label sits in a box one line high, centred on its tick's y and right-aligned 6
        // pixels short of the edge next to the bars.
        for (const auto& [text, y] : ticks())
            painter.drawText(QRectF(0, y - lineHeight / 2.0, width() - 6, lineHeight), Qt::AlignRight | Qt::AlignVCenter, text);
    }

private:
    BarChartSample4* m_chart;
};

BarChartSample4::BarChartSample4(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName("BarChartSample4");
    setFrameShape(QFrame::NoFrame);
    // The chart view keeps the width fitHeight gives it instead of shrinking to the viewport, and
    // that extra width is what makes the bars scroll.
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
    m_axis = new ValueAxis(this);
    // The pinned labels follow the plot's tick heights, so a moved or resized plot area must
    // repaint them.
    connect(m_view->chart(), &QChart::plotAreaChanged, m_axis, qOverload<>(&QWidget::update));
    // A new range (new data, a wider window) keeps the latest buckets in view until the user
    // scrolls away from them; scrolling back to the end follows them again.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (m_showLatest)
            horizontalScrollBar()->setValue(maximum);
    });
    // Setting the value to the maximum in the range handler also lands here and keeps the flag
    // set; any other position clears it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int value) { m_showLatest = value == horizontalScrollBar()->maximum(); });
    setMinimumHeight(300);
    // An empty first setData gives the chart a series and axes at once, so ticks() and barCentreX
    // have something to map before real data arrives.
    setData({}, { QColor(LOOK_TEXT) });
}

void BarChartSample4::setData(const QList<Bar>& bars, const QList<QColor>& colours)
{
    QChart* chart = m_view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    m_barCount = int(bars.size());
    m_showLatest = true;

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
            // With one layer only values[0] is drawn and summed; the sum of the drawn layers is
            // the stack height the value axis must reach.
            sets[layer]->append(double(bar.values[size_t(layer)]));
            sum += bar.values[size_t(layer)];
        }
        highest = std::max(highest, sum);
        labels.append(StatsPeriods::axisLabel(bar.label));
    }
    series->append(sets);
    chart->addSeries(series);
    m_series = series;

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
    // Example: a widest label 70 pixels across gives a pitch of 80 instead of 40.
    m_barPitch = 40;
    for (const QString& label : std::as_const(labels))
        m_barPitch = std::max(m_barPitch, metrics.horizontalAdvance(label) + 10);
    axisX->setLabelsColor(QColor(LOOK_TEXT));
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    // Grid lines only at multiples of ten.
    auto* axisY = new QValueAxis;
    // The step is ten times highest/50 rounded up, but at least 10, and top rounds highest up to a
    // whole step, so the axis has at most five intervals. Example: highest 730 gives step 150 and
    // top 750; highest 45 gives step 10 and top 50; highest 0 gives step 10 and top 10.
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
    // Its labels are the pinned axis beside the scrolled area.
    axisY->setLabelsVisible(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    m_tickStep = step;
    m_tickTop = top;
    // The top value is the widest label, so its width plus 12 pixels sizes the margin the axis is
    // painted in.
    const int axisWidth = m_axis->fontMetrics().horizontalAdvance(QString::number(top)) + 12;
    setViewportMargins(axisWidth, 0, 0, 0);
    fitHeight();
    m_axis->setGeometry(0, 0, axisWidth, viewport()->height());
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    m_axis->update();
}

QWidget* BarChartSample4::valueAxis() const { return m_axis; }

QStringList BarChartSample4::valueAxisLabels() const
{
    QStringList labels;
    for (const auto& tick : m_axis->ticks())
        labels.append(tick.first);
    return labels;
}

qreal BarChartSample4::barCentreX(int index) const
{
    if (!m_series)
        return 0;
    QChart* chart = m_view->chart();
    // The bucket's category index at value 0 is mapped through chart position and scene into
    // chart-view coordinates, and only x is kept. It returns 0 before a series exists.
    return m_view->mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(index, 0), m_series))).x();
}

void BarChartSample4::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
    // viewport()->x() is the left margin setData set, so the axis keeps filling exactly that
    // strip.
    m_axis->setGeometry(0, 0, viewport()->x(), viewport()->height());
}

void BarChartSample4::fitHeight()
{
    // Example: 20 buckets at pitch 40 need 20 × 40 + 60 = 860 pixels; if the viewport is narrower,
    // the chart scrolls.
    const int width = std::max(viewport()->width(), m_barCount * m_barPitch + 60);
    const bool scrolls = width > viewport()->width();
    // The vertical bar is always off, so when the horizontal bar shows, its height is taken from
    // the chart and the bars and labels stay above it. The chart is never shorter than 200.
    const int bar = scrolls ? horizontalScrollBar()->sizeHint().height() : 0;
    m_view->resize(width, std::max(200, height() - bar));
}
