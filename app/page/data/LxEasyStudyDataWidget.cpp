/*
 * Builds the study-record page: a year heat map of review counts above a grid of the cards studied
 * on one marked day, both filled by reads run through runReaderJob off the UI thread. readFigures
 * starts one read that brings the heat values and one day's cards together, while getDayCards
 * reads only a day's cards. Each read captures generation numbers, and a result is applied only if
 * no newer read of that part began meanwhile. showHeatMap filters the kept values to the shown
 * year. Card changes reach reloadShown through the CollectionFollower, and returning from the
 * review pager calls loadData.
 */
#include "page/data/LxEasyStudyDataWidget.h"

#include "App.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/PageBar.h"
#include "component/ReadableColumn.h"
#include "page/data/HeatMapScrollArea.h"
#include "page/data/StudyHeatMap.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "service/collection/DbService.h"
#include "service/collection/ReaderJob.h"
#include "service/stats/StatsOverview.h"
#include "service/stats/StudyRecord.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Converts the app clock's milliseconds to a local date, so the current year and the map's last
// day follow TimeUtil rather than the system date call.
QDate today() { return QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date(); }

} // namespace

LxEasyStudyDataWidget::LxEasyStudyDataWidget(QWidget* parent)
    : QWidget(parent)
    , m_dayCards(std::make_shared<CardRows>())
{
    setObjectName("LxEasyStudyDataWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxEasyStudyDataWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);

    // The title bar: back and the page title.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 16, 0);
    bar->addWidget(PageBar::backButton(this));
    auto* title = new QLabel(changeLangeString("学习记录"));
    title->setObjectName("pageTitle");
    title->setStyleSheet("font-size: 20px; font-weight: bold; color: " LOOK_TEXT ";");
    bar->addWidget(title, 1);
    column->addLayout(bar);

    // The heading with its hint, and the year switch at the right.
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(16, 4, 16, 0);
    auto* headingText = new QLabel(QStringLiteral("<span style='font-size:18px; font-weight:600'>%1</span>"
                                                  "<span style='font-size:12px'>%2</span>")
                                       .arg(changeLangeString("学习热力图").toHtmlEscaped(),
                                           changeLangeString(" (点击查看当日学习卡片)").toHtmlEscaped()));
    headingText->setObjectName("heatMapHeading");
    headingText->setTextFormat(Qt::RichText);
    headingText->setStyleSheet("color: " LOOK_TEXT ";");
    headingText->setWordWrap(true);
    heading->addWidget(headingText, 1);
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
    heading->addWidget(previous);
    heading->addWidget(m_year);
    heading->addWidget(m_nextYear);
    column->addLayout(heading);
    // Going back has no lower limit; showYear only caps the year from above.
    connect(previous, &QToolButton::clicked, this, [this] { showYear(m_shownYear - 1); });
    connect(m_nextYear, &QToolButton::clicked, this, [this] {
        // At the current year the click does nothing; showHeatMap greys the icon in that case
        // instead of hiding the button.
        if (m_shownYear < m_currentYear)
            showYear(m_shownYear + 1);
    });

    m_heatScroll = new HeatMapScrollArea;
    m_heatScroll->setStyleSheet("QScrollArea { background: transparent; }");
    m_heatMap = m_heatScroll->heatMap();
    auto* heatRow = new QHBoxLayout;
    heatRow->setContentsMargins(16, 0, 16, 0);
    heatRow->addWidget(m_heatScroll);
    m_heatFailure = new QLabel(changeLangeString("数据出错"));
    m_heatFailure->setObjectName("heatMapReadFailed");
    m_heatFailure->setAlignment(Qt::AlignCenter);
    // Takes the scroll area's height as it is at this point, so the failure label fills the same
    // space when it replaces the map.
    m_heatFailure->setFixedHeight(m_heatScroll->height());
    m_heatFailure->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
    m_heatFailure->hide();
    heatRow->addWidget(m_heatFailure);
    column->addLayout(heatRow);
    // The tapped date is turned into a key and back again by getDayCards through
    // StudyRecord::dayOfKey.
    connect(m_heatMap, &StudyHeatMap::dayTapped, this,
        [this](const QDate& day) { getDayCards(StudyRecord::dayKey(day)); });

    m_dayCount = new QLabel;
    m_dayCount->setObjectName("dayCardCount");
    m_dayCount->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT ";");
    m_dayCount->setContentsMargins(16, 4, 16, 0);
    column->addWidget(m_dayCount);

    // The grid lays its cells out over the page's width: 16 at the sides and between cells.
    m_grid = new CardGridView;
    m_grid->setObjectName("dayCardGrid");
    connect(m_grid, &CardGridView::cardTapped, this, &LxEasyStudyDataWidget::openCard);
    column->addWidget(m_grid, 1);

    // The map and the day's cards come from the review log and the cards.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadShown(); },
        [](const ChangeSet& changes) { return changes.cards; });
    AppLook::keepPageReadable(this);
    // The first read starts here, so the page opens in its loading state.
    loadData();
}

void LxEasyStudyDataWidget::loadData()
{
    m_currentYear = today().year();
    m_shownYear = m_currentYear;
    // Old values are dropped before the read, so the map shows no days rather than stale counts
    // while today's figures are read.
    m_heatValues.clear();
    showHeatMap();
    readFigures(today());
}

void LxEasyStudyDataWidget::reloadShown()
{
    m_currentYear = today().year();
    // The year may have moved on since the last read; the shown year is kept but never left above
    // the current one.
    m_shownYear = std::min(m_shownYear, m_currentYear);
    // Before any read m_shownDay is invalid, so the first reload falls back to today.
    readFigures(m_shownDay.isValid() ? m_shownDay : today());
}

void LxEasyStudyDataWidget::readFigures(const QDate& day)
{
    m_shownDay = day;
    // The ring moves to the day at once, before its cards arrive.
    m_heatMap->setMarkedDay(day);
    m_changes->settled();
    // Without a database no read starts; the grid is emptied and the map keeps what it showed.
    if (!app().hasDb()) {
        showDayCards({});
        return;
    }
    // Both counters move, so an earlier readFigures read and any getDayCards read still running
    // are ignored when they finish.
    const quint64 heatGeneration = ++m_heatGeneration;
    const quint64 dayGeneration = ++m_dayGeneration;
    m_heatLoading = m_dayLoading = true;
    showLoading();
    runReaderJob<StudyRecord::Figures>(app().db().path(), this,
        [day](DbService& db) { return StudyRecord::read(db, day); },
        [this, heatGeneration, dayGeneration](std::optional<StudyRecord::Figures> figures) {
            const bool heatCurrent = heatGeneration == m_heatGeneration;
            const bool dayCurrent = dayGeneration == m_dayGeneration;
            // A loading flag is cleared only by the read that is still current, so isLoading stays
            // true while a later read is under way.
            if (heatCurrent)
                m_heatLoading = false;
            if (dayCurrent)
                m_dayLoading = false;
            if (!figures) {
                // The log could not be read: no day is shown as one without study.
                if (heatCurrent) {
                    // The values are cleared and the failure flag set together, so the map's place
                    // shows the failure label instead of a year with no study.
                    m_heatFailed = true;
                    m_heatValues.clear();
                    showHeatMap();
                }
                // showFailure also empties the grid and shows a toast; it runs once if either part
                // of this read is still current.
                if (heatCurrent || dayCurrent)
                    showFailure();
                return;
            }
            if (heatCurrent) {
                m_heatFailed = false;
                m_heatValues = std::move(figures->heatValues);
                showHeatMap();
            }
            if (dayCurrent) {
                // The figures can carry heat values without day cards; then the map updates and
                // only the day part reports failure.
                if (figures->dayCards)
                    showDayCards(*figures->dayCards);
                else
                    showFailure();
            }
        });
}

void LxEasyStudyDataWidget::getDayCards(const QString& dayKey)
{
    const QDate day = StudyRecord::dayOfKey(dayKey);
    m_shownDay = day;
    m_heatMap->setMarkedDay(day);
    if (!app().hasDb() || !day.isValid()) {
        // A read still under way is dropped without touching the heat part.
        ++m_dayGeneration; // a read still under way is no longer what the page shows
        m_dayLoading = false;
        showDayCards({});
        return;
    }
    // Only the day counter moves: a readFigures read in flight still applies its heat values, but
    // its day cards no longer match the marked day and are skipped.
    const quint64 generation = ++m_dayGeneration;
    m_dayLoading = true;
    showLoading();
    runReaderJob<QList<QVariantMap>>(app().db().path(), this,
        [day](DbService& db) { return StudyRecord::dayCards(db, day); },
        [this, generation](std::optional<QList<QVariantMap>> cards) {
            if (generation != m_dayGeneration)
                return; // a later day was chosen
            m_dayLoading = false;
            if (cards)
                showDayCards(*cards);
            else
                showFailure();
        });
}

void LxEasyStudyDataWidget::showLoading()
{
    // A fresh empty list replaces the shared pointer rather than emptying the old list, so the
    // list handed to a pager in openCard is not changed under it.
    m_dayCards = std::make_shared<CardRows>(QList<QVariantMap>());
    m_grid->setCards(m_dayCards);
    m_dayCount->setText(changeLangeString("加载中"));
}

void LxEasyStudyDataWidget::showDayCards(const QList<QVariantMap>& cards)
{
    m_dayCards = std::make_shared<CardRows>(cards);
    // "张" is translated elsewhere as the end of a bracketed count; outside Chinese the unit is
    // the word for cards.
    const QString unit = Translations::currentLanguage() == "zh" ? QStringLiteral("张")
                                                                  : " " + changeLangeString("张卡片");
    m_dayCount->setText(changeLangeString("当日学习卡片") + QString::number(cards.size()) + unit);
    m_grid->setCards(m_dayCards);
}

void LxEasyStudyDataWidget::showFailure()
{
    m_dayCards = std::make_shared<CardRows>(QList<QVariantMap>());
    m_grid->setCards(m_dayCards);
    m_dayCount->setText(changeLangeString("学习记录读取失败"));
    app().toast(changeLangeString("数据出错"));
}

void LxEasyStudyDataWidget::showYear(int year)
{
    // Only filtering changes here: m_heatValues holds the values the last read gave, and no new
    // read is started.
    m_shownYear = std::min(year, m_currentYear);
    showHeatMap();
}

void LxEasyStudyDataWidget::openCard(int index)
{
    // An index outside the list now held is ignored.
    if (index < 0 || index >= m_dayCards->size())
        return;
    // The pager outlives nothing it cannot see: the guard lets its closing callback skip the
    // reload when this page is already gone, and loadData otherwise resets to the current year and
    // today.
    QPointer<LxEasyStudyDataWidget> self(this);
    app().routerPush(this, new LxReviewCardsWidget(m_dayCards, index, [self] {
        if (self)
            self->loadData();
    }));
}

void LxEasyStudyDataWidget::showHeatMap()
{
    m_heatScroll->setVisible(!m_heatFailed);
    m_heatFailure->setVisible(m_heatFailed);
    m_year->setText(QString::number(m_shownYear));
    // At or past the current year the forward chevron is drawn in the unselected colour.
    const bool current = m_shownYear >= m_currentYear;
    m_nextYear->setIcon(AppIcons::icon("chevron-right", QColor(current ? LOOK_INK_UNSELECTED : LOOK_TEXT)));
    // In the current year the range stops at today, so no future days are drawn; any earlier year
    // shows all of it.
    m_heatScroll->showRange(QDate(m_shownYear, 1, 1), current ? today() : QDate(m_shownYear, 12, 31));
    QMap<QDate, qint64> shown;
    // Only the shown year's entries reach the map, though the kept values may span several years.
    for (auto it = m_heatValues.constBegin(); it != m_heatValues.constEnd(); ++it) {
        if (it.key().year() == m_shownYear)
            shown.insert(it.key(), it.value());
    }
    // StatsOverview::heatColour turns each count into a colour name; StudyHeatMap draws a count
    // whose name is empty as an empty day.
    m_heatMap->setValues(shown, &StatsOverview::heatColour);
}
