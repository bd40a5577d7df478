/*
 * Provides helpers that build and update the study pages' shared controls: the top bar, the card
 * toolbar, the show-answer button, the full-screen row, and the sheets opened from them. Every tap
 * is routed to a std::function supplied by the page. Callbacks that outlive Qt's own
 * disconnection, such as those of the read-aloud widget, the flag popover, the sheets and the HTML
 * fetch, are wrapped so they run only while the page or context still exists. The builders return
 * bare widgets and pointers to the parts that later need updating, such as the flag, remark,
 * collect and random-cover buttons.
 */
#include "page/study/StudyChrome.h"

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LookColours.h"
#include "component/LxPlayAudioWidget.h"
#include "page/study/LxStudyAIRememberWidget.h"
#include "page/study/LxStudyFlagPopOverWidget.h"
#include "page/study/LxStudyNoteAddWidget.h"
#include "page/study/StudyIcons.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/study/StudyDeckInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

// Colours only this file uses.
#define STUDY_CHROME_HOVER_FILL "#E2E8FA"

namespace StudyChrome {

namespace {

// The action, run only while the context lives (for callbacks that Qt does not disconnect).
std::function<void()> guarded(QObject* context, std::function<void()> action)
{
    // A QPointer becomes null when its object is destroyed. The wrapper therefore silently drops
    // any call that arrives after the context is gone, instead of running an action bound to a
    // destroyed page.
    return [guard = QPointer<QObject>(context), action = std::move(action)] {
        if (guard)
            action();
    };
}

void onClick(QToolButton* button, QObject* context, std::function<void()> action)
{
    // Passing the context as the connection's receiver makes Qt drop the connection when the
    // context is destroyed. A plain click therefore needs no QPointer guard.
    QObject::connect(button, &QToolButton::clicked, context, [action = std::move(action)] { action(); });
}

}

QToolButton* toolButton(const QString& name, const QIcon& icon, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    // With text, the label goes under the icon at a smaller font. Without text, the button stays
    // icon-only.
    if (!text.isEmpty()) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setStyleSheet("QToolButton { font-size: 10pt; color: " LOOK_TEXT "; }");
    }
    return button;
}

QLabel* statusLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setStyleSheet("color: " LOOK_TEXT_SUBTLE "; font-size: 10pt;");
    return label;
}

TopBar buildTopBar(QObject* context, const TopBarNames& names, QWidget* status, const QString& readText,
    const QString& voiceId, const TopBarActions& actions)
{
    TopBar bar;
    bar.content = new QWidget;
    bar.content->setObjectName(names.bar);
    auto* row = new QHBoxLayout(bar.content);
    row->setContentsMargins(8, 4, 12, 4);
    auto* back = toolButton(names.back, StudyIcons::back());
    onClick(back, context, actions.back);
    row->addWidget(back);
    row->addWidget(status);
    row->addStretch(1);

    auto* memoryAid = toolButton("memoryAidButton", StudyIcons::memoryAid());
    onClick(memoryAid, context, actions.memoryAid);
    row->addWidget(memoryAid);
    bar.randomCover = toolButton("randomCoverButton", StudyIcons::randomCover());
    // Every state painted on the opaque bar: a see-through hover panel turned black on plain X.
    bar.randomCover->setProperty("active", false);
    bar.randomCover->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 6px; padding: 4px; }"
                       "QToolButton:hover { background: " LOOK_MENU_HOVER "; }"
                       "QToolButton[active=\"true\"] { background: " LOOK_OPEN_TOOL "; }"
                       "QToolButton[active=\"true\"]:hover { background: " STUDY_CHROME_HOVER_FILL "; }")
            .arg(names.background));
    onClick(bar.randomCover, context, actions.randomCover);
    row->addWidget(bar.randomCover);

    // Both callbacks are guarded because they are held by the audio widget itself, not by a Qt
    // connection to the context.
    bar.playAudio = new LxPlayAudioWidget(readText, voiceId, true, guarded(context, actions.readingFinished),
        guarded(context, actions.togglePlayBar));
    bar.playAudio->setFocusPolicy(Qt::NoFocus);
    row->addWidget(bar.playAudio);

    auto* more = toolButton("moreButton", StudyIcons::more());
    onClick(more, context, actions.more);
    row->addWidget(more);
    return bar;
}

Toolbar buildToolbar(QObject* context, const QString& name, int flag, const ToolbarActions& actions)
{
    Toolbar bar;
    bar.content = new QWidget;
    bar.content->setObjectName(name);
    auto* row = new QHBoxLayout(bar.content);
    row->setContentsMargins(16, 0, 16, 8);
    // The popover calls the lambda directly. The QPointer check keeps a late flag choice from
    // reaching a page that has already been destroyed.
    bar.flag = new LxStudyFlagPopOverWidget(
        flag, [guard = QPointer<QObject>(context), flagSelected = actions.flagSelected](int chosen) {
            if (guard)
                flagSelected(chosen);
        });
    bar.flag->setFocusPolicy(Qt::NoFocus);
    bar.remark = toolButton("remarkButton", StudyIcons::note(false), changeLangeString("笔记"));
    onClick(bar.remark, context, actions.remark);
    bar.collect = toolButton("collectButton", StudyIcons::star(false), changeLangeString("收藏"));
    onClick(bar.collect, context, actions.collect);
    auto* edit = toolButton("editButton", StudyIcons::edit(), changeLangeString("编辑"));
    onClick(edit, context, actions.edit);
    for (QWidget* w : std::initializer_list<QWidget*> { bar.flag, bar.remark, bar.collect, edit })
        row->addWidget(w, 1);
    return bar;
}

void showCardMarks(const Toolbar& toolbar, int flag, bool hasRemark, bool collected)
{
    toolbar.flag->setFlag(flag);
    toolbar.remark->setProperty("filled", hasRemark);
    // The "filled" property and the icon are updated together, so style rules keyed on the
    // property and the icon itself stay in agreement.
    toolbar.remark->setIcon(StudyIcons::note(hasRemark));
    toolbar.collect->setProperty("filled", collected);
    toolbar.collect->setIcon(StudyIcons::star(collected));
}

void showRandomCover(QToolButton* button, bool active)
{
    // If the state has not changed, the function returns early and skips a needless restyle.
    if (button->property("active").toBool() == active)
        return;
    button->setProperty("active", active);
    // Qt does not re-evaluate property selectors when a dynamic property changes. Unpolishing and
    // then polishing makes the [active] rules take effect.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton* showAnswerButton(const QString& text, const QString& extraStyle)
{
    auto* button = new QPushButton(text);
    button->setObjectName("showAnswerButton");
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(55);
    button->setStyleSheet(
        "QPushButton { margin: 0 16px; font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";"
        " border: 1px solid " LOOK_TEXT
        "; border-radius: 27px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }"
        + extraStyle);
    return button;
}

void openSheet(QWidget* page, QWidget* sheet, int height, std::function<void()> closed)
{
    App::ModalOptions options;
    options.height = height;
    // The close hook is set only when one is given. It is guarded by the page, so a sheet closed
    // after its page is gone runs nothing.
    if (closed)
        options.onTapCloseBefore = guarded(page, std::move(closed));
    app().modalPage(page, sheet, options);
}

void openRemarkSheet(QWidget* page, int height, const QString& remark, std::function<bool(const QString&)> save,
    std::function<void()> closed)
{
    auto* sheet = new LxStudyNoteAddWidget(
        remark, [guard = QPointer<QObject>(page), save = std::move(save)](const QString& entered) {
            // If the page is gone, this returns true without calling save. The sheet treats the
            // entry as accepted and does not write through a dead page.
            return !guard || save(entered);
        });
    openSheet(page, sheet, height, std::move(closed));
}

void openMemoryAid(QWidget* page, CardViewController* controller, qint64 cardDeckId, bool answerShown,
    std::function<bool()> stillActing)
{
    QVariantMap colRow;
    // If there is no database or the snapshot read fails, colRow stays empty. The deck lookups
    // below then work from an empty row.
    if (app().hasDb()) {
        const ResultOf<std::shared_ptr<const ColSnapshot>> read = ColSnapshot::read(app().db());
        if (read.ok() && read.data)
            colRow = read.data->row;
    }
    const qint64 voiceDeck = StudyDeckInfo::voiceDeckId(colRow, cardDeckId);
    const QString deckName = StudyDeckInfo::deckOrFirst(colRow, voiceDeck).value("name").toString();
    // The voice depends on which side is shown: answerShown picks the answer side's voice for the
    // deck that StudyDeckInfo chooses.
    const QString voice = StudyDeckInfo::sideVoice(app().sp(), voiceDeck, answerShown, globals::uiLanguageCode);
    controller->getCardHtmlContent(
        [guard = QPointer<QWidget>(page), deckName, voice, stillActing = std::move(stillActing)](
            const std::optional<QString>& content) {
            // The fetch is asynchronous, so all three conditions are checked when it returns: the
            // page still exists, the caller still wants the result, and the card HTML is not blank
            // after trimming. If any fails, the memory aid is not opened.
            if (guard && stillActing() && content && !content->trimmed().isEmpty())
                LxStudyAIRememberWidget::open(guard, deckName, *content, voice);
        });
}

void fillFullScreenRow(QObject* context, QWidget* row, const QMargins& margins, QWidget* status,
    const std::function<void()>& more)
{
    // The layout is installed on the row the caller passes in. The status widget sits on the left,
    // a stretch fills the middle, and the more button sits on the right.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->addWidget(status);
    layout->addStretch(1);
    auto* moreButton = toolButton("overlayMoreButton", StudyIcons::more());
    onClick(moreButton, context, more);
    layout->addWidget(moreButton);
}

}
