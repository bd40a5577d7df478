/*
 * Lists the collection's backups as rows, makes new ones, and deletes or restores a chosen one
 * after a confirmation. getDataList rebuilds every row from the backups folder, and create, delete
 * and restore each end by calling it again. A restore goes through
 * CollectionBackups::startRestore, which reports percentages to showRestoreProgress and then a
 * final result. While it runs, the progress panel is visible and the rows are disabled, and
 * isRestoring reads that visibility so a second create or restore is refused.
 */
#include "page/Mine/LxMineDataBaseWidget.h"

#include "App.h"
#include "common/TextMeaning.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/Mine/LxMineDataCellWidget.h"
#include "page/Mine/MinePageParts.h"
#include "page/deck/CardListChrome.h"
#include "service/collection/CollectionFile.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

LxMineDataBaseWidget::LxMineDataBaseWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxMineDataBaseWidget");
    // WA_StyledBackground makes the type selector in the style sheet paint the page background,
    // which a plain QWidget would not draw.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxMineDataBaseWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    QHBoxLayout* bar = MinePageParts::topBar(this, changeLangeString("数据备份"));
    QPushButton* create = MinePageParts::action(changeLangeString("创建备份"), "createBackup");
    connect(create, &QPushButton::clicked, this, &LxMineDataBaseWidget::createBackup);
    bar->addWidget(create);
    column->addLayout(bar);

    // Shown while a restore copies and checks on its worker; the rows wait meanwhile.
    m_restorePanel = new QWidget;
    m_restorePanel->setObjectName("restoreProgress");
    m_restorePanel->setAttribute(Qt::WA_StyledBackground);
    m_restorePanel->setStyleSheet("#restoreProgress { background: white; border-radius: 8px; }");
    auto* panel = new QVBoxLayout(m_restorePanel);
    panel->setContentsMargins(16, 12, 16, 12);
    m_restoreText = new QLabel;
    m_restoreText->setObjectName("restoreProgressText");
    m_restoreText->setStyleSheet("font-size: 14px; color: " LOOK_TEXT ";");
    panel->addWidget(m_restoreText);
    m_restoreBar = new QProgressBar;
    m_restoreBar->setRange(0, 100);
    m_restoreBar->setTextVisible(false);
    m_restoreBar->setFixedHeight(6);
    m_restoreBar->setStyleSheet("QProgressBar { background: " LOOK_TRACK
                                "; border: none; border-radius: 3px; }"
                                "QProgressBar::chunk { background: " LOOK_GREEN "; border-radius: 3px; }");
    panel->addWidget(m_restoreBar);
    // Starts hidden, because its visibility is the restoring flag that isRestoring reads.
    m_restorePanel->hide();
    column->addWidget(m_restorePanel);

    m_rows = new QWidget;
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 8, 0, 16);
    m_rowLayout->setSpacing(10);
    // The stretch stays the last item: getDataList inserts rows in front of it and removes every
    // item but it.
    m_rowLayout->addStretch(1);
    column->addWidget(CardListChrome::listScroll(m_rows, "backupRows"), 1);

    // The shortcut is owned by this page, so it fires only while the page's window is active.
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, &LxMineDataBaseWidget::getDataList);
    getDataList();
}

void LxMineDataBaseWidget::getDataList()
{
    m_backupList = CollectionBackups::list(CollectionFile::backupFolder());
    // Takes items from the front until only the stretch is left; with three rows the count goes
    // from 4 to 1 in three passes. deleteLater defers destruction to the event loop, so a row
    // whose button led here is not destroyed while its handler still runs.
    while (m_rowLayout->count() > 1) {
        QLayoutItem* item = m_rowLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    int at = 0;
    // Rows are inserted at 0, 1, 2… so they keep the order of the list. Each callback captures the
    // file name by value, so it stays valid after m_backupList is replaced.
    for (const CollectionBackups::Entry& entry : m_backupList) {
        const QString name = entry.fileName;
        auto* cell = new LxMineDataCellWidget(
            entry.timeStr, entry.fileSize, [this, name] { confirmDelete(name); }, [this, name] { confirmRestore(name); });
        m_rowLayout->insertWidget(at++, cell);
    }
}

void LxMineDataBaseWidget::createBackup()
{
    // With no open collection there is nothing to copy, and while a restore runs the button does
    // nothing.
    if (!app().hasDb() || isRestoring())
        return;
    const ResultOf<QString> made = CollectionBackups::create(app().db());
    if (!made.ok()) {
        app().toast(made.shownMessage());
        return;
    }
    app().toast(changeLangeString("创建备份成功"));
    // The reload comes one second later on this page's timer, so it is dropped if the page is gone
    // by then.
    QTimer::singleShot(1000, this, &LxMineDataBaseWidget::getDataList);
}

void LxMineDataBaseWidget::confirmDelete(const QString& fileName)
{
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认删除");
    // The confirm callback can run after the page is destroyed; the pointer is then null and the
    // callback returns without touching the page.
    QPointer<LxMineDataBaseWidget> self(this);
    app().confirm(
        this,
        [self, fileName] {
            if (!self)
                return;
            const ResultOf<bool> removed
                = CollectionBackups::remove(CollectionFile::backupFolder(), fileName);
            // The list reloads whether or not the removal worked, so the rows follow what is
            // really in the folder.
            app().toast(removed.ok() ? changeLangeString("删除成功") : removed.shownMessage());
            self->getDataList();
        },
        changeLangeString("删除此备份，将不可再找到此备份了"), changeLangeString("确定删除此备份吗？"), options);
}

void LxMineDataBaseWidget::confirmRestore(const QString& fileName)
{
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认恢复", textmeaning::kBackup);
    QPointer<LxMineDataBaseWidget> self(this);
    app().confirm(
        this,
        [self, fileName] {
            if (self)
                self->backUpData(fileName);
        },
        changeLangeString("恢复此备份，会以此备份数据为基础展示数据"), changeLangeString("确定恢复备份吗？"), options);
}

void LxMineDataBaseWidget::backUpData(const QString& fileName)
{
    // Same guard as createBackup, so a restore cannot start on top of another one.
    if (!app().hasDb() || isRestoring())
        return;
    // Showing the panel at 0% before the worker starts makes isRestoring true at once, so a
    // repeated confirm is refused.
    showRestoreProgress(0);
    QPointer<LxMineDataBaseWidget> self(this);
    CollectionBackups::startRestore(
        app().db(), fileName, this, [self](int percent) { self->showRestoreProgress(percent); },
        [self](const ResultOf<QString>& restored) {
            // The panel goes and the rows come back on success and on failure alike.
            self->m_restorePanel->hide();
            self->m_rows->setEnabled(true);
            // The restore announces the replaced collection: every screen follows it.
            if (restored.ok()) {
                app().toast(changeLangeString("恢复备份成功"));
            } else if (!restored.isBusy()) {
                app().toast(restored.shownMessage());
            }
            self->getDataList();
        });
}

// isVisibleTo(this) reads the panel's own shown state relative to the page, so it stays true
// during a restore even while the page itself is hidden.
bool LxMineDataBaseWidget::isRestoring() const { return m_restorePanel->isVisibleTo(this); }

void LxMineDataBaseWidget::showRestoreProgress(int percent)
{
    // Runs for every percentage. Disabling and showing on each call is what lets the first call,
    // at 0, set up the panel.
    m_rows->setEnabled(false);
    m_restoreText->setText(changeLangeString("正在恢复备份") + QStringLiteral(" %1%").arg(percent));
    m_restoreBar->setValue(percent);
    m_restorePanel->show();
}
