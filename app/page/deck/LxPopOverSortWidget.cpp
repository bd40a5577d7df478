/*
 * Keeps two indices. m_sortIndex drives the button's label and changes only through setSortIndex.
 * m_selectedSortIndex drives the tick in the list and changes only when a row is tapped. Both
 * start at the constructor's index, and the titles come from the host or from seven built-in
 * orders.
 */
#include "page/deck/LxPopOverSortWidget.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/deck/CardListPopOver.h"
#include "page/deck/PopOverRow.h"

#include <QVBoxLayout>

namespace {
const char* const kDefaultTitles[] = { "按创建时间排序", "字段编号排序", "按卡片修改时间排序", "按笔记修改时间排序",
    "按到期时间排序", "按学习次数排序", "按复习间隔排序" };
}

LxPopOverSortWidget::LxPopOverSortWidget(
    int sortIndex, QStringList sortTitles, std::function<void(int)> sortCallBack, QWidget* parent)
    : QPushButton(parent)
    , m_sortIndex(sortIndex)
    , m_sortTitles(std::move(sortTitles))
    , m_sortCallBack(std::move(sortCallBack))
    , m_selectedSortIndex(sortIndex)
{
    setObjectName("LxPopOverSortWidget");
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    setIcon(AppIcons::icon(QStringLiteral("chevron-down")));
    setIconSize(QSize(14, 14));
    setStyleSheet("QPushButton { border: none; padding: 4px 6px; font-size: 13px; color: " LOOK_TEXT
                  "; background: transparent; }"
                  "QPushButton:hover { background: " LOOK_POPUP_HOVER "; border-radius: 6px; }"
                  "QPushButton:pressed { background: " LOOK_LINE_DARK "; border-radius: 6px; }");
    refreshLabel();
    connect(this, &QPushButton::clicked, this, &LxPopOverSortWidget::openPopOver);
}

QStringList LxPopOverSortWidget::titles() const
{
    if (!m_sortTitles.isEmpty())
        return m_sortTitles;
    QStringList titles;
    for (const char* title : kDefaultTitles)
        titles << changeLangeString(QString::fromUtf8(title));
    return titles;
}

void LxPopOverSortWidget::setSortIndex(int sortIndex)
{
    m_sortIndex = sortIndex;
    refreshLabel();
}

// QStringList::value gives an empty string for an index out of range, so an index with no title
// leaves the label blank.
void LxPopOverSortWidget::refreshLabel() { setText(titles().value(m_sortIndex)); }

void LxPopOverSortWidget::openPopOver()
{
    // The list is built fresh on each opening from the current titles and the current tick.
    const QStringList labels = titles();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 11, 2, 11);
    column->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new PopOverRow(labels[i], kRowHeight);
        row->setObjectName(QStringLiteral("sortRow%1").arg(i));
        row->setTicked(i == m_selectedSortIndex);
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            m_selectedSortIndex = i;
            // m_popOver is copied before the callback runs, so the dismiss goes to the pop-over of
            // this list whatever the callback does to the button.
            const QPointer<CardListPopOver> popOver = m_popOver;
            if (m_sortCallBack)
                m_sortCallBack(i);
            if (popOver)
                popOver->dismiss();
        });
        column->addWidget(row);
    }
    // The height is the rows plus 24 for the margins; the seven defaults give 7 × 32 + 24 = 248.
    m_popOver = CardListPopOver::open(this, content, QSize(kWidth, kRowHeight * int(labels.size()) + 24));
}
