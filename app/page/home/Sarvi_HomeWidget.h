#pragma once

#include "service/decks/DecksModel.h"

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class CollectionFollower;
class DeckSetSync;
class HomeMessageBar;
class HomeTotalsCard;
class LxDeckColorsPopWidget;
class LxSyncBtnWidget;
class OverlayRoute;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The home tab: today's totals, the message bar, the top-level decks with their covers,
// labels and counts, the colour filter, and the way to the deck page, the search, the deck
// editor, the importers and the sync. Follows every change of the collection.
class Sarvi_HomeWidget : public QWidget {
    Q_OBJECT
public:
    explicit Sarvi_HomeWidget(QWidget* parent = nullptr);
    ~Sarvi_HomeWidget() override;

    void loadData();
    void loadDecks();
    void autoSyncCard();
    void creatDecks(const std::optional<DecksModel>& model);
    void deleteDecks(const QVariantMap& deck);
    void importApkg();
    // Scrolls the deck list to the deck (a top-level deck just imported) once it is laid out.
    void revealDeck(qint64 deckId, int attempt = 0);
    void openImportChooser();
    void openDeck(int index);
    void openSearch();
    void openMessage();
    void closeMessage();
    void startSync();
    void getCoverSet();
    void getUserInfo();
    void getBanner();
    // The study-days leaderboard in the side drawer.
    OverlayRoute* openLeaderboard();
    // The list title: a picture in Chinese (one for an empty list, one for a list), else text.
    static QPixmap listTitlePicture(bool empty, qreal pixelRatio);

    // The listed decks, in the deck service's order.
    const QList<DecksModel>& decks() const { return m_deckList; }
    // The lasting notice above the list; empty when there is nothing to tell.
    QString notice() const;
    qint64 todayNewTotal() const { return m_todayNewTotal; }
    qint64 todayReviewTotal() const { return m_todayReviewTotal; }
    qint64 learnedCardTotal() const { return m_learnedCardTotal; }
    QString pendingSyncText() const { return m_pendingSyncText; }
    int syncProcessStep() const { return m_syncProcessStep; }
    QString messageText() const;
    bool messageShown() const;
    // The summary sentence of the message bar.
    QString summarySentence() const;
    // The review-log figures are being read on a worker.
    bool readsFigures() const { return m_statsRunning; }
    // Reads the list and the figures again when their last read failed: a table that could not
    // be read may be back without any change to announce.
    void readAgainIfFailed();

protected:
    // Shown again (a page over it closed, the window back): a read that failed is tried again.
    void showEvent(QShowEvent* event) override;

private:
    void showDecks();
    void showHeader();
    void showMessage();
    // The sync button's "to send" state from the preference; true when something waits.
    bool showSyncState();
    // The review-log figures, read on a worker: a long log never holds up the list.
    void loadStats();

    qint64 m_todayNewTotal = 0;
    qint64 m_todayReviewTotal = 0;
    qint64 m_learnedCardTotal = 0;
    int m_studyDayTotal = 0;
    QList<DecksModel> m_deckList;
    int m_syncProcessStep = 0;
    QString m_pendingSyncText;
    std::optional<QString> m_topMessageTitle;
    std::optional<QString> m_topMessageLink;
    bool m_topMessageClosed = false;
    QString m_notice;
    QList<QDate> m_studyDates;
    // No list was ever read and the last read failed: the list's place says so, and the day's
    // totals are unknown.
    bool m_decksFailed = false;
    bool m_decksRead = false;
    bool m_lastListFailed = false; // the last read of the list failed
    bool m_shownBefore = false;
    // The review-log figures are read and can be shown: while they are read, or when the read
    // failed, they are unknown, never 0.
    bool statsKnown() const { return m_statsReady && !m_statsFailed; }
    bool m_statsReady = false;
    bool m_statsFailed = false; // the last read of the figures failed
    bool m_statsRunning = false;
    bool m_statsAgain = false;
    bool m_bannerWanted = false;

    CollectionFollower* m_changes = nullptr;
    DeckSetSync* m_deckSetSync;
    LxSyncBtnWidget* m_syncButton;
    HomeMessageBar* m_messageBar;
    HomeTotalsCard* m_totals;
    QLabel* m_noticeLabel;
    QLabel* m_listTitle;
    LxDeckColorsPopWidget* m_colorFilter;
    QVBoxLayout* m_rows;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    QPointer<QWidget> m_openPage;
};
