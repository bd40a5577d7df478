#pragma once

#include "service/cards/CardRows.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <memory>

class CardGridView;
class CollectionFollower;
class QLabel;
class QToolButton;
class HeatMapScrollArea;
class StudyHeatMap;

// The study record: the year heat map of every review in the collection and, below it, the
// cards studied on one day as a card grid. It opens on today; tapping a day in the map shows
// that day's cards, and a card opens the review pager over the day's cards. Coming back from
// the pager reads everything again and shows the current year and today. A change of the
// collection elsewhere reads the map and the shown day again, keeping the year and the day. The
// review log is read on a worker: the page shows its loading state until the figures come, and
// says so when the read failed.
class LxEasyStudyDataWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxEasyStudyDataWidget(QWidget* parent = nullptr);

    // Rebuilds the heat values and shows the current year and today's cards.
    void loadData();
    // Reads the heat values and the shown day's cards again; the shown year and day stay.
    void reloadShown();
    // Shows the cards of the day "yyyy-MM-dd".
    void getDayCards(const QString& dayKey);
    // A read of the log is under way; its figures are not shown yet.
    bool isLoading() const { return m_heatLoading || m_dayLoading; }
    // Moves the heat map to the year (never past the current one).
    void showYear(int year);
    // Opens the review pager on the day's cards at the index.
    void openCard(int index);

    const QMap<QDate, qint64>& heatValues() const { return m_heatValues; }
    int shownYear() const { return m_shownYear; }
    const std::shared_ptr<CardRows>& dayCards() const { return m_dayCards; }
    StudyHeatMap* heatMap() const { return m_heatMap; }
    HeatMapScrollArea* heatMapScroll() const { return m_heatScroll; }
    // The review log could not be read: the map's place says so instead of showing no day.
    bool heatMapFailed() const { return m_heatFailed; }
    CardGridView* grid() const { return m_grid; }

private:
    void readFigures(const QDate& day);
    void showHeatMap();
    void showLoading();
    void showDayCards(const QList<QVariantMap>& cards);
    void showFailure();

    QMap<QDate, qint64> m_heatValues;
    int m_shownYear = 0;
    int m_currentYear = 0;
    QDate m_shownDay;
    // A read's heat values or day cards are shown only when no later read of them was started.
    quint64 m_heatGeneration = 0;
    quint64 m_dayGeneration = 0;
    bool m_heatLoading = false;
    bool m_heatFailed = false;
    QLabel* m_heatFailure = nullptr;
    bool m_dayLoading = false;
    std::shared_ptr<CardRows> m_dayCards;
    QLabel* m_year = nullptr;
    QToolButton* m_nextYear = nullptr;
    HeatMapScrollArea* m_heatScroll = nullptr;
    StudyHeatMap* m_heatMap = nullptr;
    QLabel* m_dayCount = nullptr;
    CardGridView* m_grid = nullptr;
    CollectionFollower* m_changes = nullptr;
};
