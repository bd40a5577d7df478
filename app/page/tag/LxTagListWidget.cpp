#include "page/tag/LxTagListWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/OverlayRoute.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LxTagListWidget::LxTagListWidget(
    std::function<void(const QString& tag)> onTag, std::function<void()> onTagDeleted, QWidget* parent)
    : QWidget(parent)
    , m_onTag(std::move(onTag))
    , m_onTagDeleted(std::move(onTagDeleted))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(changeLangeString("添加标签"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("color: #333333; font-size: 16px; font-weight: 500;");
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    m_input = new QLineEdit;
    m_input->setPlaceholderText(changeLangeString("请输入标签"));
    m_input->setStyleSheet("QLineEdit { background: white; border: 1px solid #E0E0E0; border-radius: 8px;"
                           " padding: 8px; font-size: 14px; color: #333333; }");
    connect(m_input, &QLineEdit::returnPressed, this, &LxTagListWidget::submit);
    auto* add = new QPushButton(changeLangeString("确定"));
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet("QPushButton { background: #9DFF4A; border: 1px solid #333333; border-radius: 8px;"
                       " padding: 8px 16px; color: #333333; font-size: 14px; }"
                       "QPushButton:hover { background: #90F23C; }"
                       "QPushButton:pressed { background: #84E632; }");
    connect(add, &QPushButton::clicked, this, &LxTagListWidget::submit);
    row->addWidget(m_input, 1);
    row->addWidget(add);
    layout->addLayout(row);
    layout->addStretch(1);
    m_input->setFocus();
}

void LxTagListWidget::submit()
{
    const QString tag = m_input->text().trimmed();
    if (tag.isEmpty()) {
        app().toast(changeLangeString("请输入标签"));
        return;
    }
    // The tag list closes itself first: the callback may open other sheets.
    auto onTag = m_onTag;
    if (auto* route = OverlayRoute::of(this))
        route->close();
    if (onTag)
        onTag(tag);
}
