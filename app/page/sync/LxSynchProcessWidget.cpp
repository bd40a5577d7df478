#include "page/sync/LxSynchProcessWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "service/sync/CollectionSync.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxSynchProcessWidget::LxSynchProcessWidget(
    std::function<void()> syncDoneCallback, std::function<void()> syncStopCallback, QWidget* parent)
    : QWidget(parent)
    , m_sync(new CollectionSync(this))
    , m_status(new QLabel)
    , m_choices(new QHBoxLayout)
    , m_done(std::move(syncDoneCallback))
    , m_stop(std::move(syncStopCallback))
{
    setObjectName("LxSynchProcessWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSynchProcessWidget { background: white; border-radius: 12px; }");
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    auto* title = new QLabel(changeLangeString("同步"));
    title->setStyleSheet("font-size: 17px; font-weight: 600; color: #333333;");
    column->addWidget(title);
    m_status->setObjectName("syncStatus");
    m_status->setWordWrap(true);
    m_status->setStyleSheet("font-size: 14px; color: #333333;");
    column->addWidget(m_status);
    column->addLayout(m_choices);
    auto* close = new QPushButton(changeLangeString("关闭"));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet("QPushButton { border: 1px solid #333333; border-radius: 14px; background: white;"
                         " padding: 5px 16px; color: #333333; } QPushButton:hover { background: #F3F6FB; }");
    connect(close, &QPushButton::clicked, this, [this] {
        m_sync->cancel();
        App::routerPop(this);
    });
    column->addWidget(close, 0, Qt::AlignRight);

    connect(m_sync, &CollectionSync::statusChanged, m_status, &QLabel::setText);
    // The run's own messages (failure, full storage, success) outlive this page: the toast
    // shows on the window.
    connect(m_sync, &CollectionSync::notice, this, [](const QString& text) { app().toast(text); });
    connect(m_sync, &CollectionSync::modeChoiceRequested, this, &LxSynchProcessWidget::chooseMode);
    connect(m_sync, &CollectionSync::syncDone, this, [this] {
        if (!m_reported && m_done) {
            m_reported = true;
            m_done();
        }
    });
    connect(m_sync, &CollectionSync::syncStopped, this, [this] {
        if (!m_reported && m_stop) {
            m_reported = true;
            m_stop();
        }
    });
    connect(m_sync, &CollectionSync::closeRequested, this, [this] { App::routerPop(this); });
    m_status->setText(changeLangeString("正在同步…"));
    m_sync->getSyncKey();
}

LxSynchProcessWidget::~LxSynchProcessWidget()
{
    // Closed while a run was going on: the home learns that it stopped.
    if (!m_reported && m_stop) {
        m_reported = true;
        m_stop();
    }
}

void LxSynchProcessWidget::chooseMode(const QString& heading, const QStringList& modes)
{
    m_status->setText(heading);
    static const QMap<QString, const char*> labels { { "upload", "上传" }, { "download", "下载" }, { "merge", "合并" } };
    for (const QString& mode : modes) {
        auto* button = new QPushButton(changeLangeString(labels.value(mode, "合并")));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, mode] {
            while (QLayoutItem* item = m_choices->takeAt(0)) {
                item->widget()->deleteLater();
                delete item;
            }
            m_sync->chooseMode(mode);
        });
        m_choices->addWidget(button);
    }
}
