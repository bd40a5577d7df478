/*
 * Builds one marketplace list row from a resource map: cover, title, learner count and price,
 * inside a card inset by the outer margins. paintEvent draws the card's rounded background itself,
 * in a lighter tint while hovered. A left click released inside the row emits tapped with the
 * map's resource_id.
 */
#include "page/resource/LxResourceDeckCellWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/resource/ResourceCover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// Colours only this file uses.
#define RESOURCE_DECK_CELL_TEXT "#E54D4C"
#define RESOURCE_DECK_CELL_HOVER_FILL "#FAFBFF"

namespace {
// Cover edge in pixels, passed to ResourceCover::show with a corner radius of 6.
constexpr int kCoverSize = 76;

// A missing or null map value becomes an empty string, so absent keys show nothing.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}
}

bool LxResourceDeckCellWidget::isFree(const QVariant& price)
{
    // Only the exact text "0.00" counts as free: a price sent as the number 0 turns into "0", and
    // "0.0" stays priced.
    return textOf(price) == u"0.00";
}

LxResourceDeckCellWidget::LxResourceDeckCellWidget(const QVariantMap& resourceMap, QWidget* parent)
    : QWidget(parent)
    , m_resourceMap(resourceMap)
{
    setObjectName("LxResourceDeckCellWidget");
    setCursor(Qt::PointingHandCursor);
    // Makes the widget repaint on mouse enter and leave, which paintEvent needs for its hover
    // fill.
    setAttribute(Qt::WA_Hover);
    auto* outer = new QVBoxLayout(this);
    // The 12-pixel side and bottom margins match the inset in paintEvent, so the children sit on
    // the painted card and the bottom 12 pixels form the gap to the next row.
    outer->setContentsMargins(12, 0, 12, 12);
    auto* card = new QWidget;
    card->setObjectName("resourceCard");
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(4, 4, 15, 4);
    row->setSpacing(10);
    outer->addWidget(card);

    auto* cover = new QLabel;
    cover->setObjectName("resourceCover");
    ResourceCover::show(cover, textOf(resourceMap.value("cover_img")), kCoverSize, 6);
    row->addWidget(cover);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addStretch(1);
    auto* title = new QLabel(textOf(resourceMap.value("title")));
    title->setObjectName("resourceTitle");
    // Plain text keeps a title from the server from being read as markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; font-weight: 600;");
    column->addWidget(title);
    auto* figures = new QHBoxLayout;
    auto* learners = new QLabel(changeLangeString("学习人数") + QStringLiteral("：") + textOf(resourceMap.value("study_num")));
    learners->setObjectName("resourceLearners");
    learners->setTextFormat(Qt::PlainText);
    learners->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    figures->addWidget(learners, 1);
    auto* price = new QLabel;
    price->setObjectName("resourcePrice");
    if (isFree(resourceMap.value("price"))) {
        price->setTextFormat(Qt::PlainText);
        price->setText(changeLangeString("免费"));
        price->setStyleSheet("color: " RESOURCE_DECK_CELL_TEXT "; font-size: 16px; font-weight: 600;");
    } else {
        // Rich text is needed for the two font sizes; the price is HTML-escaped before going into
        // the markup, so tags in it show literally.
        price->setTextFormat(Qt::RichText);
        price->setText(QStringLiteral("<span style=\"font-size:12px; font-weight:600; color:"
                                      RESOURCE_DECK_CELL_TEXT ";\">¥ </span>"
                                      "<span style=\"font-size:16px; font-weight:600; color:"
                                      RESOURCE_DECK_CELL_TEXT ";\">%1</span>")
                           .arg(textOf(resourceMap.value("price")).toHtmlEscaped()));
    }
    figures->addWidget(price);
    column->addLayout(figures);
    column->addStretch(1);
    row->addLayout(column, 1);
}

void LxResourceDeckCellWidget::paintEvent(QPaintEvent*)
{
    // The white card is painted on the list's background, with its rounded corners.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(underMouse() ? QColor(RESOURCE_DECK_CELL_HOVER_FILL) : QColor(Qt::white));
    // The inset equals the outer layout margins: for a 400 by 100 cell the card spans x 12 to 388
    // and y 0 to 88, with 8-pixel corners.
    painter.drawRoundedRect(QRectF(rect().adjusted(12, 0, -12, -12)), 8, 8);
}

void LxResourceDeckCellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the row, so pressing, dragging out and letting go does not open
    // the resource.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(resourceId());
    QWidget::mouseReleaseEvent(event);
}
