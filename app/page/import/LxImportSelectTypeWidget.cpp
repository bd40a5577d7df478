#include "page/import/LxImportSelectTypeWidget.h"

#include "common/Translations.h"
#include "component/OverlayRoute.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LxImportSelectTypeWidget::LxImportSelectTypeWidget(std::function<void(int index)> callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxImportSelectTypeWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    auto* title = new QLabel(changeLangeString("导入"));
    title->setStyleSheet("font-size: 18px; font-weight: 600; color: #333333;");
    column->addWidget(title);
    const char* const entries[] = { "文本导入", "Anki卡包导入（.apkg / .colpkg）", "PDF导入", "Word导入", "表格导入",
        "图片视频导入", "AI制卡" };
    for (int i = 0; i < 7; ++i) {
        auto* entry = new QPushButton(changeLangeString(entries[i]));
        entry->setObjectName(QStringLiteral("importEntry%1").arg(i));
        entry->setMinimumHeight(52);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setStyleSheet("QPushButton { background: white; border: none; border-radius: 12px; font-size: 15px;"
                             " color: #333333; text-align: left; padding-left: 16px; }"
                             "QPushButton:hover { background: #E6EBF3; } QPushButton:pressed { background: #DCE3EE; }");
        connect(entry, &QPushButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(entry);
    }
    column->addStretch(1);
}

void LxImportSelectTypeWidget::choose(int index)
{
    auto callback = m_callback;
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
    if (callback)
        callback(index);
}
