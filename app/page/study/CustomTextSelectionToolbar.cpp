/*
 * Builds a floating row of fixed-size buttons over selected text and paints both the buttons and
 * the rounded panel by hand. The constructor adds a button only for each action that is set, so
 * the width follows how many actions were given. place then resizes the toolbar, puts it above the
 * primary point or below the secondary one, and clamps it inside the parent. Each button runs its
 * stored callback when clicked.
 */
#include "page/study/CustomTextSelectionToolbar.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// Colours only this file uses.
#define CUSTOM_TEXT_SELECTION_TOOLBAR_SEPARATOR "#C8C8C8"

namespace {
constexpr int kButtonWidth = 66;
constexpr int kButtonHeight = 44;
constexpr int kGap = 6;
} // namespace

SelectionToolBarButton::SelectionToolBarButton(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QPushButton(label, parent)
{
    setFixedSize(kButtonWidth, kButtonHeight);
    // A click on a button never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // An empty function is accepted and ignored on click.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void SelectionToolBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pressed fill is checked before the hover fill, so a held button keeps its pressed look.
    if (isDown())
        painter.fillRect(rect(), QColor(LOOK_PICTURE_PLACEHOLDER));
    else if (underMouse())
        painter.fillRect(rect(), QColor(LOOK_LINE));
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    labelFont.setWeight(QFont::Normal);
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(1, 0, 0, 0), Qt::AlignCenter, text());
    // The separator to the next button.
    painter.setPen(QPen(QColor(0, 0, 0, 0x44), 0.5));
    // The 0.5-pixel line sits just inside the right edge; on a 44-pixel button it runs from y 16
    // to y 28.
    const double x = width() - 0.25;
    painter.drawLine(QPointF(x, (height() - 12) / 2.0), QPointF(x, (height() + 12) / 2.0));
}

CustomTextSelectionToolbar::CustomTextSelectionToolbar(std::function<void()> copy, std::function<void()> read,
    std::function<void()> lookUp, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("selectionToolbar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const struct
    {
        const char* label;
        std::function<void()> action;
    } items[] = { { "复制", std::move(copy) }, { "朗读", std::move(read) }, { "查词", std::move(lookUp) } };
    for (const auto& item : items) {
        if (item.action)
            row->addWidget(
                new SelectionToolBarButton(changeLangeString(QString::fromUtf8(item.label)), item.action));
    }
    adjustSize();
}

QStringList CustomTextSelectionToolbar::labels() const
{
    QStringList texts;
    for (auto* button : findChildren<SelectionToolBarButton*>(Qt::FindDirectChildrenOnly))
        texts << button->text();
    return texts;
}

void CustomTextSelectionToolbar::place(const QPoint& primary, std::optional<QPoint> secondary)
{
    QWidget* host = parentWidget();
    // Resizing first makes width() and height() match the current buttons before any position is
    // computed.
    adjustSize();
    const QPoint below = secondary.value_or(primary);
    int y = primary.y() - height() - kGap;
    // Example: primary y 30 and height 44 give 30 - 44 - 6 = -20, so the toolbar goes 6 pixels
    // below the secondary point.
    if (y < 0)
        y = below.y() + kGap;
    int x = primary.x() - width() / 2;
    if (host) {
        // The std::max keeps each upper bound at least as large as its lower bound, which
        // std::clamp requires when the host is smaller than the toolbar.
        x = std::clamp(x, 4, std::max(4, host->width() - width() - 4));
        y = std::clamp(y, 0, std::max(0, host->height() - height()));
    }
    move(x, y);
    raise();
    show();
}

void CustomTextSelectionToolbar::paintEvent(QPaintEvent*)
{
    // Opaque, on the sheet: rounded corners are painted, not cut out of a window.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it draws sharp.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, QColor(LOOK_WELL));
    painter.setPen(QPen(QColor(CUSTOM_TEXT_SELECTION_TOOLBAR_SEPARATOR), 1));
    painter.drawPath(shape);
}
