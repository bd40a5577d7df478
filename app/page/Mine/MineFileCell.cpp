/*
 * Builds one selectable file row: a rounded row box holding the selection mark, then the name and
 * size labels, with room at the end for what a derived cell adds through addTrailing. A click on
 * the mark and a left-button release inside the row both call the onSelect callback with the file
 * name. The cell never decides its own selection; its mark changes only through setSelected.
 */
#include "page/Mine/MineFileCell.h"

#include "common/Translations.h"
#include "page/Mine/MinePageParts.h"
#include "page/Mine/SelectMark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

MineFileCell::MineFileCell(const QString& objectName, const QString& rowName, const QString& fileName,
    const QString& fileSize, bool selected, std::function<void(const QString&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_fileName(fileName)
    , m_mark(new SelectMark(selected))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* box = MinePageParts::rowBox(this, rowName);
    outer->addWidget(box);
    m_row = new QHBoxLayout(box);
    m_row->setContentsMargins(4, 8, 12, 8);
    // The click is only reported. Whoever owns the selection answers through setSelected.
    connect(m_mark, &QPushButton::clicked, this, [this] { m_onSelect(m_fileName); });
    m_row->addWidget(m_mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(MinePageParts::rowText(changeLangeString("文件名称：") + fileName, 14, "fileName"));
    texts->addWidget(MinePageParts::rowText(changeLangeString("文件大小：") + fileSize, 12, "fileSize"));
    // Stretch 1 gives the texts the spare width, so trailing widgets sit at the right end.
    m_row->addLayout(texts, 1);
}

void MineFileCell::setSelected(bool selected) { m_mark->setSelected(selected); }

void MineFileCell::addTrailing(QWidget* widget) { m_row->addWidget(widget); }

void MineFileCell::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged out of the row before release does not select. Events for other
    // buttons are still passed on to QWidget.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onSelect(m_fileName);
    QWidget::mouseReleaseEvent(event);
}
