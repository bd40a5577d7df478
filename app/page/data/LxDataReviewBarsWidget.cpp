/*
 * Builds the charted review-log pages. The constructor picks a colour set, legend texts and
 * captions by tab, then lays out the legend, the bar chart and a card with two summary lines, and
 * shows an empty scope at once. showScope turns a scope's log into period buckets for the chart
 * and a summary for the two lines, and on the count and time tabs it also renames the period
 * legend. The three subclasses only fix the tab and set an object name.
 */
#include "page/data/LxDataReviewBarsWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/data/BarChartSample4.h"
#include "page/data/StatsLook.h"
#include "service/stats/ReviewScopeReader.h"

namespace {

struct TabLook {
    QList<QColor> colours;
    QStringList legend;
    const char* totalCaption;
    const char* averageCaption;
    bool minutes;
};

// Chooses the look for a tab. The time case breaks out to the final return, which also serves any
// tab value the switch does not list. Only that look sets minutes, so only the time tab gets a
// unit on its lines.
TabLook lookOf(StatsPeriods::Tab tab)
{
    switch (tab) {
    case StatsPeriods::Tab::Behaviour:
        return { { QColor(LOOK_RED_SOFT), QColor("#FFC671"), QColor(LOOK_GREEN_PALE), QColor("#92DEFF") },
            { " " + changeLangeString("忘记") + " ", " " + changeLangeString("困难") + " ",
                " " + changeLangeString("一般") + " ", " " + changeLangeString("简单") + " " },
            "总学习次数：", "平均每天学习次数：", false };
    case StatsPeriods::Tab::Count:
        return { { QColor(LOOK_TEXT) }, { changeLangeString("当日学习卡片数量") }, "总学习卡片数量：",
            "平均每天学习卡片：", false };
    case StatsPeriods::Tab::Time:
        break;
    }
    return { { QColor("#5C9DFF") }, { changeLangeString("当日学习时间(分钟)") }, "总学习时长：", "平均每天学习时长：",
        true };
}

} // namespace

LxDataReviewBarsWidget::LxDataReviewBarsWidget(StatsPeriods::Tab tab, QWidget* parent)
    : QWidget(parent)
    , m_tab(tab)
{
    const TabLook look = lookOf(tab);
    m_colours = look.colours;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    auto* legend = statslook::legendRow({});
    // Behaviour has four legend entries, one per colour. Count and time have one entry each, so
    // m_periodLegend ends up as that single entry's label.
    for (int i = 0; i < look.legend.size(); ++i) {
        QWidget* entry = statslook::legendEntry(look.colours.value(i), look.legend[i]);
        // The count and time tabs name the bucket of the period shown (当日, 当周, 当月, 当年).
        if (tab != StatsPeriods::Tab::Behaviour)
            m_periodLegend = entry->findChild<QLabel*>();
        // Each entry goes in before the row's last item, which keeps the entries in their listed
        // order ahead of that item.
        legend->insertWidget(legend->count() - 1, entry);
    }
    column->addLayout(legend);
    m_chart = new BarChartSample4;
    column->addWidget(m_chart, 1);
    QVBoxLayout* lines = nullptr;
    QFrame* card = statslook::card(&lines);
    m_total = statslook::line("totalLine");
    m_average = statslook::line("averageLine");
    lines->addWidget(m_total);
    lines->addWidget(m_average);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(16, 0, 16, 0);
    inset->addWidget(card);
    column->addLayout(inset);
    // The captions and the unit are kept as label properties, so each showScope can rebuild the
    // whole line from them.
    m_total->setProperty("caption", changeLangeString(look.totalCaption));
    m_average->setProperty("caption", changeLangeString(look.averageCaption));
    m_total->setProperty("unit", look.minutes ? changeLangeString("分钟") : QString());
    // Fills the chart and lines with zeros before any scope has been read.
    showScope(nullptr, 0);
}

void LxDataReviewBarsWidget::showScope(const std::shared_ptr<const ReviewScope>& scope, int period)
{
    // A null scope falls back to a static empty log, so one path draws both the empty state and
    // the filled one.
    static const ReviewLogFigures kEmpty;
    const ReviewLogFigures& log = scope ? scope->log : kEmpty;
    const QList<StatsPeriods::Bucket> buckets = StatsPeriods::buckets(log, m_tab, period);
    QList<BarChartSample4::Bar> bars;
    for (const auto& bucket : buckets)
        bars.append({ bucket.label, bucket.values });
    m_chart->setData(bars, m_colours);
    // The summary is given the number of buckets drawn, so the average line describes the same
    // buckets the chart shows.
    const StatsPeriods::Summary summary = StatsPeriods::summary(log, m_tab, int(buckets.size()));
    m_total->setText(m_total->property("caption").toString() + summary.total + m_total->property("unit").toString());
    // Both lines take the unit from m_total, because only that label has the property set.
    m_average->setText(m_average->property("caption").toString() + summary.average + m_total->property("unit").toString());
    if (m_periodLegend)
        m_periodLegend->setText(legendText(m_tab, period));
}

QString LxDataReviewBarsWidget::legendText(StatsPeriods::Tab tab, int period)
{
    static const char* const kDay[] = { "当日学习卡片数量", "当日学习时间(分钟)" };
    static const char* const kWeek[] = { "当周学习卡片数量", "当周学习时间(分钟)" };
    static const char* const kMonth[] = { "当月学习卡片数量", "当月学习时间(分钟)" };
    static const char* const kYear[] = { "当年学习卡片数量", "当年学习时间(分钟)" };
    // Picks the column by tab: time reads column 1, while count and behaviour read column 0. For
    // example, the time tab with Month returns kMonth[1]. Any period other than week, month or
    // year falls to the day text.
    const int column = tab == StatsPeriods::Tab::Time ? 1 : 0;
    switch (period) {
    case StatsPeriods::Week:
        return changeLangeString(kWeek[column]);
    case StatsPeriods::Month:
        return changeLangeString(kMonth[column]);
    case StatsPeriods::Year:
        return changeLangeString(kYear[column]);
    default:
        return changeLangeString(kDay[column]);
    }
}

QString LxDataReviewBarsWidget::legendShown() const { return m_periodLegend ? m_periodLegend->text() : QString(); }

QString LxDataReviewBarsWidget::totalText() const { return m_total->text(); }
QString LxDataReviewBarsWidget::averageText() const { return m_average->text(); }

LxDataStudyActionWidget::LxDataStudyActionWidget(QWidget* parent)
    : LxDataReviewBarsWidget(StatsPeriods::Tab::Behaviour, parent)
{
    setObjectName("LxDataStudyActionWidget");
}

LxDataStudyCountWidget::LxDataStudyCountWidget(QWidget* parent)
    : LxDataReviewBarsWidget(StatsPeriods::Tab::Count, parent)
{
    setObjectName("LxDataStudyCountWidget");
}

LxDataStudyTimeWidget::LxDataStudyTimeWidget(QWidget* parent)
    : LxDataReviewBarsWidget(StatsPeriods::Tab::Time, parent)
{
    setObjectName("LxDataStudyTimeWidget");
}
