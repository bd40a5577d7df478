#pragma once

#include <QPointer>
#include <QToolButton>
#include <functional>

class CardListPopOver;

// The batch-action button of the card lists: opens a pop-over with 批量删除, 批量暂停, 取消暂停,
// 设为新卡, 更换模板 and 批量复制. Deleting, pausing, changing the note type and copying ask first;
// a confirmed or unasked row calls its action once and closes the pop-over (更换模板 closes
// first, as its host opens a picker next). Cancelling leaves the pop-over open. It checks
// nothing itself: the host decides what an empty selection means.
class LxPopOverMoreWidget : public QToolButton
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    LxPopOverMoreWidget(const QString& imageName, Action deleteCallBack, Action pauseCallBack, Action unPauseCallBack,
        Action setNewCallBack, Action copyCallBack, Action changeModelCallBack, QWidget* parent = nullptr);

    void openPopOver();
    CardListPopOver* popOver() const { return m_popOver; }

private:
    void chooseRow(int row);

    QString m_imageName;
    Action m_delete, m_pause, m_unPause, m_setNew, m_copy, m_changeModel;
    QPointer<CardListPopOver> m_popOver;
};
