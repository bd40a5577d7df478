#pragma once

#include "page/study/StudyFrame.h"
#include "service/decks/DecksModel.h"
#include "service/study/StudySession.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CardView;
class CardViewController;
class LxPlayAudioSectionWidget;
class LxStudyPracticeWidget;
class LxStudySelectAnswerWidget;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;

// The page on which today's cards of one deck (and its sub-decks) are studied one by one: the
// card view, the show-answer button and the answer bar, the counters, the card actions of the
// toolbar and the settings sheet, the study keys and the hand-over of the shown text to the
// read-aloud button. The session itself (today's lists, the current card, answers and card
// actions) is a StudySession; the page keeps only what it shows and hands every action to it.
// It never stays open without a card to show: done or emptied, it closes.
class LxStudyWidget : public StudyFrame {
    Q_OBJECT
public:
    struct Options {
        // A uniform integer in [0, bound): new or review card when both wait and newSpread is 0.
        // Default: the system's random generator.
        std::function<int(int bound)> randomDraw;
        // The wait between a side shown and the preparation of its text for reading aloud.
        int readDelayMs = 800;
    };

    LxStudyWidget(DecksModel deckModel, std::function<void()> backCallBack, QWidget* parent = nullptr);
    LxStudyWidget(
        DecksModel deckModel, std::function<void()> backCallBack, Options options, QWidget* parent = nullptr);
    ~LxStudyWidget() override;

    // The card flow (reading aloud, the marks and the openers are the frame's).
    void showNextCard();
    void loadNoteData() override;
    void onTapShowAnswer() override;
    void onAnswerSelected(qint64 seconds, const QString& label, qint64 rightMostSeconds);
    void undoLastAnswer();
    // After a change of the collection's cards: a shown card deleted meanwhile (in the editor
    // above, by a sync) makes way for the next card, or the page closes when none is left.
    void followShownCard();
    // Leaves the page: random cover off, the opener told, the page closed.
    void leave() override;

    // The card actions that change today's lists go through the session.
    void resetCard() override;
    void suspendCard() override;
    void deleteCard() override;
    void shareCard() override;
    // The toolbar's editor gets the studied deck; the key E the card's own deck.
    void editCard() override;
    void editCardInOwnDeck();
    void openMoreSettings() override;
    void openReadSettings() override;

    // The page state.
    const DecksModel& deckModel() const { return m_session->deckModel(); }
    const QVariantMap& currentCard() const { return m_session->currentCard(); }
    const QVariantMap& deckConf() const { return m_session->deckConf(); }
    const StudySession& session() const { return *m_session; }
    const std::optional<QVariantMap>& currentNoteMap() const { return m_marks.note; }
    const std::optional<QVariantMap>& currentRemarksMap() const { return m_marks.remark; }
    bool isAnswerShown() const { return m_answerShown; }
    bool practicePending() const { return m_practicePending; }
    bool isCollected() const { return m_marks.collected; }
    bool playBarVisible() const { return m_playBarVisible; }
    const QString& readingText() const { return m_readingText; }
    const QString& readingVoice() const { return m_readingVoice; }
    CardViewController* cardViewController() const { return m_cardViewController; }
    CardView* cardView() const { return m_cardView; }
    LxPlayAudioWidget* playAudioWidget() const { return m_playAudio; }
    LxPlayAudioSectionWidget* playBar() const { return m_playBar; }
    LxStudySelectAnswerWidget* answerBar() const;
    LxStudyPracticeWidget* practiceWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QVariantMap shownCard() const override { return currentCard(); }
    QList<CardViewController*> cardControllers() const override { return { m_cardViewController }; }
    void redraw() override;
    void togglePlayBar() override;
    void refocus() override;
    bool storeFlag(int flag) override;

private:
    struct Counters {
        QLabel* fresh;
        QLabel* learning;
        QLabel* review;
    };

    void buildUi();
    QWidget* buildTopBar();
    QWidget* buildToolbar();
    QWidget* buildCounters(const QString& prefix, Counters& counters);
    void placeOverlay();
    void dropAnswerBar();
    void dropPractice();
    // Shows what a session step leads to: the next card, or the end of the session.
    void showStep(const StudySession::Step& step);
    void sayWhySkipped(const StudySession::Step& step);

    bool handleKey(QKeyEvent* event) override;
    void onKey(const QString& label);

    qint64 cardId() const;
    void logShownCard() const;

    std::function<void()> m_backCallBack;
    Options m_options;
    std::unique_ptr<StudySession> m_session;

    bool m_practicePending = false;
    bool m_playBarVisible = false;
    bool m_flipByKey = false; // the answer side was asked for by a key

    CardViewController* m_cardViewController = nullptr;
    CardView* m_cardView = nullptr;
    QWidget* m_cardArea = nullptr;
    QStackedLayout* m_cardStack = nullptr;
    QPointer<LxStudyPracticeWidget> m_practice;
    QWidget* m_overlay = nullptr;
    Counters m_counters {};
    Counters m_overlayCounters {};
    LxPlayAudioSectionWidget* m_playBar = nullptr;
    QPushButton* m_showAnswerButton = nullptr;
    QWidget* m_answerArea = nullptr;
    QPointer<LxStudySelectAnswerWidget> m_answerBar;
};
