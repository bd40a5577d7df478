/*
 * Builds the study settings sheet: a white group of eight switches over a four-column grid of
 * seven action tiles. Each switch pairs a getter that reads the live setting (a global, a
 * StudyPreferences value or this sheet's own field) with a setter; a toggle calls the setter,
 * which stores the value and calls redraw, and redraw re-reads every getter with signals blocked.
 * Tiles either call an opener callback and close the sheet, or go through confirmThen, which runs
 * the callback and closes the sheet only after the user confirms.
 */
#include "page/study/LxStudyMoreSettingWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/SwitchButton.h"
#include "component/TileButton.h"
#include "service/study/StudyPreferences.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

LxStudyMoreSettingWidget::LxStudyMoreSettingWidget(Callbacks callbacks, QVariantMap cardRow, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_cardRow(std::move(cardRow))
{
    setObjectName("LxStudyMoreSettingWidget");
    // This must come before the switches are built, because the getters read m_cardAudioAutoPlay
    // and the globals that initState may set, and the final redraw shows them.
    initState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto* title = new QLabel(changeLangeString("学习设置"));
    title->setStyleSheet("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";");
    column->addWidget(title);

    struct Switch
    {
        const char* label;
        const char* name;
        std::function<bool()> value;
        void (LxStudyMoreSettingWidget::*change)(bool);
    };
    // The order here is the order of the switches on screen.
    const Switch switches[] = {
        { "分屏画板", "splitDrawBoard", [] { return globals::splitDrawBoardMode; },
            &LxStudyMoreSettingWidget::setSplitDrawBoard },
        { "朗读显示播放控制器", "showMediaPlayControl",
            [] { return StudyPreferences(app().sp()).showMediaPlayControl(); },
            &LxStudyMoreSettingWidget::setShowMediaPlayControl },
        { "正反面互换", "backShowsFront", [] { return globals::backShowsFront; },
            &LxStudyMoreSettingWidget::setBackShowsFront },
        { "自动播放内置音频", "cardAudioAutoPlay", [this] { return m_cardAudioAutoPlay; },
            &LxStudyMoreSettingWidget::setCardAudioAutoPlay },
        { "双击切换正反面", "doubleTapFlip", [] { return globals::doubleTapFlipEnabled; },
            &LxStudyMoreSettingWidget::setDoubleTapFlip },
        { "全屏学习", "fullScreen", [] { return globals::fullScreenStudyMode; },
            &LxStudyMoreSettingWidget::setFullScreen },
        { "翻转动画", "flipAnimation", [] { return StudyPreferences(app().sp()).flipAnimation(); },
            &LxStudyMoreSettingWidget::setFlipAnimation },
        { "背面自动显示挖空", "backCoverShow", [] { return StudyPreferences(app().sp()).backCoverShow(); },
            &LxStudyMoreSettingWidget::setBackCoverShow },
    };
    auto* switchGroup = new QWidget;
    switchGroup->setObjectName("switchGroup");
    switchGroup->setAttribute(Qt::WA_StyledBackground);
    switchGroup->setStyleSheet("#switchGroup { background: white; border-radius: 12px; }");
    auto* switchColumn = new QVBoxLayout(switchGroup);
    switchColumn->setContentsMargins(0, 4, 0, 4);
    switchColumn->setSpacing(0);
    for (const Switch& s : switches) {
        auto* box = new SwitchButton;
        box->setObjectName(QString("switch_") + s.name);
        box->setAccessibleName(changeLangeString(s.label));
        // A user toggle calls the matching setter; the setChecked calls in redraw are blocked and
        // so never reach it.
        connect(box, &QCheckBox::toggled, this, [this, change = s.change](bool v) { (this->*change)(v); });
        m_switches.append({ box, s.value });
        switchColumn->addWidget(SwitchButton::row(changeLangeString(s.label), box));
    }
    column->addSpacing(8);
    column->addWidget(switchGroup);
    column->addSpacing(16);

    // A queue of -1 marks a suspended card. It fixes the label and icon of the suspend tile once,
    // here; a missing "queue" converts to 0 and counts as not suspended.
    const bool suspended = m_cardRow.value("queue").toInt() == -1;
    struct Tile
    {
        QString label;
        const char* name;
        const char* icon;
        void (LxStudyMoreSettingWidget::*action)();
    };
    const Tile tiles[] = {
        { "撤销", "undo", "arrow-back-up", &LxStudyMoreSettingWidget::undo },
        { "分享知识卡片", "share", "share", &LxStudyMoreSettingWidget::share },
        { "删除卡片", "delete", "trash", &LxStudyMoreSettingWidget::deleteCard },
        { suspended ? "恢复学习" : "暂停学习", "suspend", suspended ? "player-play" : "player-pause",
            &LxStudyMoreSettingWidget::suspendOrResume },
        { "重置为新卡", "reset", "refresh", &LxStudyMoreSettingWidget::resetCard },
        { "朗读设置", "readSettings", "volume", &LxStudyMoreSettingWidget::openReadSettings },
        { "布局样式", "styleSettings", "typography", &LxStudyMoreSettingWidget::openStyleSettings },
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    int index = 0;
    for (const Tile& t : tiles) {
        const QColor ink = QString(t.name) == "delete" ? QColor(LOOK_DANGER) : QColor(LOOK_TEXT);
        auto* button = new TileButton(AppIcons::icon(t.icon, ink), changeLangeString(t.label));
        button->setObjectName(QString("tile_") + t.name);
        connect(button, &QPushButton::clicked, this, t.action);
        // Seven tiles in four columns: indexes 0 to 3 fill row 0 and 4 to 6 row 1, so index 5
        // lands in row 1, column 1.
        grid->addWidget(button, index / 4, index % 4);
        ++index;
    }
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    column->addStretch(1);
    redraw();
}

void LxStudyMoreSettingWidget::initState()
{
    const Preferences& sp = app().sp();
    // Only a stored true changes the field, which otherwise keeps its default false.
    if (sp.getBool("audioAutoPlayEnable") == true)
        m_cardAudioAutoPlay = true;
    // These only ever switch on: a stored false leaves the run's value alone.
    if (sp.getBool("doubleChangeFront") == true)
        globals::doubleTapFlipEnabled = true;
    if (sp.getBool("changeBackToFront") == true)
        globals::backShowsFront = true;
}

void LxStudyMoreSettingWidget::redraw()
{
    // Blocking signals stops setChecked from firing toggled and calling a setter again; re-reading
    // every getter also shows a switch changed by another one's setter.
    for (auto& [box, value] : m_switches) {
        const QSignalBlocker blocker(box);
        box->setChecked(value());
    }
}

void LxStudyMoreSettingWidget::setSplitDrawBoard(bool v)
{
    // This setting lives only in the global for the current run and is not written to the
    // preferences.
    globals::splitDrawBoardMode = v;
    redraw();
}

void LxStudyMoreSettingWidget::setShowMediaPlayControl(bool v)
{
    StudyPreferences(app().sp()).setShowMediaPlayControl(v);
    // The preference is stored whether or not the opener gave the callback.
    if (m_callbacks.showMediaCallBack)
        m_callbacks.showMediaCallBack(v);
    redraw();
}

void LxStudyMoreSettingWidget::setBackShowsFront(bool v)
{
    globals::backShowsFront = v;
    // The key written here is the one initState reads when the sheet is next opened.
    app().sp().setBool("changeBackToFront", v);
    redraw();
}

void LxStudyMoreSettingWidget::setCardAudioAutoPlay(bool v)
{
    app().sp().setBool("audioAutoPlayEnable", v);
    m_cardAudioAutoPlay = v;
    redraw();
}

void LxStudyMoreSettingWidget::setDoubleTapFlip(bool v)
{
    app().sp().setBool("doubleChangeFront", v);
    globals::doubleTapFlipEnabled = v;
    redraw();
}

void LxStudyMoreSettingWidget::setFullScreen(bool v)
{
    globals::fullScreenStudyMode = v;
    // Full-screen mode is kept only in the global; the refresh callback lets the opener redraw its
    // page in the new mode.
    if (m_callbacks.refreshCallBack)
        m_callbacks.refreshCallBack();
    redraw();
}

void LxStudyMoreSettingWidget::setFlipAnimation(bool v)
{
    StudyPreferences(app().sp()).setFlipAnimation(v);
    redraw();
}

void LxStudyMoreSettingWidget::setBackCoverShow(bool v)
{
    StudyPreferences(app().sp()).setBackCoverShow(v);
    redraw();
}

void LxStudyMoreSettingWidget::closeSheet()
{
    // Outside an overlay route nothing is closed.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
}

void LxStudyMoreSettingWidget::confirmThen(
    const QString& title, const QString& content, const QString& confirmText, const std::function<void()>& action)
{
    // The action still runs if the sheet is gone when the user confirms; only the closing is
    // skipped.
    QPointer<LxStudyMoreSettingWidget> self(this);
    App::ConfirmOptions options;
    options.confirmText = confirmText;
    app().confirm(
        this,
        [self, action] {
            // With an empty callback, confirming just closes the sheet.
            if (action)
                action();
            if (self)
                self->closeSheet();
        },
        content, title, options);
}

void LxStudyMoreSettingWidget::undo()
{
    // Undo needs no confirmation: it calls the callback, then closes.
    if (m_callbacks.cancelCallBack)
        m_callbacks.cancelCallBack();
    closeSheet();
}

void LxStudyMoreSettingWidget::share()
{
    // The callback is copied first, so after the route has closed it is called from the local copy
    // and not through the sheet's members.
    const auto callback = m_callbacks.shareCallBack;
    closeSheet();
    if (callback)
        callback();
}

void LxStudyMoreSettingWidget::deleteCard()
{
    confirmThen(changeLangeString("删除这张卡片") + "?", changeLangeString("删除这张卡片这张卡片相关的笔记均会被删除"),
        changeLangeString("删除"), m_callbacks.deleteCallBack);
}

void LxStudyMoreSettingWidget::suspendOrResume()
{
    // Both branches call the same suspendCallBack and differ only in their texts; m_cardRow is the
    // row given at construction, so the dialog matches the tile's label.
    if (m_cardRow.value("queue").toInt() == -1)
        confirmThen(changeLangeString("恢复学习此卡？"), changeLangeString("恢复学习卡片将重新安排学习此卡"),
            changeLangeString("确认恢复"), m_callbacks.suspendCallBack);
    else
        confirmThen(changeLangeString("暂停学习此卡片?"), changeLangeString("暂停学习会导致不再安排本卡片的学习"),
            changeLangeString("确认暂停"), m_callbacks.suspendCallBack);
}

void LxStudyMoreSettingWidget::resetCard()
{
    confirmThen(changeLangeString("重置为新卡"), changeLangeString("重置为新卡会导致此卡之前的学习记录清空"),
        changeLangeString("重置"), m_callbacks.resetCallBack);
}

void LxStudyMoreSettingWidget::openReadSettings()
{
    const auto callback = m_callbacks.readSettingCallBack;
    closeSheet();
    if (callback)
        callback();
}

void LxStudyMoreSettingWidget::openStyleSettings()
{
    const auto callback = m_callbacks.styleSettingCallBack;
    closeSheet();
    if (callback)
        callback();
}
