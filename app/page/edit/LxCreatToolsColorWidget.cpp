/*
 * Builds two rows of colour buttons, one for text and one for background. Each row has a no-colour
 * entry at index 0 followed by one button per colour in m_textColors or m_bgColors. A pick is
 * reported to the caller as a map of style name and colour value. Each pick stores the index,
 * redraws every button's look through refreshMarks and then calls the callback. Both marked
 * indices start at 0, which marks nothing.
 */
#include "page/edit/LxCreatToolsColorWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QString swatchStyle(const QString& colour, bool marked)
{
    // %1 fills both the normal and the hover state, so a swatch keeps its colour under the pointer
    // and only the border changes.
    return QStringLiteral("QToolButton { background: %1; border: %2; border-radius: 15px; color: " LOOK_TEXT ";"
                          " font-size: 14px; font-weight: 700; }"
                          "QToolButton:hover, QToolButton:pressed { background: %1; border: 2px solid "
                          LOOK_GREEN_DARK "; }")
        .arg(colour, marked ? QStringLiteral("2px solid " LOOK_TEXT) : QStringLiteral("1px solid " LOOK_FRAME_TINT));
}

}

LxCreatToolsColorWidget::LxCreatToolsColorWidget(std::function<void(const QVariantMap&)> colorCallback, QWidget* parent)
    : QWidget(parent)
    , m_colorCallback(std::move(colorCallback))
{
    setObjectName("LxCreatToolsColorWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxCreatToolsColorWidget { background: " LOOK_SURFACE "; }"
                  "QLabel { color: " LOOK_TEXT "; font-size: 12px; }");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 10, 16, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    auto makeRow = [&](int row, const char* label, const QStringList& colours, QList<QToolButton*>& entries,
                       std::function<void(int)> choose, const char* name) {
        auto* text = new QLabel(changeLangeString(label), this);
        text->setAlignment(Qt::AlignCenter);
        grid->addWidget(text, row, 0);
        // The <= makes one button more than there are colours: 0 is no-colour, and 1 to 6 map to
        // the colour at index-1. They fill grid columns 1 to 7 after the label.
        for (int i = 0; i <= colours.size(); ++i) {
            auto* entry = new QToolButton(this);
            entry->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
            entry->setFixedSize(30, 30);
            entry->setCursor(Qt::PointingHandCursor);
            connect(entry, &QToolButton::clicked, this, [choose, i] { choose(i); });
            grid->addWidget(entry, row, i + 1);
            entries.append(entry);
        }
    };
    makeRow(0, "文字", m_textColors, m_textEntries, [this](int i) { chooseText(i); }, "textColor");
    makeRow(1, "背景", m_bgColors, m_bgEntries, [this](int i) { chooseBackground(i); }, "bgColor");
    // Column 8 takes the spare width so the buttons stay packed to the left.
    grid->setColumnStretch(8, 1);
    refreshMarks();
}

void LxCreatToolsColorWidget::chooseText(int index)
{
    m_textColorIndex = index;
    refreshMarks();
    // For example, index 3 sends fontColor #59AA70, while index 0 sends the theme black and, with
    // the index at 0, unmarks the row.
    if (m_colorCallback)
        m_colorCallback({ { "style", "fontColor" }, { "value", index == 0 ? QStringLiteral(LOOK_BLACK) : m_textColors.at(index - 1) } });
}

void LxCreatToolsColorWidget::chooseBackground(int index)
{
    // "No background" clears the colour in the page but leaves the chosen swatch marked.
    if (index > 0)
        m_bgColorIndex = index;
    refreshMarks();
    if (m_colorCallback)
        m_colorCallback({ { "style", "fontBackgroundColor" },
            { "value", index == 0 ? QStringLiteral(LOOK_SURFACE) : m_bgColors.at(index - 1) } });
}

void LxCreatToolsColorWidget::refreshMarks()
{
    for (int i = 0; i < m_textEntries.size(); ++i) {
        // Entry 0 is never marked; it keeps the row tint and the ⌀ glyph, while a marked swatch
        // gets a check and a heavier border. The marked property mirrors this for lookups from
        // outside.
        const bool marked = i > 0 && i == m_textColorIndex;
        m_textEntries[i]->setStyleSheet(swatchStyle(i == 0 ? QStringLiteral(LOOK_ROW_TINT) : m_textColors.at(i - 1), marked));
        m_textEntries[i]->setText(i == 0 ? QStringLiteral("⌀") : marked ? QStringLiteral("✓") : QString());
        m_textEntries[i]->setProperty("marked", marked);
    }
    for (int i = 0; i < m_bgEntries.size(); ++i) {
        const bool marked = i > 0 && i == m_bgColorIndex;
        m_bgEntries[i]->setStyleSheet(swatchStyle(i == 0 ? QStringLiteral(LOOK_ROW_TINT) : m_bgColors.at(i - 1), marked));
        m_bgEntries[i]->setText(i == 0 ? QStringLiteral("⌀") : marked ? QStringLiteral("✓") : QString());
        m_bgEntries[i]->setProperty("marked", marked);
    }
}
