#pragma once

#include "common/ChangeSet.h"

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class CollectionFollower;
class LxDataGraspWidget;
class LxDataStudyActionWidget;
class LxDataStudyCountWidget;
class LxDataStudyInfoWidget;
class LxDataStudyLineWidget;
class LxDataStudyTimeWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
struct ReviewScope;

// The statistics tab: the deck and period filters, six sub-tabs and their pages. The review
// log of the chosen deck is read once per deck choice on a worker; the overview, behaviour,
// count and time pages all show that one read, bucketed by the chosen period. A page is made
// when its tab is first shown. The mastery and
// memory-curve pages always cover the whole collection. A change of the collection reads what
// the made pages show again; the tab, deck and period choices stay.
class LxDataRelogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataRelogWidget(QWidget* parent = nullptr);

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);
    const QVariantList& topDecks() const { return m_topDecks; }

    // What the two choosers do with a choice: store it in the run-long filters and show it.
    void chooseDeck(const QVariantMap& deck);
    void choosePeriod(int period);
    // Reads the decks, the chosen deck's review log and the made pages again.
    void reloadShown(const ChangeSet& changes);

    // True while the review log of the current deck choice is being read.
    bool isLoading() const { return m_loading; }

    // The pages, each made when it is first shown or asked for here.
    LxDataStudyInfoWidget* infoPage();
    LxDataStudyActionWidget* actionPage();
    LxDataGraspWidget* graspPage();
    LxDataStudyCountWidget* countPage();
    LxDataStudyTimeWidget* timePage();
    LxDataStudyLineWidget* linePage();

signals:
    void scopeShown();

private:
    void getTopDecks();
    void topTabWidgets();
    void updateHeader();
    void loadScope();
    void showScope();
    void showScopeOn(int index);
    // The page of the tab, made the first time it is asked for.
    QWidget* page(int index);

    int m_currentTab = 0;
    QVariantList m_topDecks;
    QString m_loadedDeck; // the deck choice whose log is shown or being read
    quint64 m_generation = 0;
    bool m_loading = false;
    std::shared_ptr<const ReviewScope> m_scope;
    // The chosen scope's log could not be read: its pages say so instead of showing figures.
    bool m_scopeFailed = false;
    // The decks to choose from could not be read: the chooser says so instead of listing none.
    bool m_topDecksFailed = false;

    QToolButton* m_deckButton = nullptr;
    QToolButton* m_periodButton = nullptr;
    QList<QPushButton*> m_tabs;
    QStackedWidget* m_pages = nullptr;
    LxDataStudyInfoWidget* m_info = nullptr;
    LxDataStudyActionWidget* m_action = nullptr;
    LxDataGraspWidget* m_grasp = nullptr;
    LxDataStudyCountWidget* m_count = nullptr;
    LxDataStudyTimeWidget* m_time = nullptr;
    LxDataStudyLineWidget* m_line = nullptr;
};
