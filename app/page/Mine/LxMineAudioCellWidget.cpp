#include "page/Mine/LxMineAudioCellWidget.h"

#include "common/Translations.h"
#include "page/Mine/MinePageParts.h"
#include "page/Mine/SelectMark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

LxMineAudioCellWidget::LxMineAudioCellWidget(const QString& fileName, const QString& fileSize, bool selected,
    std::function<void(const QString&)> onSelect, std::function<void(const QString&)> onPlay, QWidget* parent)
    : QWidget(parent)
    , m_fileName(fileName)
    , m_mark(new SelectMark(selected))
    , m_onSelect(std::move(onSelect))
{
    setObjectName("LxMineAudioCellWidget");
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* box = MinePageParts::rowBox(this, "audioRow");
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
    QPushButton* play = MinePageParts::greenButton(changeLangeString("播放"), "playAudio");
    connect(play, &QPushButton::clicked, this, [this, onPlay] { onPlay(m_fileName); });
    row->addWidget(play);
}

void LxMineAudioCellWidget::setSelected(bool selected) { m_mark->setSelected(selected); }

void LxMineAudioCellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onSelect(m_fileName);
    QWidget::mouseReleaseEvent(event);
}
