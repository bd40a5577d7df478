/*
 * Builds the screen shown when the collection database fails to open. It explains the SQLite
 * result code, names the newest backup and, for codes where a damaged file is likely, offers to
 * restore that backup. The restore runs only after the app's confirmation dialog. It replaces the
 * database file, re-runs the app's initialisation and emits `restored()` only once the database
 * actually opened. Failures at either step are written into a red status line that stays hidden
 * until then.
 */
#include "page/StartupErrorWidget.h"

#include "App.h"
#include "common/TextMeaning.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "service/collection/BackupService.h"
#include "service/collection/CollectionFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <sqlite3.h>

// Colours only this file uses.
#define STARTUP_ERROR_TEXT "#D0312D"
#define STARTUP_ERROR_REASON_TEXT "#888888"

// `m_backup` is filled in the initialiser list, because the body decides on the backup text and
// the restore button from it.
StartupErrorWidget::StartupErrorWidget(const QString& detail, int code, QWidget* parent)
    : QWidget(parent)
    , m_backup(BackupService::newestBackup())
{
    setObjectName("StartupErrorWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);
    column->addStretch(1);
    auto* title = new QLabel(changeLangeString("无法打开记忆库"));
    title->setObjectName("startupErrorTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 22px; font-weight: 600; color: " LOOK_TEXT ";");
    column->addWidget(title);
    auto* hint = new QLabel(reasonText(code));
    hint->setObjectName("startupErrorReason");
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
    column->addWidget(hint);

    auto* backup = new QLabel;
    backup->setObjectName("startupErrorBackup");
    backup->setAlignment(Qt::AlignCenter);
    backup->setWordWrap(true);
    backup->setTextInteractionFlags(Qt::TextSelectableByMouse);
    backup->setStyleSheet("font-size: 14px; color: " LOOK_TEXT ";");
    if (m_backup.isEmpty()) {
        backup->setText(changeLangeString("备份文件夹中没有备份。"));
    } else {
        // Takes the file name up to its first dot as a number, e.g. "12345.x.y" gives 12345. A
        // name that does not start with digits gives 0.
        const auto stamp = QFileInfo(m_backup).fileName().section('.', 0, 0).toLongLong();
        backup->setText(changeLangeString("最近的备份：%1（%2）")
                            .arg(m_backup, TimeUtil::format("yyyy-MM-dd HH:mm:ss", stamp)));
    }
    column->addWidget(backup);

    // The button appears only when there is a backup to restore and the failure is one that a
    // restore can mend.
    if (!m_backup.isEmpty() && restoreHelps(code)) {
        auto* restore = new QPushButton(changeLangeString("恢复此备份"));
        restore->setObjectName("startupErrorRestore");
        restore->setCursor(Qt::PointingHandCursor);
        restore->setFixedSize(160, 44);
        restore->setStyleSheet(
            "QPushButton { border: 1px solid " LOOK_TEXT "; border-radius: 22px; font-size: 16px;"
            " color: " LOOK_TEXT "; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
            " stop:0 " LOOK_GREEN_LIGHT ", stop:1 " LOOK_GREEN "); }");
        // A click only opens the confirmation; the restore itself runs from the dialog's confirm
        // callback.
        connect(restore, &QPushButton::clicked, this, [this] {
            App::ConfirmOptions options;
            options.confirmText = changeLangeString("确认恢复", textmeaning::kBackup);
            app().confirm(
                this, [this] { restoreNewestBackup(); },
                changeLangeString("将用这份备份替换无法打开的记忆库文件，原文件会改名保留在同一文件夹中。"),
                changeLangeString("确定恢复备份吗？"), options);
        });
        column->addWidget(restore, 0, Qt::AlignHCenter);
    }

    // Hidden until `restoreNewestBackup` has a failure to report.
    m_status = new QLabel;
    m_status->setObjectName("startupErrorStatus");
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setStyleSheet("font-size: 14px; color: " STARTUP_ERROR_TEXT ";");
    m_status->hide();
    column->addWidget(m_status);

    auto* reason = new QLabel(detail);
    reason->setObjectName("startupErrorDetail");
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reason->setStyleSheet("font-size: 13px; color: " STARTUP_ERROR_REASON_TEXT ";");
    column->addWidget(reason);
    column->addStretch(1);
}

QString StartupErrorWidget::reasonText(int code)
{
    // Masking with 0xff reduces an extended result code to its primary code. For example,
    // `SQLITE_CORRUPT_VTAB` (267) & 0xff = 11, which is `SQLITE_CORRUPT`, so every variant of a
    // code gets the same text.
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
        return changeLangeString("记忆库文件已损坏，无法读取。");
    case SQLITE_NOTADB:
        return changeLangeString("记忆库文件不是有效的记忆库数据。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return changeLangeString("记忆库文件正被其他程序使用，请关闭其他程序后重新启动。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return changeLangeString("没有读写记忆库文件的权限，请检查文件和文件夹的权限后重新启动程序。");
    case SQLITE_FULL:
        return changeLangeString("磁盘空间不足，请释放磁盘空间后重新启动程序。");
    default:
        return changeLangeString("记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。");
    }
}

// Returns false for locking, permission and full-disk codes, where the file itself is intact.
// Corruption, not-a-database and any unlisted code return true.
bool StartupErrorWidget::restoreHelps(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
        return false;
    default:
        return true;
    }
}

// Two steps can fail: copying the backup over the database file, and reopening the collection
// afterwards. Either one shows its message in the status line and returns false without emitting
// `restored()`.
bool StartupErrorWidget::restoreNewestBackup()
{
    const ResultOf<QString> outcome
        = CollectionFile::restoreBackup(m_backup, CollectionFile::getUserDatabasePath());
    if (!outcome.ok()) {
        m_status->setText(changeLangeString("恢复备份失败：%1").arg(outcome.message));
        m_status->show();
        return false;
    }
    // Re-runs the app's initialisation so it reopens the database from the restored file. `hasDb`
    // then tells whether that worked.
    app().init();
    if (!app().hasDb()) {
        m_status->setText(changeLangeString("恢复备份失败：%1").arg(app().dbOpenError()));
        m_status->show();
        return false;
    }
    // `outcome.data` holds the name under which the unopenable original was kept; it is shown to
    // the user next to the backup that replaced it.
    app().notice(
        changeLangeString("已从备份恢复记忆库：%1。无法打开的原文件保留为：%2").arg(m_backup, outcome.data));
    emit restored();
    return true;
}
