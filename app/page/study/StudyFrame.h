#pragma once

#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/StudyChrome.h"
#include "common/Result.h"
#include "service/study/StudyCardActions.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class CardView;
class CardViewController;
class LxPlayAudioWidget;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QToolButton;

// The frame every screen that shows cards one at a time stands on (the study screen, the
// selected-card study and the review pager): the top bar and the toolbar wired to the card
// actions, the reading aloud of the side shown, the note's marks, the remark, memory-aid, style
// and editor openers and the more-settings sheet. The card actions themselves are the core's
// StudyCardActions. A screen adds what differs: where its cards come from, the answers or
// the paging, and what a deleted, suspended or reset card does to its list.
class StudyFrame : public QWidget
{
    Q_OBJECT
public:
    // The actions every such screen offers; the frame's controls call them.
    virtual void onTapShowAnswer() = 0;
    virtual void leave() = 0;
    virtual void loadNoteData() = 0;
    virtual void editCard() = 0;
    virtual void shareCard() = 0;
    virtual void deleteCard() = 0;
    virtual void suspendCard() = 0;
    virtual void resetCard() = 0;
    virtual void openReadSettings() = 0;
    virtual void openMoreSettings() = 0;

    void onCardOptionNotify(const QString& option, const QString& value);
    virtual void playContentVoice();
    // The read shortcut (P): reads the side shown. While its text is not known yet (in the wait
    // after a side is shown) the text is taken from the card now and then read.
    void readShownSide();
    void onFlagSelected(int flag);
    void toggleCollect();
    void openRemark();
    // False when the text was not stored (said with a toast).
    bool saveRemark(const QString& text);
    void openMemoryAid();
    void toggleRandomCover();
    void openStyleSettings();

    const StudyCardActions::Marks& marks() const { return m_marks; }

protected:
    // `logName` names the screen in the log; `readDelayMs` is the wait between a side shown and
    // the preparation of its text for reading aloud.
    StudyFrame(const QString& logName, int readDelayMs, QWidget* parent);

    // The card shown (empty when there is none) and the controllers of the card views, the
    // shown card's first.
    virtual QVariantMap shownCard() const = 0;
    virtual QList<CardViewController*> cardControllers() const = 0;
    bool answerShown() const { return m_answerShown; }
    virtual void redraw() = 0;
    virtual void togglePlayBar() = 0;
    // Keyboard focus back on the screen after a sheet closed; by default nothing.
    virtual void refocus() { }
    // Stores the flag; by default through the action set, then replaceShownCard.
    virtual bool storeFlag(int flag);
    // The shown card's row as an action left it.
    virtual void replaceShownCard(const QVariantMap&) { }

    // The screen's column with its background, to which it adds its rows.
    QVBoxLayout* startColumn(const QString& background);
    // The slim row shown in full-screen mode: the status on the left, more on the right.
    QWidget* buildFullScreenRow(QLabel* status);
    // The row under the card holding the show-answer button, added to the column; the screen
    // may add its answer bar to the layout returned.
    QVBoxLayout* addAnswerArea(QVBoxLayout* column, QPushButton* showAnswer);
    // The window's keys and double clicks, watched by the screen's event filter: true when the
    // event is taken.
    bool filterCardEvent(QObject* watched, QEvent* event, QWidget* cardArea);
    // A key of the window while the screen is the key target; true when it is taken.
    virtual bool handleKey(QKeyEvent*) { return false; }
    // The share sheet of the shown card's note, under the deck name given; without a note it
    // says so instead.
    void shareNote(const QString& deckName);
    // The first step of leaving: nothing acts on the screen any more, random cover is off.
    // False when the screen is leaving already.
    bool startLeaving();
    // The card view of the controller; its page reports to onCardOptionNotify while the screen lives.
    CardView* newCardView(CardViewController* controller);
    // Turns the shown card to its other side.
    void turnShownCard();
    static QVariantMap colRow();
    // The col.decks entry keyed by the deck id, or nothing.
    static std::optional<QVariantMap> deckRecord(qint64 deckId);

    bool acting() const { return !m_closing && !shownCard().isEmpty(); }
    StudyCardActions cardActions() const;
    // Toasts a failure's text; true when the action worked.
    template <typename T> bool succeeded(const ResultOf<T>& result)
    {
        if (!result.ok() && !result.shownMessage().isEmpty())
            toastText(result.shownMessage());
        return result.ok();
    }
    void toastText(const QString& text);

    QWidget* buildTopBar(const StudyChrome::TopBarNames& names, QWidget* status, std::function<void()> readingFinished);
    QWidget* buildToolbar(const QString& name);
    // The toolbar's marks, the random-cover button and the read-aloud button's side.
    void showFrameState();
    // Whether the reading text is the side shown now (not the one before a turn or a move).
    bool readingTextIsShown() const;
    // Reads the shown card's note, remark and favourite mark; a failure keeps the last ones.
    void readMarks();
    // The shown card's row as stored now, laid over the row the screen holds (columns beyond the
    // card's own stay); nothing when the card is gone. A failed read is logged and returned: the
    // caller keeps what it shows and says so.
    ResultOf<std::optional<QVariantMap>> storedShownCard() const;
    // The question was read: on to the answer when the reader says so.
    void turnAfterReading();
    void openEditor(const QVariantMap& deck);
    // The more-settings sheet, height tall, with the frame's entries; `extra` adds the screen's.
    void openMoreSheet(int height, const std::function<void(LxStudyMoreSettingWidget::Callbacks&)>& extra = {});
    // The window's keys go to the screen when it or a child has the focus, or nothing has.
    bool isKeyTarget(QObject* watched) const;
    // A double click inside the card area turns the card once (after the click has travelled).
    void flipOnDoubleClick(QObject* watched, QWidget* cardArea);

    bool m_answerShown = false;
    QString m_readingText;
    QString m_readingVoice;
    // The card and side the reading text was taken from.
    qint64 m_readingCard = 0;
    bool m_readingFront = true;
    StudyCardActions::Marks m_marks;
    // Closing (done, or left): nothing acts on the screen any more.
    bool m_closing = false;
    bool m_left = false;
    QTimer* m_readTimer = nullptr;
    QWidget* m_topContent = nullptr;
    QWidget* m_toolContent = nullptr;
    QToolButton* m_randomCoverButton = nullptr;
    LxPlayAudioWidget* m_playAudio = nullptr;
    StudyChrome::Toolbar m_toolbar;

private:
    QString m_logName;
    // The card and side whose text P asked for: read as soon as it is known.
    std::optional<std::pair<qint64, bool>> m_readAsked;
    bool m_doubleTapQueued = false;
};
