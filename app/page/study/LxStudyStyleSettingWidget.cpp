/*
 * Builds the card-look sheet and keeps its controls, four member fields and four preference keys
 * in step. initState reads the stored values once, before the controls exist. Each control calls
 * one action (setFontSize, toggleLayout or toggleAlign through toggle, chooseBackColor, reset),
 * which writes or removes its preference, updates its field, repaints every control through redraw
 * and then calls the change callback. redraw is the only place the controls take their look from
 * the fields.
 */
#include "page/study/LxStudyStyleSettingWidget.h"

#include "App.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/LookColours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The icon colour of the selected kind and of all the others.
const QColor kActive(LOOK_GREEN_DARK);
const QColor kInactive(LOOK_TEXT);
// The slider runs from 1000 to 5000, that is 10 to 50 pixels; a size of 12.5 puts it at 1250.
constexpr int kSliderScale = 100; // the slider works in hundredths of a pixel

// Three short bars placed by what the icon stands for.
QIcon barsIcon(const QString& kind, const QColor& color)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawRect(2, 2, 24, 24);
    if (kind == "top" || kind == "center" || kind == "bottom") {
        const int y = kind == "top" ? 7 : kind == "center" ? 12 : 17;
        p.drawLine(8, y, 20, y);
        p.drawLine(8, y + 4, 20, y + 4);
    } else {
        const int widths[] = { 14, 9, 14 };
        for (int i = 0; i < 3; ++i) {
            const int w = widths[i];
            // Right-aligned lines end at 21: the 9-pixel line runs from 12 to 21.
            const int x = kind == "left" ? 7 : kind == "center" ? 14 - w / 2 : 21 - w;
            p.drawLine(x, 9 + i * 5, x + w, 9 + i * 5);
        }
    }
    return QIcon(pixmap);
}

// The "kind" property is what redraw reads back to choose the icon and selection, and the click
// lambda passes the same kind to the toggle.
QToolButton* iconButton(const QString& kind)
{
    auto* button = new QToolButton;
    button->setObjectName("style_" + kind);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setProperty("kind", kind);
    return button;
}
}

// The four background colours offered; the constructor puts a "no background" tile in front of
// them.
const QStringList& LxStudyStyleSettingWidget::backColors()
{
    static const QStringList colors { "#FFB4B4", "#FFDCA8", "#BCFFCF", "#C7CCFF" };
    return colors;
}

LxStudyStyleSettingWidget::LxStudyStyleSettingWidget(std::function<void()> changeCallBack, QWidget* parent)
    : QWidget(parent)
    , m_changeCallBack(std::move(changeCallBack))
{
    setObjectName("LxStudyStyleSettingWidget");
    // The fields are loaded before the controls are built, so the redraw at the end of the
    // constructor shows the stored state.
    initState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(changeLangeString("布局样式"));
    title->setStyleSheet("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";");
    header->addWidget(title);
    header->addStretch(1);
    auto* resetButton = new QPushButton(changeLangeString("重置"));
    resetButton->setObjectName("styleReset");
    resetButton->setFlat(true);
    resetButton->setStyleSheet("color: " LOOK_GREEN_DARK "; font-size: 16px; border: none;");
    connect(resetButton, &QPushButton::clicked, this, &LxStudyStyleSettingWidget::reset);
    header->addWidget(resetButton);
    column->addLayout(header);

    auto* sizeRow = new QHBoxLayout;
    auto* small = new QLabel("Aa");
    small->setStyleSheet("font-size: 12pt; color: " LOOK_TEXT ";");
    auto* large = new QLabel("Aa");
    large->setStyleSheet("font-size: 22pt; color: " LOOK_TEXT ";");
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName("styleFontSize");
    m_slider->setRange(10 * kSliderScale, 50 * kSliderScale);
    m_slider->setStyleSheet("QSlider::sub-page:horizontal { background: " LOOK_GREEN_DARK
                            "; border-radius: 2px; }"
                            "QSlider::groove:horizontal { height: 4px; background: " LOOK_DIVIDER
                            "; border-radius: 2px; }"
                            "QSlider::handle:horizontal { background: white; border: 1px solid "
                            LOOK_FRAME_DARK ";"
                            " width: 20px; margin: -8px 0; border-radius: 10px; }");
    // valueChanged fires for every step while dragging, and each step stores the preference and
    // calls the change callback. redraw blocks this signal while it sets the value.
    connect(m_slider, &QSlider::valueChanged, this,
        [this](int value) { setFontSize(double(value) / kSliderScale); });
    sizeRow->addWidget(small);
    sizeRow->addWidget(m_slider, 1);
    sizeRow->addWidget(large);
    column->addLayout(sizeRow);

    // One builder for both icon rows: the member-function pointer picks toggleLayout or
    // toggleAlign, and each button's lambda captures its kind by value.
    auto addIconRow = [&](const QString& label, const QStringList& kinds, QList<QToolButton*>& buttons,
                          void (LxStudyStyleSettingWidget::*toggle)(const QString&)) {
        auto* row = new QHBoxLayout;
        auto* text = new QLabel(changeLangeString(label));
        text->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
        text->setFixedWidth(60);
        row->addWidget(text);
        for (const QString& kind : kinds) {
            QToolButton* button = iconButton(kind);
            connect(button, &QToolButton::clicked, this, [this, toggle, kind] { (this->*toggle)(kind); });
            buttons << button;
            row->addWidget(button);
        }
        row->addStretch(1);
        column->addLayout(row);
    };
    addIconRow("布局", { "top", "center", "bottom" }, m_layoutButtons, &LxStudyStyleSettingWidget::toggleLayout);
    addIconRow("对齐", { "left", "center", "right" }, m_alignButtons, &LxStudyStyleSettingWidget::toggleAlign);

    auto* colorRow = new QHBoxLayout;
    auto* colorText = new QLabel(changeLangeString("背景"));
    colorText->setStyleSheet("font-size: 16px; color: " LOOK_TEXT ";");
    colorText->setFixedWidth(60);
    colorRow->addWidget(colorText);
    // The empty entry is the "no background" tile. Its object name is style_noColor; the others
    // use the colour without its '#'.
    const QStringList colors = QStringList { "" } + backColors();
    for (const QString& color : colors) {
        auto* tile = new QToolButton;
        tile->setObjectName(color.isEmpty() ? "style_noColor" : "style_" + color.mid(1));
        tile->setFixedSize(36, 36);
        tile->setProperty("color", color);
        connect(tile, &QToolButton::clicked, this, [this, color] { chooseBackColor(color); });
        m_colorButtons << tile;
        colorRow->addWidget(tile);
    }
    colorRow->addStretch(1);
    column->addLayout(colorRow);
    column->addStretch(1);
    redraw();
}

void LxStudyStyleSettingWidget::initState()
{
    const Preferences& sp = app().sp();
    // Missing keys give 10.0 and empty strings, the same state reset leaves behind.
    m_fontSize = sp.getDouble("settingFontSize").value_or(10.0);
    m_layoutStr = sp.getString("settingLayoutStr").value_or(QString());
    m_alignStr = sp.getString("settingAlignStr").value_or(QString());
    m_backColorStr = sp.getString("settingBackColorStr").value_or(QString());
}

void LxStudyStyleSettingWidget::setFontSize(double value)
{
    app().sp().setDouble("settingFontSize", value);
    m_fontSize = value;
    redraw();
    if (m_changeCallBack)
        m_changeCallBack();
}

void LxStudyStyleSettingWidget::toggleLayout(const QString& value)
{
    toggle(m_layoutStr, "settingLayoutStr", value);
}

void LxStudyStyleSettingWidget::toggleAlign(const QString& value)
{
    toggle(m_alignStr, "settingAlignStr", value);
}

// Choosing the selected value again clears it, so the card falls back to its other styles.
void LxStudyStyleSettingWidget::toggle(QString& field, const QString& key, const QString& value)
{
    if (field == value) {
        field.clear();
        app().sp().remove(key);
    } else {
        field = value;
        app().sp().setString(key, value);
    }
    redraw();
    if (m_changeCallBack)
        m_changeCallBack();
}

void LxStudyStyleSettingWidget::chooseBackColor(const QString& color)
{
    // No colour removes the key instead of storing "", so the preference is either absent or a
    // colour.
    if (color.isEmpty())
        app().sp().remove("settingBackColorStr");
    else
        app().sp().setString("settingBackColorStr", color);
    m_backColorStr = color;
    redraw();
    if (m_changeCallBack)
        m_changeCallBack();
}

void LxStudyStyleSettingWidget::reset()
{
    Preferences& sp = app().sp();
    // Removes all four keys the sheet writes; the fields are then set to initState's defaults.
    for (const char* key : { "settingFontSize", "settingAlignStr", "settingBackColorStr", "settingLayoutStr" })
        sp.remove(key);
    // The controls show the empty state, matching what the card now shows.
    m_fontSize = 10.0;
    m_layoutStr.clear();
    m_alignStr.clear();
    m_backColorStr.clear();
    redraw();
    if (m_changeCallBack)
        m_changeCallBack();
}

void LxStudyStyleSettingWidget::redraw()
{
    {
        // Without the blocker, setting the value would fire valueChanged, call setFontSize and
        // store the size again. The blocker's scope ends before the buttons are redrawn.
        const QSignalBlocker blocker(m_slider);
        // Rounded rather than truncated, so 10.0 gives 1000. QSlider clamps a size outside 10–50,
        // but m_fontSize keeps the value it was given.
        m_slider->setValue(int(std::lround(m_fontSize * kSliderScale)));
    }
    for (QToolButton* button : m_layoutButtons) {
        const QString kind = button->property("kind").toString();
        button->setIcon(barsIcon(kind, kind == m_layoutStr ? kActive : kInactive));
        button->setProperty("selected", kind == m_layoutStr);
    }
    for (QToolButton* button : m_alignButtons) {
        const QString kind = button->property("kind").toString();
        button->setIcon(barsIcon(kind, kind == m_alignStr ? kActive : kInactive));
        button->setProperty("selected", kind == m_alignStr);
    }
    for (QToolButton* tile : m_colorButtons) {
        const QString color = tile->property("color").toString();
        // The empty tile never shows the check mark, even when no colour is chosen.
        const bool checked = !color.isEmpty() && color == m_backColorStr;
        tile->setText(checked ? QStringLiteral("✓") : QString());
        tile->setProperty("selected", checked);
        // Each tile is filled with its own colour; the empty tile is white.
        tile->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid " LOOK_TEXT ";"
                                           " border-radius: 6px; font-size: 18px; color: " LOOK_TEXT "; }")
                                .arg(color.isEmpty() ? "white" : color));
    }
}
