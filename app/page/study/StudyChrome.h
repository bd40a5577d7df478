#pragma once

#include <QMargins>
#include <QString>
#include <functional>

class CardViewController;
class LxPlayAudioWidget;
class LxStudyFlagPopOverWidget;
class QHBoxLayout;
class QIcon;
class QLabel;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

// The controls that every screen showing cards one by one shares (the study screen, the
// selected-card study and the review pager): the top bar, the bottom toolbar, the show-answer
// button and the full-screen row. The builders make the widgets and wire their clicks to the
// actions given; each action runs only while the context object (the screen) is alive. The
// screens keep the widgets handed back and lay them out themselves.
namespace StudyChrome {

// A flat icon button of the study screens; with a text, the text stands under the icon.
QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& text = {});

// A grey status text (the place in the list, the progress).
QLabel* statusLabel(const QString& name);

struct TopBarActions {
    std::function<void()> back;
    std::function<void()> memoryAid;
    std::function<void()> randomCover;
    // The read-aloud button's reading ended, and its request to open the play bar.
    std::function<void()> readingFinished;
    std::function<void()> togglePlayBar;
    std::function<void()> more;
};

struct TopBarNames {
    QString bar;
    QString back;
    // The background the random-cover button paints in its rest state (the screen's own).
    QString background;
};

struct TopBar {
    QWidget* content = nullptr;
    QToolButton* randomCover = nullptr;
    LxPlayAudioWidget* playAudio = nullptr;
};

// The row: back, the screen's status widget, then memory aid, random cover, read-aloud and
// more on the right. The read-aloud button starts with the text and voice given.
TopBar buildTopBar(QObject* context, const TopBarNames& names, QWidget* status, const QString& readText,
    const QString& voiceId, const TopBarActions& actions);

struct ToolbarActions {
    std::function<void(int flag)> flagSelected;
    std::function<void()> remark;
    std::function<void()> collect;
    std::function<void()> edit;
};

struct Toolbar {
    QWidget* content = nullptr;
    LxStudyFlagPopOverWidget* flag = nullptr;
    QToolButton* remark = nullptr;
    QToolButton* collect = nullptr;
};

// The bottom row: the flag pop-over, 笔记, 收藏 and 编辑, each taking an equal share.
Toolbar buildToolbar(QObject* context, const QString& name, int flag, const ToolbarActions& actions);

// Shows the card's flag, whether it has a remark and whether it is collected.
void showCardMarks(const Toolbar& toolbar, int flag, bool hasRemark, bool collected);

// Paints the random-cover button as on or off.
void showRandomCover(QToolButton* button, bool active);

// The large green button that turns the card; extraStyle is appended to its style sheet.
QPushButton* showAnswerButton(const QString& text, const QString& extraStyle = {});

// Shows a sheet at the bottom of the page, height tall. closed, when given, runs once the sheet
// has closed, while the page lives.
void openSheet(QWidget* page, QWidget* sheet, int height, std::function<void()> closed = {});

// The remark sheet holding the card's remark; save gets the text entered while the page lives,
// and the sheet stays open when it returns false.
void openRemarkSheet(QWidget* page, int height, const QString& remark, std::function<bool(const QString&)> save,
    std::function<void()> closed = {});

// The memory-aid sheet for the card the controller shows: the card's own top-level deck gives
// the sheet's title and the voice of the side shown. stillActing is asked again (while the
// page lives) when the card's content arrives.
void openMemoryAid(QWidget* page, CardViewController* controller, qint64 cardDeckId, bool answerShown,
    std::function<bool()> stillActing);

// Fills the row shown in full-screen mode: the status widget on the left, more on the right.
void fillFullScreenRow(QObject* context, QWidget* row, const QMargins& margins, QWidget* status,
    const std::function<void()>& more);

}
