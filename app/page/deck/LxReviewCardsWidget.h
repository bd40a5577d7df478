#pragma once

#include "page/study/StudyFrame.h"
#include "service/cards/CardRows.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CardView;
class CardViewController;
class LxPlayAudioSectionWidget;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;

// Pages through a list of cards without scheduling: one card at a time, question first,
// turned with Space, the show-answer button or a double tap, moved with the arrow keys or a
// sideways swipe, read aloud, and acted on through the toolbar and the settings sheet. It works
// on the caller's own list: a deleted card's row leaves it, a reset or a suspension changes
// the row in place. Only the shown card and its two neighbours have a card view; the
// rest of the list is rows only, however long it is, and a list read a page at a time is read
// as the pager moves through it. A change of the shown card made elsewhere shows here; a card
// changed elsewhere since its row was read is read again when the pager comes to it. A row whose
// page cannot be read is said, in its place and in a toast, never shown as a blank card; the
// pager moves on and back as ever, and reads the row again when it comes to it.
class LxReviewCardsWidget : public StudyFrame
{
    Q_OBJECT
public:
    using CardList = std::shared_ptr<CardRows>;

    struct Options
    {
        // The wait between a side shown and the preparation of its text for reading aloud, and
        // before following a reading that went on in the background.
        int readDelayMs = 1000;
        // The slide to the next or previous card.
        int turnMs = 300;
    };

    LxReviewCardsWidget(CardList cardList, int index = 0, std::function<void()> closedCallback = {},
        QWidget* parent = nullptr);
    // A list held whole, shared with the caller.
    LxReviewCardsWidget(std::shared_ptr<QList<QVariantMap>> cardList, int index = 0,
        std::function<void()> closedCallback = {}, QWidget* parent = nullptr);
    LxReviewCardsWidget(CardList cardList, int index, std::function<void()> closedCallback, Options options,
        QWidget* parent = nullptr);
    ~LxReviewCardsWidget() override;

    // The page flow (reading aloud, the marks and the openers are the frame's).
    void loadNoteData() override;
    void onTapShowAnswer() override;
    // Reads the side shown while the card's deck exists.
    void playContentVoice() override;
    void didChangeAppLifecycleState(Qt::ApplicationState state);
    // Slides to the card at the index (nothing outside the list).
    void animateToPage(int index);
    void leave() override;

    // The card actions change the caller's list: a deleted card's row leaves it.
    void editCard() override;
    void openMoreSettings() override;
    void shareCard() override;
    void deleteCard() override;
    void suspendCard() override;
    void resetCard() override;
    void openReadSettings() override;

    // The page state.
    const CardList& cardList() const { return m_cardList; }
    int currentIndex() const { return m_currentIndex; }
    // The shown card's row: empty when the list holds no card at the index, or its row could not
    // be read.
    QVariantMap currentCardMap() const;
    const std::optional<QVariantMap>& currentNoteMap() const { return m_marks.note; }
    const std::optional<QVariantMap>& currentRemarksMap() const { return m_marks.remark; }
    bool isCollected() const { return m_marks.collected; }
    bool backShown() const { return m_answerShown; }
    QString positionText() const;
    // The controller of the card at the index while it has a view; nullptr otherwise.
    CardViewController* controllerAt(int index) const;
    CardView* shownCardView() const;
    bool isTurning() const;
    LxPlayAudioWidget* playButton() const { return m_playAudio; }
    LxPlayAudioSectionWidget* playBar() const { return m_playBar; }

    // The ends of a reading, as the read-aloud button and the play bar report them.
    void onPlayButtonFinished();
    void onPlayBarFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QVariantMap shownCard() const override { return currentCardMap(); }
    QList<CardViewController*> cardControllers() const override;
    void redraw() override;
    void togglePlayBar() override;
    void refocus() override;
    void replaceShownCard(const QVariantMap& row) override;

private:
    struct Slot;

    void buildUi();
    QWidget* buildTopBar();
    QWidget* buildToolbar();
    bool alive() const { return !m_closing; }
    // Whether the index is inside the list; the row there may still be unreadable.
    bool hasCard() const;
    // Whether a card is shown: its row was read. The card actions need one.
    bool showsCard() const;
    // What the place of the shown card says when its row could not be read (its page failed);
    // empty while it shows a card.
    QString failureText() const;
    // Toasts the failure when the shown row could not be read.
    void sayIfShownUnread();
    qint64 currentCardId() const;
    // The row at the index leaves the list; the pager shows its neighbour or, the list empty, closes.
    void dropCard(int index);
    // After a change of the collection's cards: the shown card's row is read again, and a card
    // deleted elsewhere leaves the list. The other rows are read again as they are shown.
    void followShownCard();
    // The shown card's row as stored, when it was not read since the last change of the cards.
    // False when the card is gone: it has left the list and its neighbour is shown.
    bool readShownRowIfChanged();

    // Gives the shown card and its neighbours a view each, reusing the views that already
    // show one of them.
    void assignSlots();
    void placeSlots();
    Slot* slotOf(int index) const;
    void onPageChanged(int index);
    void jumpToPage(int index);
    void afterReading(bool fromPlayBar);
    void updatePlayBarList();
    // The rows the play bar reads through: the whole list, or of a list read a page at a time
    // the rows from the shown card on (from `m_playBarFirst`).
    QVariantList playBarRows();

    bool handleKey(QKeyEvent* event) override;
    void onKey(int key);

    Options m_options;
    CardList m_cardList;
    std::function<void()> m_closedCallback;
    int m_currentIndex = 0;
    // The shown card's row could not be read: its place says so.
    bool m_shownUnread = false;
    // Set at the first change of the collection's cards: from then on a row is read again when
    // its card is shown, once per change (the cards read since the last one are kept).
    bool m_rowsMayBeOld = false;
    QSet<qint64> m_rowsReadSinceChange;
    bool m_showPlayBar = false;
    int m_wheelDelta = 0;
    int m_playBarFirst = 0;

    std::array<std::unique_ptr<Slot>, 3> m_slots;
    QTimer* m_followTimer = nullptr;
    QVariantAnimation* m_slide = nullptr;
    int m_slideOffset = 0;

    QWidget* m_fullScreenRow = nullptr;
    QWidget* m_cardArea = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_position = nullptr;
    QLabel* m_fullScreenPosition = nullptr;
    QLabel* m_hint = nullptr;
    LxPlayAudioSectionWidget* m_playBar = nullptr;
    QPushButton* m_showAnswerButton = nullptr;
};
