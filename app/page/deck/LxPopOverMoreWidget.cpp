/*
 * Builds the batch-action pop-over from a table of six rows and sends a tapped row either straight
 * to its action or through a confirmation first. The row index ties together the table entry, the
 * object name moreRowN and the action that chooseRow picks, so all three follow the same order.
 */
#include "page/deck/LxPopOverMoreWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/PopOverRow.h"

#include <QVBoxLayout>

namespace {
struct BatchRow {
    const char* label;
    const char* title; // no confirmation when null
    const char* message;
    const char* confirmText;
};
const BatchRow kRows[] = {
    { "批量删除", "删除选中的所有卡片?", "删除后所有的子记忆库和卡片均会被删除", "删除" },
    { "批量暂停", "暂停选中的所有卡片?", "暂停后，选中的卡片不会再被安排学习", "确定" },
    { "取消暂停", nullptr, nullptr, nullptr },
    { "设为新卡", nullptr, nullptr, nullptr },
    { "更换模板", "将选中的卡片都替换模版?", "替换模版之后，卡片会按照选择的模板来显示，可能有些字段显示不出来", "确定" },
    { "批量复制", "批量复制卡片?", "批量复制卡片，会新建相同内容的新卡片", "确定" },
};
constexpr int kRowHeight = 40;
}

LxPopOverMoreWidget::LxPopOverMoreWidget(const QString& imageName, Action deleteCallBack, Action pauseCallBack,
    Action unPauseCallBack, Action setNewCallBack, Action copyCallBack, Action changeModelCallBack, QWidget* parent)
    : QToolButton(parent)
    , m_imageName(imageName)
    , m_delete(std::move(deleteCallBack))
    , m_pause(std::move(pauseCallBack))
    , m_unPause(std::move(unPauseCallBack))
    , m_setNew(std::move(setNewCallBack))
    , m_copy(std::move(copyCallBack))
    , m_changeModel(std::move(changeModelCallBack))
{
    setObjectName("LxPopOverMoreWidget");
    // The program draws its own icon set: every host passes the "more" picture.
    setIcon(AppIcons::icon(QStringLiteral("dots")));
    setIconSize(QSize(24, 24));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(changeLangeString("批量操作"));
    connect(this, &QToolButton::clicked, this, &LxPopOverMoreWidget::openPopOver);
}

void LxPopOverMoreWidget::openPopOver()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(0);
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        // The first row, 批量删除, is drawn in the danger colour; the other rows use the text colour.
        auto* row = new PopOverRow(changeLangeString(QString::fromUtf8(kRows[i].label)), kRowHeight,
            i == 0 ? QColor(LOOK_DANGER) : QColor(LOOK_TEXT));
        row->setObjectName(QStringLiteral("moreRow%1").arg(i));
        connect(row, &QAbstractButton::clicked, this, [this, i] { chooseRow(i); });
        column->addWidget(row);
    }
    // The height is six rows of 40 plus 18, which gives 258.
    m_popOver = CardListPopOver::open(this, content, QSize(150, kRowHeight * int(std::size(kRows)) + 18));
}

void LxPopOverMoreWidget::chooseRow(int row)
{
    // Ordered like kRows, not like the constructor's parameters. The constructor takes copy before
    // the note type change, but row 4 is 更换模板 and row 5 is 批量复制.
    const Action actions[] = { m_delete, m_pause, m_unPause, m_setNew, m_changeModel, m_copy };
    const Action action = actions[row];
    const QPointer<CardListPopOver> popOver = m_popOver;
    // For row 4 the pop-over is dismissed before the action runs, as well as after it.
    const bool closeFirst = row == 4;
    // The lambda holds a copy of the action and a guarded pointer to the pop-over, so it still has
    // what it needs when the confirmation calls it later.
    auto run = [action, popOver, closeFirst] {
        if (closeFirst && popOver)
            popOver->dismiss();
        if (action)
            action();
        if (popOver)
            popOver->dismiss();
    };
    const BatchRow& entry = kRows[row];
    if (!entry.title) {
        run();
        return;
    }
    // The confirm and cancel texts come from the row. run is handed to the confirmation instead of
    // being called here.
    App::ConfirmOptions options;
    options.cancelText = changeLangeString("取消");
    options.confirmText = changeLangeString(QString::fromUtf8(entry.confirmText));
    App::instance().confirm(this, run, changeLangeString(QString::fromUtf8(entry.message)),
        changeLangeString(QString::fromUtf8(entry.title)), options);
}
