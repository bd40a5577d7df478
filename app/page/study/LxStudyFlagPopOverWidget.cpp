#include "page/study/LxStudyFlagPopOverWidget.h"

#include "common/Translations.h"
#include "page/study/FlagIcons.h"
#include "page/study/LxStudyFlagMenuWidget.h"

#include <QEvent>
#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

LxStudyFlagPopOverWidget::LxStudyFlagPopOverWidget(int flag, std::function<void(int)> onFlagChosen, QWidget* parent)
    : QToolButton(parent)
    , m_flag(flag)
    , m_onFlagChosen(std::move(onFlagChosen))
{
    setObjectName("LxStudyFlagPopOverWidget");
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setText(changeLangeString("标记"));
    setStyleSheet("QToolButton { font-size: 10pt; color: #333333; }");
    setIconSize(QSize(24, 24));
    setFlag(flag);
    connect(this, &QToolButton::clicked, this, &LxStudyFlagPopOverWidget::openMenu);
}

void LxStudyFlagPopOverWidget::setFlag(int flag)
{
    m_flag = flag;
    setIcon(FlagIcons::icon(flag));
}

void LxStudyFlagPopOverWidget::openMenu()
{
    auto* popOver = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popOver->setObjectName("flagPopOver");
    popOver->setAttribute(Qt::WA_TranslucentBackground);
    popOver->setStyleSheet("#flagPopOver { background: rgba(249, 249, 249, 191); }");
    auto* layout = new QVBoxLayout(popOver);
    layout->setContentsMargins(6, 6, 6, 6);
    QPointer<LxStudyFlagPopOverWidget> self(this);
    layout->addWidget(new LxStudyFlagMenuWidget(m_flag, [self](int chosen) {
        if (self && self->m_onFlagChosen)
            self->m_onFlagChosen(chosen);
    }));
    popOver->installEventFilter(this);
    popOver->adjustSize();
    const QPoint above = mapToGlobal(QPoint((width() - popOver->width()) / 2, -popOver->height()));
    popOver->move(above);
    popOver->show();
    m_popOver = popOver;
}

bool LxStudyFlagPopOverWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Once dismissed, the menu lives a moment longer so that a choice made just before still arrives.
    if (watched == m_popOver && event->type() == QEvent::Hide)
        QTimer::singleShot(350, m_popOver, &QObject::deleteLater);
    return QToolButton::eventFilter(watched, event);
}
