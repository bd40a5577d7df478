#include "page/Mine/LxMineMediaCellWidget.h"

#include "common/Translations.h"
#include "page/Mine/MinePageParts.h"
#include "page/Mine/SelectMark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

LxMineMediaCellWidget::LxMineMediaCellWidget(const QString& fileName, const QString& fileSize, bool hasUse,
    bool selected, std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_fileName(fileName)
    , m_mark(new SelectMark(selected))
    , m_onSelect(std::move(onSelect))
{
    setObjectName("LxMineMediaCellWidget");
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* box = MinePageParts::rowBox(this, "mediaRow");
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 8, 12, 8);
    connect(m_mark, &QPushButton::clicked, this, [this] { m_onSelect(m_fileName); });
    row->addWidget(m_mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(MinePageParts::rowText(changeLangeString("文件名称：") + fileName, 14, "fileName"));
    texts->addWidget(MinePageParts::rowText(changeLangeString("文件大小：") + fileSize, 12, "fileSize"));
    row->addLayout(texts, 1);
    auto* badge = new QLabel(hasUse ? changeLangeString("文件被使用") : changeLangeString("文件未使用"));
    badge->setObjectName(hasUse ? "usedBadge" : "unusedBadge");
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedHeight(28);
    badge->setStyleSheet(hasUse
            ? "QLabel { border: 1px solid #333333; border-radius: 14px; background: #FFFFFF; color: #333333;"
              " font-size: 12px; padding: 0 10px; }"
            : "QLabel { border: 1px solid #333333; border-radius: 14px; color: #333333; font-size: 12px; padding: 0 10px;"
              " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #CAFF6C, stop:1 #9DFF4A); }");
    row->addWidget(badge);
}

void LxMineMediaCellWidget::setSelected(bool selected) { m_mark->setSelected(selected); }

void LxMineMediaCellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onSelect(m_fileName);
    QWidget::mouseReleaseEvent(event);
}
