#include "page/sync/LxSyncBtnWidget.h"

#include "common/Global.h"
#include "common/Translations.h"
#include "component/AppIcons.h"

#include <QPointer>
#include <QTimer>

LxSyncBtnWidget::LxSyncBtnWidget(const QString& pendingSyncText, int syncProcessStep,
    std::function<void()> startSyncCallback, std::function<void()> mediaSyncDoneCallback, QWidget* parent)
    : QToolButton(parent)
    , m_start(std::move(startSyncCallback))
    , m_mediaDone(std::move(mediaSyncDoneCallback))
{
    setObjectName("LxSyncBtnWidget");
    setIcon(AppIcons::icon("refresh"));
    setIconSize(QSize(22, 22));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setCursor(Qt::PointingHandCursor);
    setToolTip(changeLangeString("同步"));
    setStyleSheet("QToolButton { border: none; background: transparent; color: #E5484D; font-size: 13px;"
                  " padding: 4px 6px; border-radius: 8px; }"
                  "QToolButton:hover { background: #E6EBF3; } QToolButton:pressed { background: #DCE3EE; }");
    connect(this, &QToolButton::clicked, this, &LxSyncBtnWidget::startSync);
    QPointer<LxSyncBtnWidget> self(this);
    globals::syncButtonCallback = [self] {
        if (self)
            self->startSync();
    };
    setState(pendingSyncText, syncProcessStep);
}

LxSyncBtnWidget::~LxSyncBtnWidget() { globals::syncButtonCallback = nullptr; }

void LxSyncBtnWidget::setState(const QString& pendingSyncText, int syncProcessStep)
{
    m_pending = pendingSyncText;
    setText(pendingSyncText);
    const int before = m_step;
    m_step = syncProcessStep;
    setEnabled(m_step == 0);
    // The media files follow the collection; their exchange is not part of this program yet,
    // so that step ends at once.
    if (m_step == 2 && before != 2)
        QTimer::singleShot(0, this, [this] {
            if (m_mediaDone)
                m_mediaDone();
        });
}

void LxSyncBtnWidget::startSync()
{
    if (m_step != 0 || !m_start)
        return;
    m_start();
}
