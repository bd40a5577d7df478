/*
 * Builds the overview tab inside a scroll area. It holds four headline cards, a year heat map with
 * previous and next buttons, and four cards with nine totals lines. showScope turns a scope into a
 * stored StatsOverview and resets the shown year to the current one, and showYear moves the shown
 * year. Both end in refresh, which rewrites every label and the heat map from that stored
 * overview. Tapping a heat-map day shows a toast with that day's count.
 */
#include "page/data/LxDataStudyInfoWidget.h"

#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/Toast.h"
#include "page/data/HeatMapScrollArea.h"
#include "page/data/StatsLook.h"
#include "page/data/StudyHeatMap.h"
#include "service/stats/ReviewScopeReader.h"

#include <QDateTime>
#include <QGridLayout>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Today's date from TimeUtil's clock; it gives the current year and the end of the heat map's
// range.
QDate shownToday() { return QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date(); }

} // namespace

LxDataStudyInfoWidget::LxDataStudyInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDataStudyInfoWidget");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    scroll->setWidget(body);
    // The statistics page's own colour shows through, beside the column as under it.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    // Today: four headline blocks.
    column->addWidget(statslook::heading(changeLangeString("今日")));
    auto* headlines = new QGridLayout;
    headlines->setSpacing(10);
    // The order here must match values[] in refresh: minutes, days, distinct cards, then reviews.
    const std::pair<const char*, const char*> blocks[] = {
        { "学习时长", "分钟" }, { "学习天数", "天" }, { "学习数量", "卡片" }, { "学习次数", "次" } };
    int index = 0;
    for (const auto& [caption, unit] : blocks) {
        QVBoxLayout* lines = nullptr;
        QFrame* card = statslook::card(&lines);
        auto* title = new QLabel(changeLangeString(caption));
        title->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT ";");
        auto* value = new QLabel;
        value->setObjectName(QStringLiteral("headline%1").arg(index));
        // The unit is stored on the label and read back, HTML-escaped, each time refresh writes
        // the value.
        value->setProperty("unit", changeLangeString(unit));
        value->setTextFormat(Qt::RichText);
        lines->addWidget(title);
        lines->addWidget(value);
        m_headlines.append(value);
        // Two cards per row: indexes 0 to 3 go to (0,0), (0,1), (1,0) and (1,1).
        headlines->addWidget(card, index / 2, index % 2);
        ++index;
    }
    column->addLayout(headlines);

    // The heat map and its year switch.
    auto* heatTitle = new QHBoxLayout;
    heatTitle->addWidget(statslook::heading(changeLangeString("学习热力图")));
    heatTitle->addStretch(1);
    auto* previous = new QToolButton;
    previous->setObjectName("previousYear");
    previous->setIcon(AppIcons::icon("chevron-left", QColor(LOOK_TEXT)));
    previous->setAutoRaise(true);
    m_year = new QLabel;
    m_year->setObjectName("shownYear");
    m_year->setStyleSheet("font-size: 15px; color: " LOOK_TEXT ";");
    m_nextYear = new QToolButton;
    m_nextYear->setObjectName("nextYear");
    m_nextYear->setAutoRaise(true);
    heatTitle->addWidget(previous);
    heatTitle->addWidget(m_year);
    heatTitle->addWidget(m_nextYear);
    column->addLayout(heatTitle);
    m_heatScroll = new HeatMapScrollArea;
    m_heatMap = m_heatScroll->heatMap();
    column->addWidget(m_heatScroll);
    // Going back has no lower bound. Going forward is ignored once the shown year reaches the
    // current year, and showYear clamps as well.
    connect(previous, &QToolButton::clicked, this, [this] { showYear(m_shownYear - 1); });
    connect(m_nextYear, &QToolButton::clicked, this, [this] {
        if (m_shownYear < m_currentYear)
            showYear(m_shownYear + 1);
    });
    // The message reads the overview that was last shown, through dayMessage.
    connect(m_heatMap, &StudyHeatMap::dayTapped, this,
        [this](const QDate& day) { Toast::show(window(), dayMessage(day), 4000); });

    // Totals and averages.
    column->addWidget(statslook::heading(changeLangeString("总体情况")));
    auto* totals = new QGridLayout;
    totals->setSpacing(10);
    // The line counts 2+2+2+3 give nine labels, which match the nine texts in refresh, in order.
    // Changing a count means changing that list too.
    const std::pair<const char*, int> headings[] = {
        { "学习行为分布", 2 }, { "卡片掌握情况", 2 }, { "每日学习卡片数", 2 }, { "每日学习时间", 3 } };
    int line = 0;
    index = 0;
    for (const auto& [heading, count] : headings) {
        QVBoxLayout* lines = nullptr;
        QFrame* card = statslook::card(&lines);
        auto* title = new QLabel(changeLangeString(heading));
        title->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT ";");
        lines->addWidget(title);
        for (int i = 0; i < count; ++i) {
            // Lines are numbered across all the cards, from totalsLine0 to totalsLine8.
            QLabel* text = statslook::line(QStringLiteral("totalsLine%1").arg(line++), 14);
            text->setWordWrap(true);
            lines->addWidget(text);
            m_lines.append(text);
        }
        lines->addStretch(1);
        totals->addWidget(card, index / 2, index % 2);
        ++index;
    }
    column->addLayout(totals);
    column->addStretch(1);

    // Set before the first refresh, so the year label and the heat-map range are valid from the
    // start.
    m_currentYear = shownToday().year();
    m_shownYear = m_currentYear;
    showScope(nullptr);
}

void LxDataStudyInfoWidget::showScope(const std::shared_ptr<const ReviewScope>& scope)
{
    // A null scope gives a default overview, so the page shows zeros instead of the figures it
    // showed last.
    m_overview = scope ? StatsOverview::from(scope->log, scope->mastered, scope->collectionCards) : StatsOverview();
    // The current year is read again on every scope, so a page left open into a new year catches
    // up. The shown year always returns to it.
    m_currentYear = shownToday().year();
    m_shownYear = m_currentYear;
    refresh();
}

void LxDataStudyInfoWidget::showYear(int year)
{
    // Years after the current one are clamped to it. Earlier years are taken as given.
    m_shownYear = std::min(year, m_currentYear);
    refresh();
}

QString LxDataStudyInfoWidget::dayMessage(const QDate& day) const
{
    // A day with no entry reads as 0 through QMap::value.
    return day.toString("yyyy-MM-dd") + " " + changeLangeString("学习了")
        + QString::number(m_overview.reviewsPerDay.value(day)) + changeLangeString("张卡片");
}

void LxDataStudyInfoWidget::refresh()
{
    // Study time is one figure everywhere: the minutes measured from the log, as the overview's
    // and the time tab's lines count them.
    const qint64 values[] = { m_overview.studyMinutes, m_overview.studyDays, m_overview.distinctCards,
        m_overview.scopeRows };
    // values[] has four entries, one for each headline made in the constructor.
    for (int i = 0; i < m_headlines.size(); ++i) {
        m_headlines[i]->setText(
            QStringLiteral("<span style='color:" LOOK_GREEN_DARK
                           "; font-size:20px; font-weight:bold'>%1</span>"
                           " <span style='color:" LOOK_TEXT "; font-size:14px'>%2</span>")
                .arg(values[i])
                .arg(m_headlines[i]->property("unit").toString().toHtmlEscaped()));
    }

    // "张" is translated elsewhere as part of a bracketed count; outside Chinese the unit is
    // the word for cards.
    const QString times = changeLangeString("次"), minutes = changeLangeString("分钟");
    const QString cards = Translations::currentLanguage() == "zh" ? QStringLiteral("张")
                                                                   : " " + changeLangeString("张卡片");
    const QString texts[] = {
        changeLangeString("总学习次数：") + QString::number(m_overview.scopeRows) + times,
        changeLangeString("平均每天学习次数：") + m_overview.reviewsPerDayText() + times,
        changeLangeString("已掌握卡片数量：") + QString::number(m_overview.mastered) + cards,
        changeLangeString("掌握卡片数量占比") + m_overview.masteredShareText() + "%",
        changeLangeString("总学习卡片数量：") + QString::number(m_overview.distinctCards) + cards,
        changeLangeString("平均每天学习卡片：") + m_overview.cardsPerDayText() + cards,
        changeLangeString("总学习时间：") + QString::number(m_overview.studyMinutes) + minutes,
        changeLangeString("平均每天学习时间：") + m_overview.minutesPerDayText() + minutes,
        changeLangeString("平均每张卡片学习时间：") + m_overview.minutesPerCardText() + minutes,
    };
    // Nine texts go to the nine labels made in the constructor, matched by position.
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setText(texts[i]);

    m_year->setText(QString::number(m_shownYear));
    // The shown year counts as current when it is this year. Then the next button is greyed and
    // the range stops at today, while a past year runs from 1 January to 31 December.
    const bool current = m_shownYear >= m_currentYear;
    m_nextYear->setIcon(AppIcons::icon("chevron-right", QColor(current ? LOOK_INK_UNSELECTED : LOOK_TEXT)));
    const QDate first(m_shownYear, 1, 1);
    m_heatScroll->showRange(first, current ? shownToday() : QDate(m_shownYear, 12, 31));
    // Only the shown year's days go to the heat map. Each one carries its heatValue rather than
    // the raw count, and the colours come from StatsOverview::heatColour.
    QMap<QDate, qint64> heat;
    for (auto it = m_overview.reviewsPerDay.constBegin(); it != m_overview.reviewsPerDay.constEnd(); ++it) {
        if (it.key().year() == m_shownYear)
            heat.insert(it.key(), m_overview.heatValue(it.key()));
    }
    m_heatMap->setValues(heat, &StatsOverview::heatColour);
}
