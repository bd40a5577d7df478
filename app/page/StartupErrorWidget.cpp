#include "page/StartupErrorWidget.h"

#include "common/Translations.h"

#include <QLabel>
#include <QVBoxLayout>

StartupErrorWidget::StartupErrorWidget(const QString& detail, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("StartupErrorWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    auto* title = new QLabel(changeLangeString("无法打开记忆库"));
    title->setObjectName("startupErrorTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 22px; font-weight: 600; color: #333333;");
    column->addWidget(title);
    auto* hint = new QLabel(changeLangeString("记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet("font-size: 16px; color: #333333;");
    column->addWidget(hint);
    auto* reason = new QLabel(detail);
    reason->setObjectName("startupErrorDetail");
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    reason->setStyleSheet("font-size: 13px; color: #888888;");
    column->addWidget(reason);
    column->addStretch(1);
}
