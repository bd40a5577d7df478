/*
 * Builds the funnel panel from a table of seven option groups and keeps one chosen value per group
 * in a FunnelChoice, where 0 means nothing chosen and 1 onwards is the option's place in its row.
 * Each option's click goes through tapOption, which updates the field that member() maps the group
 * to. redraw() then sets every button's checked state from those fields, so the stored choice, not
 * the buttons, decides what is shown. submit() hands a copy of the choice to the callback and
 * closes the surrounding pop-over. The button class makes a fresh panel on each tap and forwards
 * that panel's submitted choice to its own callback.
 */
#include "page/deck/LxDeckSearchFunnelWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/deck/CardListPopOver.h"
#include "page/study/FlagIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Colours only this file uses.
#define DECK_SEARCH_FUNNEL_HOVER_FILL "#EFEFEF"
#define DECK_SEARCH_FUNNEL_PRESSED_FILL "#E4E4E4"
#define DECK_SEARCH_FUNNEL_CHECKED_HOVER_FILL "#1E88E5"
#define DECK_SEARCH_FUNNEL_CHECKED_PRESSED_FILL "#1976D2"
#define DECK_SEARCH_FUNNEL_FLAG_HOVER_FILL "#DDEEFD"
#define DECK_SEARCH_FUNNEL_FLAG_PRESSED_FILL "#CFE6FC"
#define DECK_SEARCH_FUNNEL_RESET_HOVER_FILL "#E6E6E6"
#define DECK_SEARCH_FUNNEL_RESET_PRESSED_FILL "#DADADA"

namespace {

// One row of the panel. The table's order is the group index that member() maps to a FunnelChoice
// field, so the two must stay in step.
struct Group {
    const char* title;
    QList<const char*> options; // empty texts: the five flag icons
};

// Option v of group g is kGroupTable[g].options[v - 1]. The texts go through changeLangeString
// when the buttons are built, and the padding spaces in the answer labels reach setText as they
// stand.
const Group kGroupTable[LxDeckSearchFunnelWidget::kGroups] = {
    { "创建时间", { "近一个月", "近半年", "近一年" } },
    { "忘记次数", { "小于等于3次", "大于3次" } },
    { "掌握程度", { "未学习", "学习中", "已掌握" } },
    { "学习时间", { "近一周", "近一个月", "近半年" } },
    { "标记", { "", "", "", "", "" } },
    { "回答选择", { " 忘记 ", " 困难 ", " 一般 ", " 简单 " } },
    { "收藏", { "未收藏", "已收藏" } },
};

// Shared style of every option: checked buttons take the accent fill. Flag buttons append rules of
// their own that override this checked look.
const char* kOptionStyle
    = "QPushButton { border: 1px solid " LOOK_FRAME
      "; border-radius: 15px; padding: 0 14px; min-height: 30px;"
      " font-size: 13px; color: " LOOK_TEXT "; background: " LOOK_WELL "; }"
      "QPushButton:hover { background: " DECK_SEARCH_FUNNEL_HOVER_FILL "; }"
      "QPushButton:pressed { background: " DECK_SEARCH_FUNNEL_PRESSED_FILL "; }"
      "QPushButton:checked { border-color: " LOOK_ACCENT_BLUE "; color: " LOOK_SURFACE "; background: "
      LOOK_ACCENT_BLUE "; }"
      "QPushButton:checked:hover { background: " DECK_SEARCH_FUNNEL_CHECKED_HOVER_FILL "; }"
      "QPushButton:checked:pressed { background: " DECK_SEARCH_FUNNEL_CHECKED_PRESSED_FILL "; }";

}

LxDeckSearchFunnelWidget::LxDeckSearchFunnelWidget(Callback funnelCallBack, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(funnelCallBack))
{
    setObjectName("LxDeckSearchFunnelWidget");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Only the groups scroll. The reset and submit bar is added to the outer layout below the
    // scroll area, so it stays in view however tall the groups get.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea, #funnelGroups { background: " LOOK_SURFACE "; }");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName("funnelGroups");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    for (int g = 0; g < kGroups; ++g) {
        auto* title = new QLabel(changeLangeString(QString::fromUtf8(kGroupTable[g].title)));
        title->setStyleSheet("font-size: 15px; font-weight: 600; color: " LOOK_TEXT ";");
        // Together with the column's spacing of 8, this puts 16 pixels above every title but the
        // first.
        column->addSpacing(g == 0 ? 0 : 8);
        column->addWidget(title);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        QList<QAbstractButton*> buttons;
        // v counts from 1 so that it matches the value stored in the choice, where 0 stands for no
        // option.
        for (int v = 1; v <= kGroupTable[g].options.size(); ++v) {
            auto* option = new QPushButton;
            // Names follow group and value; for example, the second flag button is funnel4_2.
            option->setObjectName(QStringLiteral("funnel%1_%2").arg(g).arg(v));
            option->setCheckable(true);
            option->setCursor(Qt::PointingHandCursor);
            option->setStyleSheet(kOptionStyle);
            const QString label = QString::fromUtf8(kGroupTable[g].options[v - 1]);
            // An empty text marks an icon option. Value v shows flag icon v - 1, so the five flag
            // buttons carry icons 0 to 4, and their accessible names come from FlagIcons.
            if (label.isEmpty()) {
                option->setIcon(FlagIcons::icon(v - 1));
                option->setIconSize(QSize(20, 20));
                // A chosen flag keeps its colour readable: a light face with an accent ring.
                option->setStyleSheet(QString::fromLatin1(kOptionStyle)
                    + "QPushButton:checked { border: 2px solid " LOOK_ACCENT_BLUE "; background: "
                      LOOK_BLUE_WASH "; }"
                      "QPushButton:checked:hover { background: " DECK_SEARCH_FUNNEL_FLAG_HOVER_FILL "; }"
                      "QPushButton:checked:pressed { background: "
                      DECK_SEARCH_FUNNEL_FLAG_PRESSED_FILL "; }");
                option->setAccessibleName(FlagIcons::label(v - 1));
            } else {
                option->setText(changeLangeString(label));
            }
            // The button's own toggle is replaced by the group rule.
            connect(option, &QPushButton::clicked, this, [this, g, v] { tapOption(g, v); });
            line->addWidget(option);
            buttons << option;
        }
        line->addStretch(1);
        column->addLayout(line);
        // m_options[g][v - 1] is the button for value v, which is the layout redraw() relies on.
        m_options << buttons;
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 10, 20, 16);
    bar->setSpacing(12);
    auto* resetButton = new QPushButton(changeLangeString("重置"));
    resetButton->setObjectName("funnelReset");
    resetButton->setStyleSheet("QPushButton { min-height: 40px; border-radius: 20px; font-size: 15px; color: " LOOK_TEXT ";"
                               " background: " LOOK_DIVIDER_LIGHT "; border: none; }"
                               "QPushButton:hover { background: " DECK_SEARCH_FUNNEL_RESET_HOVER_FILL
                               "; } QPushButton:pressed { background: "
                               DECK_SEARCH_FUNNEL_RESET_PRESSED_FILL "; }");
    auto* submitButton = new QPushButton(changeLangeString("筛选"));
    submitButton->setObjectName("funnelSubmit");
    submitButton->setStyleSheet("QPushButton { min-height: 40px; border-radius: 20px; font-size: 15px; color: " LOOK_SURFACE ";"
                                " background: " LOOK_ACCENT_BLUE "; border: none; }"
                                "QPushButton:hover { background: " DECK_SEARCH_FUNNEL_CHECKED_HOVER_FILL
                                "; } QPushButton:pressed { background: "
                                DECK_SEARCH_FUNNEL_CHECKED_PRESSED_FILL "; }");
    for (QPushButton* b : { resetButton, submitButton })
        b->setCursor(Qt::PointingHandCursor);
    connect(resetButton, &QPushButton::clicked, this, &LxDeckSearchFunnelWidget::reset);
    connect(submitButton, &QPushButton::clicked, this, &LxDeckSearchFunnelWidget::submit);
    bar->addWidget(resetButton, 1);
    bar->addWidget(submitButton, 1);
    outer->addLayout(bar);
    // Brings every button in line with the initial choice.
    redraw();
}

// Returns a reference to the choice field of a group, so tapOption and redraw can both read and
// write through it. Any group past 5 falls to the favourite field, which is why tapOption checks
// the range first.
int& LxDeckSearchFunnelWidget::member(int group)
{
    switch (group) {
    case 0:
        return m_choice.createTimeIndex;
    case 1:
        return m_choice.lapsesIndex;
    case 2:
        return m_choice.graspIndex;
    case 3:
        return m_choice.studyTimeIndex;
    case 4:
        return m_choice.flagIndex;
    case 5:
        return m_choice.answerIndex;
    default:
        return m_choice.collectIndex;
    }
}

void LxDeckSearchFunnelWidget::tapOption(int group, int value)
{
    if (group < 0 || group >= kGroups)
        return;
    int& chosen = member(group);
    // A tap on the chosen value clears the group; any other value replaces it. With 2 chosen,
    // tapping 2 gives 0 and tapping 3 gives 3.
    chosen = chosen == value ? 0 : value;
    // The click has already flipped the tapped button's own check. redraw puts every button back
    // to what the choice says, so at most one per group stays checked.
    redraw();
}

void LxDeckSearchFunnelWidget::reset()
{
    // Replaces the whole choice with a default one and repaints. The host hears nothing until the
    // next submit.
    m_choice = FunnelChoice();
    redraw();
}

void LxDeckSearchFunnelWidget::submit()
{
    // The log comes before the empty check, so an empty submit is logged too.
    applog::i(QStringLiteral("funnel choice: ") + m_choice.describe());
    if (m_choice.isEmpty()) {
        App::instance().toast(changeLangeString("请选择筛选条件"));
        return;
    }
    // The choice and the pop-over pointer are both taken before the callback runs, so the dismiss
    // works from saved values even if the callback changes or removes this panel. The guarded
    // pointer turns null if the pop-over itself is gone.
    const FunnelChoice choice = m_choice;
    const QPointer<CardListPopOver> popOver = CardListPopOver::of(this);
    if (m_callback)
        m_callback(choice);
    if (popOver)
        popOver->dismiss();
}

void LxDeckSearchFunnelWidget::redraw()
{
    // Runs over the rows already built, so during construction it only touches existing buttons.
    for (int g = 0; g < m_options.size(); ++g) {
        const int chosen = member(g);
        for (int v = 1; v <= m_options[g].size(); ++v)
            m_options[g][v - 1]->setChecked(chosen == v);
    }
}

LxDeckSearchFunnelBtnWidget::LxDeckSearchFunnelBtnWidget(LxDeckSearchFunnelWidget::Callback funnelCallBack, QWidget* parent)
    : QToolButton(parent)
    , m_callback(std::move(funnelCallBack))
{
    setObjectName("LxDeckSearchFunnelBtnWidget");
    setIcon(AppIcons::icon(QStringLiteral("filter")));
    setIconSize(QSize(22, 22));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(changeLangeString("筛选"));
    connect(this, &QToolButton::clicked, this, &LxDeckSearchFunnelBtnWidget::openPanel);
}

void LxDeckSearchFunnelBtnWidget::openPanel()
{
    // The panel can outlive this button, so the panel's callback checks the guarded pointer and
    // forwards the choice only while the button exists.
    QPointer<LxDeckSearchFunnelBtnWidget> self(this);
    auto* panel = new LxDeckSearchFunnelWidget([self](const FunnelChoice& choice) {
        applog::i(QStringLiteral("funnel: ") + choice.describe());
        if (self && self->m_callback)
            self->m_callback(choice);
    });
    // The width keeps 12 pixels clear on each side, up to 560, and the height leaves 80. An 800 by
    // 600 window gives 560 by 520, and a 400-wide window gives a width of 376.
    const QSize window = this->window()->size();
    CardListPopOver::open(this, panel, QSize(std::min(window.width() - 24, 560), window.height() - 80));
    // Kept as a guarded pointer, so panel() returns null once the panel is destroyed.
    m_panel = panel;
}
