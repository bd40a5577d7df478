/*
 * Builds one backup row: a styled box with the date and size texts on the left and the delete and
 * restore buttons on the right. Each button calls the callback it was given, and the row keeps no
 * state of its own.
 */
#include "page/Mine/LxMineDataCellWidget.h"

#include "common/Translations.h"
#include "page/Mine/MinePageParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxMineDataCellWidget::LxMineDataCellWidget(const QString& timeStr, const QString& fileSize,
    std::function<void()> onDelete, std::function<void()> onRestore, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxMineDataCellWidget");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* box = MinePageParts::rowBox(this, "backupRow");
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 8, 12, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(MinePageParts::rowText(changeLangeString("备份日期：") + timeStr, 14, "backupTime"));
    // The size is shown as it is passed, with "M" appended, so callers hand in the megabyte figure
    // as text.
    texts->addWidget(MinePageParts::rowText(changeLangeString("文件大小：") + fileSize + "M", 12, "backupSize"));
    row->addLayout(texts, 1);
    QPushButton* remove = MinePageParts::redButton(changeLangeString("删除备份"), "deleteBackup");
    QPushButton* restore = MinePageParts::greenButton(changeLangeString("恢复备份"), "restoreBackup");
    // The callbacks are copied into the lambdas, so they live as long as the connections, which
    // last as long as this row.
    connect(remove, &QPushButton::clicked, this, [onDelete] { onDelete(); });
    connect(restore, &QPushButton::clicked, this, [onRestore] { onRestore(); });
    row->addWidget(remove);
    row->addWidget(restore);
}
