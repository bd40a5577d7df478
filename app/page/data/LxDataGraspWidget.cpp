/*
 * Shows the collection's split into new, learning and mastered cards as a ring chart, with a
 * legend above and two text lines below. The constructor draws an empty split at once and then
 * starts loadData. loadData reads the counts in the background through ReviewScopeReader and
 * redraws through show when they arrive. show rebuilds the pie from scratch each time and keeps
 * the split for split().
 */
#include "page/data/LxDataGraspWidget.h"

#include "App.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/data/StatsLook.h"
#include "service/collection/AppCore.h"
#include "service/collection/DbService.h"
#include "service/stats/ReviewScopeReader.h"

#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>

// Colours only this file uses.
#define DATA_GRASP_LEARNING "#7177FF"
#define DATA_GRASP_MASTERED "#E962FF"

LxDataGraspWidget::LxDataGraspWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDataGraspWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->addLayout(statslook::legendRow({ statslook::legendEntry(QColor(LOOK_GREEN_DARK), changeLangeString("新卡")),
        statslook::legendEntry(QColor(DATA_GRASP_LEARNING), changeLangeString("学习中")),
        statslook::legendEntry(QColor(DATA_GRASP_MASTERED), changeLangeString("已掌握")) }));
    m_view = new QChartView;
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet("background: transparent;");
    m_view->chart()->legend()->hide();
    m_view->chart()->setBackgroundVisible(false);
    m_view->chart()->setAnimationOptions(QChart::SeriesAnimations);
    m_view->chart()->setAnimationDuration(150);
    m_view->setMinimumHeight(260);
    column->addWidget(m_view, 1);
    QVBoxLayout* lines = nullptr;
    QFrame* card = statslook::card(&lines);
    m_mastered = statslook::line("masteredLine");
    m_share = statslook::line("shareLine");
    lines->addWidget(m_mastered);
    lines->addWidget(m_share);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(16, 0, 16, 0);
    inset->addWidget(card);
    column->addLayout(inset);
    show(MasterySplit());
    loadData();
}

void LxDataGraspWidget::loadData()
{
    // Without an open collection nothing is read and isLoaded stays false.
    if (!app().hasDb())
        return;
    ReviewScopeReader::inBackground<MasterySplit>(app().db().path(), this,
        &ReviewScopeReader::readMastery, [this](std::optional<MasterySplit> split) {
            // Counts that could not be read are said, not drawn as an empty chart.
            statslook::showReadFailure(this, !split);
            if (split)
                show(*split);
            else
                app().toast(changeLangeString("数据出错"));
            // This is set on success and on failure alike, so isLoaded means the read has
            // finished, not that it worked.
            m_loaded = true;
        });
}

void LxDataGraspWidget::show(const MasterySplit& split)
{
    m_split = split;
    QChart* chart = m_view->chart();
    // The previous pie is removed before the new one is added, so reloads never stack series.
    chart->removeAllSeries();
    auto* series = new QPieSeries;
    // Hole and pie sizes are fractions of the plot area, which makes a ring with a small hole.
    series->setHoleSize(0.18);
    series->setPieSize(0.8);
    const std::tuple<qint64, const char*, const char*> sections[] = { { split.fresh, "新卡", LOOK_GREEN_DARK },
        { split.learning, "学习中", "#7177FF" }, { split.mastered, "掌握", "#E962FF" } };
    for (const auto& [value, title, colour] : sections) {
        QPieSlice* slice = series->append(changeLangeString(title), double(value));
        slice->setColor(QColor(colour));
        // The thick white border draws the gaps between slices.
        slice->setBorderColor(Qt::white);
        slice->setBorderWidth(4);
        slice->setLabelColor(Qt::white);
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        // An empty section keeps its slice but hides its label, so no zero is printed on the
        // chart.
        slice->setLabelVisible(value > 0);
    }
    chart->addSeries(series);
    m_mastered->setText(changeLangeString("总掌握数量：") + QString::number(split.mastered));
    // The share figure comes already formatted from MasterySplit; this widget only prefixes it.
    m_share->setText(changeLangeString("掌握数量占比：") + split.shareText());
}

QString LxDataGraspWidget::masteredText() const { return m_mastered->text(); }
QString LxDataGraspWidget::shareText() const { return m_share->text(); }
