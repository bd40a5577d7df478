#pragma once

#include "page/study/StudyFrame.h"
#include "service/study/SelectedStudyRun.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class CardView;
class CardViewController;
class LxStudyeasyAnswerWidget;
class QLabel;
class QPushButton;

// Practice of cards the user picked (a search result, a deck's random draw), each shown once
// in the order given and answered with "忘记了" or "学会了". Nothing about the answers is
// stored: no card is rescheduled, no review logged, no counter moved. The card actions of the
// toolbar and the settings sheet act on the shown card as on the study screen; suspending or
// deleting it moves on like an answer, and so does a card deleted elsewhere while it is shown.
// When the list is used up the page says "已经学完" and closes.
class LxSelectedStudyWidget : public StudyFrame
{
    Q_OBJECT
public:
    struct Options
    {
        // The wait between a side shown and the preparation of its text for reading aloud.
        int readDelayMs = 1000;
    };

    explicit LxSelectedStudyWidget(QList<QVariantMap> cards, QWidget* parent = nullptr);
    LxSelectedStudyWidget(QList<QVariantMap> cards, Options options, QWidget* parent = nullptr);
    // The cards with these ids as they are stored now, in this order; ids of cards that are gone
    // are left out.
    explicit LxSelectedStudyWidget(const QList<qint64>& cardIds, QWidget* parent = nullptr);
    // A list as a card page holds it: a long one is read a page at a time as the practice goes.
    explicit LxSelectedStudyWidget(std::shared_ptr<const CardRows> cards, QWidget* parent = nullptr);
    ~LxSelectedStudyWidget() override;

    static QList<QVariantMap> cardRows(const QList<qint64>& cardIds);

    // The card flow (reading aloud, the marks and the openers are the frame's).
    void loadNoteData() override;
    void onTapShowAnswer() override;
    void onAnswer(int index);
    void showNextCard();
    // After a change of the collection's cards: the shown card's row is read again, and so is
    // each card's as the run comes to it.
    void followShownCard();
    // Puts the shown card's row as stored into the run; false (and on to the next card) when
    // the card was deleted.
    bool takeStoredShownCard();
    void leave() override;

    // The card actions.
    void resetCard() override;
    void suspendCard() override;
    void deleteCard() override;
    void undo();
    void shareCard() override;
    void editCard() override;
    void openMoreSettings() override;
    // The read-aloud settings of the card's top-level deck.
    void openReadSettings() override;

    // The page state.
    const SelectedStudyRun& run() const { return m_run; }
    const QVariantMap& currentCard() const { return m_run.currentCard(); }
    bool isAnswerShown() const { return m_answerShown; }
    // The shown card was read: a card whose read failed offers no answer.
    bool showsCard() const;
    bool isCollected() const { return m_marks.collected; }
    bool playBarVisible() const { return m_playBarVisible; }
    const std::optional<QVariantMap>& currentNote() const { return m_marks.note; }
    const std::optional<QVariantMap>& cardDeck() const { return m_cardDeck; }
    const std::optional<QVariantMap>& topDeck() const { return m_topDeck; }
    const QString& readingText() const { return m_readingText; }
    const QString& readingVoice() const { return m_readingVoice; }
    QString progressText() const;
    CardViewController* cardViewController() const { return m_cardViewController; }
    CardView* cardView() const { return m_cardView; }
    LxStudyeasyAnswerWidget* answerBar() const { return m_answerBar; }

protected:
    LxSelectedStudyWidget(SelectedStudyRun run, Options options, QWidget* parent);

    QVariantMap shownCard() const override { return m_run.currentCard(); }
    QList<CardViewController*> cardControllers() const override { return { m_cardViewController }; }
    void redraw() override;
    void togglePlayBar() override;
    void replaceShownCard(const QVariantMap& row) override { m_run.replaceCurrent(row); }

private:
    void buildUi();
    void showCurrentCard();
    void finish();

    SelectedStudyRun m_run;
    // The cards changed since the list was read: a card's row is read again when it is shown.
    bool m_cardsChanged = false;
    bool m_playBarVisible = false;
    std::optional<QVariantMap> m_cardDeck;
    std::optional<QVariantMap> m_topDeck;

    CardViewController* m_cardViewController = nullptr;
    CardView* m_cardView = nullptr;
    QWidget* m_fullScreenRow = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_fullScreenProgress = nullptr;
    QPushButton* m_showAnswerButton = nullptr;
    LxStudyeasyAnswerWidget* m_answerBar = nullptr;
};
