#pragma once

#include "page/study/StudyChrome.h"
#include "service/SelectedStudyRun.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class CardView;
class CardViewController;
class LxPlayAudioWidget;
class LxStudyeasyAnswerWidget;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// Practice of cards the user picked (a search result, a deck's random draw), each shown once
// in the order given and answered with "忘记了" or "学会了". Nothing about the answers is
// stored: no card is rescheduled, no review logged, no counter moved. The card actions of the
// toolbar and the settings sheet act on the shown card as on the study screen; suspending or
// deleting it moves on like an answer. When the list is used up the page says "已经学完" and
// closes.
class LxSelectedStudyWidget : public QWidget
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
    ~LxSelectedStudyWidget() override;

    static QList<QVariantMap> cardRows(const QList<qint64>& cardIds);

    // The card flow.
    void loadNoteData();
    void onTapShowAnswer();
    void onAnswer(int index);
    void showNextCard();
    void onCardOptionNotify(const QString& option, const QString& value);
    void playContentVoice();
    void leave();

    // The card actions.
    void resetCard();
    void suspendCard();
    void deleteCard();
    void undo();
    void onFlagSelected(int flag);
    void toggleCollect();
    void openRemark();
    void saveRemark(const QString& text);
    void shareCard();
    void editCard();
    void toggleRandomCover();
    void openMoreSettings();
    void openStyleSettings();
    // Where the read-aloud settings sheet and the AI memory aid open; both come with their own
    // sheets and take over from here.
    void openReadSettings();
    void openMemoryAid();

    // The page state.
    const SelectedStudyRun& run() const { return m_run; }
    const QVariantMap& currentCard() const { return m_run.currentCard(); }
    bool isAnswerShown() const { return m_isAnswerShown; }
    bool isCollected() const { return m_isCollected; }
    bool playBarVisible() const { return m_playBarVisible; }
    const std::optional<QVariantMap>& currentNote() const { return m_currentNote; }
    const std::optional<QVariantMap>& currentRemark() const { return m_currentRemark; }
    const std::optional<QVariantMap>& cardDeck() const { return m_cardDeck; }
    const std::optional<QVariantMap>& topDeck() const { return m_topDeck; }
    const QString& readingText() const { return m_readingText; }
    const QString& readingVoice() const { return m_readingVoice; }
    QString progressText() const;
    CardViewController* cardViewController() const { return m_cardViewController; }
    CardView* cardView() const { return m_cardView; }
    LxStudyeasyAnswerWidget* answerBar() const { return m_answerBar; }

private:
    void buildUi();
    QWidget* buildTopBar();
    QWidget* buildToolbar();
    void redraw();
    void afterReading();
    void togglePlayBar();
    void finish();
    void actionFailed(const QString& action, const std::exception& error);
    bool acting() const;

    Options m_options;
    SelectedStudyRun m_run;
    bool m_isAnswerShown = false;
    bool m_isCollected = false;
    bool m_playBarVisible = false;
    std::optional<QVariantMap> m_currentNote;
    std::optional<QVariantMap> m_currentRemark;
    std::optional<QVariantMap> m_cardDeck;
    std::optional<QVariantMap> m_topDeck;
    QString m_readingText;
    QString m_readingVoice;
    bool m_closing = false;
    bool m_left = false;
    QTimer* m_readTimer = nullptr;

    CardViewController* m_cardViewController = nullptr;
    CardView* m_cardView = nullptr;
    QWidget* m_topContent = nullptr;
    QWidget* m_toolContent = nullptr;
    QWidget* m_fullScreenRow = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_fullScreenProgress = nullptr;
    QToolButton* m_randomCoverButton = nullptr;
    LxPlayAudioWidget* m_playAudio = nullptr;
    QPushButton* m_showAnswerButton = nullptr;
    LxStudyeasyAnswerWidget* m_answerBar = nullptr;
    StudyChrome::Toolbar m_toolbar;
};
