/*
 * Shows the memory-curve page. It has a legend, a chart of the standard curve against the user's
 * curve, a notice for when too few days are logged, and a card with the reviewed and mastered card
 * counts. The constructor lays these out with zero counts and calls loadData, which reads the
 * figures on a worker. The callback passes them to getGraspData, which updates the stored daily
 * log and calls drawChart. drawChart rebuilds the series and axes from m_log and m_drawnDays on
 * every call.
 */
#include "page/data/LxDataStudyLineWidget.h"

#include "App.h"
#include "service/collection/DbService.h"

#include "common/Global.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/data/StatsLook.h"
#include "service/collection/AppCore.h"
#include "service/stats/ReviewScopeReader.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>

// Colours only this file uses.
#define DATA_STUDY_LINE_STANDARD_CURVE "#76C179"
#define DATA_STUDY_LINE_TEXT "#8A8A8A"

LxDataStudyLineWidget::LxDataStudyLineWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDataStudyLineWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->addLayout(
        statslook::legendRow({ statslook::legendEntry(QColor(LOOK_ERROR_TEXT), changeLangeString("你的遗忘曲线")),
            statslook::legendEntry(QColor(DATA_STUDY_LINE_STANDARD_CURVE), changeLangeString("常规遗忘曲线")) }));
    m_view = new QChartView;
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet("background: transparent;");
    m_view->chart()->legend()->hide();
    m_view->chart()->setBackgroundVisible(false);
    m_view->chart()->setAnimationOptions(QChart::SeriesAnimations);
    m_view->chart()->setAnimationDuration(250);
    m_view->setMinimumHeight(260);
    // Hidden until drawChart finds a stored log with too few days to draw.
    m_notEnough = new QLabel(changeLangeString("学习天数还不够，再学几天就能看到你的遗忘曲线"));
    m_notEnough->setObjectName("notEnoughData");
    m_notEnough->setAlignment(Qt::AlignCenter);
    m_notEnough->setWordWrap(true);
    m_notEnough->setStyleSheet("font-size: 14px; color: " DATA_STUDY_LINE_TEXT ";");
    m_notEnough->hide();
    column->addWidget(m_notEnough);
    auto* chartInset = new QHBoxLayout;
    chartInset->setContentsMargins(6, 10, 16, 10);
    chartInset->addWidget(m_view);
    column->addLayout(chartInset, 1);
    QVBoxLayout* lines = nullptr;
    QFrame* card = statslook::card(&lines);
    m_reviewed = statslook::line("reviewedLine");
    m_masteredLine = statslook::line("masteredLine");
    lines->addWidget(m_reviewed);
    lines->addWidget(m_masteredLine);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(16, 0, 16, 0);
    inset->addWidget(card);
    column->addLayout(inset);
    m_reviewed->setText(changeLangeString("总学习卡片数：") + "0");
    m_masteredLine->setText(changeLangeString("总掌握卡片数：") + "0");
    // With no open database, loadData returns at once, leaving the zero counts and an empty chart.
    loadData();
}

void LxDataStudyLineWidget::getGraspData(const MemoryCurveFigures& figures)
{
    m_mastered = figures.masteredCards;
    // The key given to updateStoredLog is the database's study day when it is not empty. Otherwise
    // it is today's date formatted as yyyy-MM-dd.
    const QString shellDay = app().hasDb() ? app().db().studyDay().dateKey : QString();
    const QString dateKey = shellDay.isEmpty() ? TimeUtil::format("yyyy-MM-dd") : shellDay;
    // updateStoredLog works on app().sp() and may return no log. m_log keeps that absence, which
    // drawChart treats as nothing to draw, while m_drawnDays becomes an empty list.
    m_log = MemoryCurve::updateStoredLog(app().sp(), dateKey, figures.totalCards, figures.masteredCards);
    m_drawnDays = m_log.value_or(QList<MemoryCurve::Entry>());
    drawChart();
}

void LxDataStudyLineWidget::loadData()
{
    if (!app().hasDb())
        return;
    // The counts cover every card and the whole review log: read on a worker, not here.
    ReviewScopeReader::inBackground<MemoryCurveFigures>(app().db().path(), this,
        &ReviewScopeReader::readMemoryCurve, [this](std::optional<MemoryCurveFigures> figures) {
            // A failed read shows the failure state and a toast. m_loaded is set either way, so it
            // marks that the read finished, not that it succeeded.
            statslook::showReadFailure(this, !figures);
            if (!figures)
                app().toast(changeLangeString("数据出错"));
            if (figures) {
                getGraspData(*figures);
                m_reviewed->setText(changeLangeString("总学习卡片数：") + QString::number(figures->reviewedCards));
                m_masteredLine->setText(changeLangeString("总掌握卡片数：") + QString::number(m_mastered));
            }
            m_loaded = true;
        });
}

void LxDataStudyLineWidget::drawChart()
{
    QChart* chart = m_view->chart();
    // Series and axes from an earlier draw are removed first, so a reload does not stack a second
    // set.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    // The notice shows only when a log exists but is too short to draw. With no log, the chart
    // stays empty and the notice stays hidden.
    m_notEnough->setVisible(m_log && !MemoryCurve::isEnoughToDraw(m_drawnDays));
    if (!m_log)
        return;

    auto* standard = new QLineSeries;
    standard->setName("standard");
    standard->append(MemoryCurve::standardCurve());
    standard->setPen(QPen(QColor(DATA_STUDY_LINE_STANDARD_CURVE), 2));
    auto* user = new QLineSeries;
    user->setName("user");
    user->append(MemoryCurve::userPoints(m_drawnDays));
    user->setPen(QPen(QColor(LOOK_ERROR_TEXT), 2));
    // A single day is a point, not a line: it is drawn as a dot.
    user->setPointsVisible(m_drawnDays.size() == 1);
    chart->addSeries(standard);
    chart->addSeries(user);

    auto* axisX = new QCategoryAxis;
    // The x axis spans 0 to 15 with labels placed on values. The first day's date sits at 2 and a
    // blank at 7; with two or more days, the last day's date sits at 14.
    axisX->setRange(0, 15);
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (!m_drawnDays.isEmpty()) {
        axisX->append(m_drawnDays.first().date, 2);
        axisX->append(" ", 7);
        if (m_drawnDays.size() > 1)
            axisX->append(m_drawnDays.last().date, 14);
    }
    axisX->setGridLineVisible(false);
    // The bottom edge is a dark line at alpha 51 of 255, drawn 4 wide.
    QPen border(QColor(0x20, 0x20, 0x20, 51));
    border.setWidth(4);
    axisX->setLinePen(border);
    auto* axisY = new QCategoryAxis;
    // The y axis runs from 0 to 10, with a label at each unit showing ten times its value, so a
    // point at 7 reads as 70.
    axisY->setRange(0, 10);
    axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int y = 1; y <= 10; ++y)
        axisY->append(QString::number(y * 10), y);
    axisY->setGridLineVisible(false);
    axisY->setLineVisible(false);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Each series is attached to both axes only after the series and the axes have been added to
    // the same chart.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
}

QString LxDataStudyLineWidget::reviewedText() const { return m_reviewed->text(); }
QString LxDataStudyLineWidget::masteredText() const { return m_masteredLine->text(); }
// Reads the notice's own hidden flag, so it reports what drawChart set even while the page itself
// is off screen.
bool LxDataStudyLineWidget::saysNotEnoughData() const { return !m_notEnough->isHidden(); }
