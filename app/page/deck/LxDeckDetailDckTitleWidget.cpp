/*
 * Draws one row of the sub-deck tree. It has a vertical guide line per level, an arrow button, the
 * deck's short name and its card count. The three buttons only forward clicks to the callbacks
 * passed in, and each click checks that its callback is set. The owner drives the arrow's icon
 * through setExpanded. The count text is fixed when the row is built.
 */
#include "page/deck/LxDeckDetailDckTitleWidget.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Flat style for the count button: no border, left-aligned text, and the page colours on hover and
// press.
const char* kFlatButton = "QPushButton { border: none; background: transparent; text-align: left; padding: 0; }"
                          "QPushButton:hover { background: " LOOK_PAGE
                          "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }";

} // namespace

LxDeckDetailDckTitleWidget::LxDeckDetailDckTitleWidget(int level, bool isExpanded, const QStringList& nameParts,
    const QVariantMap& deckMap, qint64 totalCount, std::function<void()> expandCallBack,
    std::function<void()> countTapCallBack, std::function<void()> nameTapCallBack, QWidget* parent)
    : QWidget(parent)
    , m_deckMap(deckMap)
    , m_totalCount(totalCount)
{
    // The object name carries the deck id, so each row can be found by its deck.
    setObjectName(QStringLiteral("deckRow_%1").arg(deckMap.value("id").toLongLong()));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxDeckDetailDckTitleWidget { background: " LOOK_SURFACE "; border-radius: 8px; }");
    setFixedHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    // One 1×24 guide per level, padded 5px on each side at the first level and 12px after. For
    // example, level 2 gives 5+1+5+12+1+12 = 36px before the arrow.
    for (int i = 0; i < level; ++i) {
        row->addSpacing(i == 0 ? 5 : 12);
        auto* guide = new QWidget;
        guide->setFixedSize(1, 24);
        guide->setAttribute(Qt::WA_StyledBackground);
        guide->setStyleSheet("background: " LOOK_RULE ";");
        row->addWidget(guide);
        row->addSpacing(i == 0 ? 5 : 12);
    }
    auto* arrow = new QPushButton;
    m_arrow = arrow;
    arrow->setObjectName("expandDeck");
    arrow->setCursor(Qt::PointingHandCursor);
    // Setting the opposite state first makes setExpanded go past its early return and set the
    // arrow icon.
    m_expanded = !isExpanded;
    setExpanded(isExpanded);
    arrow->setIconSize(QSize(20, 20));
    // Width is the left padding max(0, (level−2)·10+12) plus 28. Level 0 gives 0+28=28, level 1
    // gives 2+28=30, level 2 gives 12+28=40 and level 3 gives 22+28=50. The same padding is used
    // in the style below.
    arrow->setFixedSize(std::max(0, (level - 2) * 10 + 12) + 28, 36);
    arrow->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding-left: %1px; }"
                                        "QPushButton:hover { background: " LOOK_PAGE "; }")
                             .arg(std::max(0, (level - 2) * 10 + 12)));
    // The std::function is copied into the lambda; an empty one makes the click do nothing.
    connect(arrow, &QPushButton::clicked, this, [expandCallBack] {
        if (expandCallBack)
            expandCallBack();
    });
    row->addWidget(arrow);
    // Only the last part of the name is shown; an empty nameParts gives an empty label.
    auto* name = new QPushButton(nameParts.isEmpty() ? QString() : nameParts.last());
    name->setObjectName("deckRowName");
    name->setCursor(Qt::PointingHandCursor);
    name->setMinimumHeight(36);
    name->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left;"
                                       " padding: 0 4px; font-size: 16px; font-weight: 600; color: " LOOK_TEXT "; }"
                                       "QPushButton:hover { background: " LOOK_PAGE "; }"));
    connect(name, &QPushButton::clicked, this, [nameTapCallBack] {
        if (nameTapCallBack)
            nameTapCallBack();
    });
    row->addWidget(name, 1);
    auto* count = new QPushButton(countText());
    count->setObjectName("deckRowCount");
    count->setCursor(Qt::PointingHandCursor);
    count->setIcon(AppIcons::icon("chevron-right", QColor(LOOK_INK_UNSELECTED)));
    // Right-to-left direction puts the chevron icon after the count text.
    count->setLayoutDirection(Qt::RightToLeft);
    count->setMinimumHeight(36);
    count->setStyleSheet(QString(kFlatButton) + "QPushButton { font-size: 12px; color: " LOOK_INK_UNSELECTED
                                                "; padding: 0 4px; }");
    connect(count, &QPushButton::clicked, this, [countTapCallBack] {
        if (countTapCallBack)
            countTapCallBack();
    });
    row->addWidget(count);
}

// The number is the totalCount given at construction; it stays the same until the row is rebuilt.
QString LxDeckDetailDckTitleWidget::countText() const { return QStringLiteral("  %1").arg(m_totalCount); }

void LxDeckDetailDckTitleWidget::setExpanded(bool expanded)
{
    // An unchanged state returns early, without touching the icon.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_arrow->setIcon(AppIcons::icon(expanded ? "chevron-down" : "chevron-right"));
}
