/*
 * Shows text style controls for the card editor: size entries with a slider, undo and redo, and a
 * grid of glyph entries for scripts, emphasis, lists, alignment and the formula. Every entry is
 * stored in m_entries under "style|value" and sends that same pair through the callback when
 * clicked; the slider sends a size only on release. Marks come from the state map given at
 * construction or through setStyleMap, and are redrawn only then, not on clicks. m_fontSize drives
 * the size label and is updated by the reported state, the size entries and the slider.
 */
#include "page/edit/LxCreatToolsStylesWidget.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define CREAT_TOOLS_STYLES_PRESSED_FILL "#E6EBFF"

namespace {

QString key(const QString& style, const QString& value)
{
    // For example, ("alignment", "left") becomes "alignment|left"; refreshMarks splits keys back
    // at the first '|'.
    return style + u'|' + value;
}

struct Entry
{
    const char* style;
    const char* value; // also the state value that marks it ("" for a true/false state)
    const char* glyph;
    const char* name; // tooltip
    // Only entries with this set can show a mark; the math entry never does.
    bool markable;
};

// The glyph entries in display order, after the size row.
const Entry kEntries[] = {
    { "subscript", "subscript", "x₂", "下标", true },
    { "superscript", "superscript", "x²", "上标", true },
    { "math", "", "∑", "公式", false },
    { "bold", "bold", "B", "加粗", true },
    { "italic", "italic", "I", "斜体", true },
    { "underline", "underline", "U", "下划线", true },
    { "strikethrough", "strikethrough", "S", "删除线", true },
    { "bulletedList", "bulletedList", "•≡", "项目符号", true },
    { "numberedList", "numberedList", "1≡", "编号", true },
    { "alignment", "left", "⇤", "左对齐", true },
    { "alignment", "center", "↔", "居中", true },
    { "alignment", "right", "⇥", "右对齐", true },
    { "alignment", "justify", "☰", "两端对齐", true },
};

// %1 is the glyph colour: dark green when marked, plain text otherwise.
const char* kEntryStyle = "QToolButton { background: " LOOK_SURFACE
                          "; color: %1; border: none; border-radius: 6px;"
                          " font-size: 16px; font-weight: 600; }"
                          "QToolButton:hover { background: " LOOK_ROW_TINT
                          "; } QToolButton:pressed { background: " CREAT_TOOLS_STYLES_PRESSED_FILL "; }";

}

LxCreatToolsStylesWidget::LxCreatToolsStylesWidget(
    const QVariantMap& styleMap, std::function<void(const QVariantMap&)> styleCallback, QWidget* parent)
    : QWidget(parent)
    , m_styleMap(styleMap)
    , m_styleCallback(std::move(styleCallback))
{
    setObjectName("LxCreatToolsStylesWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxCreatToolsStylesWidget { background: " LOOK_SURFACE "; }");
    // The page's size as "18px" becomes the shown size; anything else leaves 12.
    const QVariant reported = styleMap.value("fontSize");
    if (reported.typeId() == QMetaType::QString) {
        bool ok = false;
        // For example, "18px" gives 18, while a non-number, zero or a negative value fails the
        // check and leaves the size alone.
        const double size = reported.toString().remove(QStringLiteral("px")).trimmed().toDouble(&ok);
        if (ok && size > 0)
            m_fontSize = size;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(6);
    auto* title = new QLabel(changeLangeString("样式"), this);
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; font-weight: 600;");
    column->addWidget(title);

    auto makeEntry = [this](const QString& style, const QString& value, const QString& text, const QString& tip) {
        auto* entry = new QToolButton(this);
        entry->setObjectName(QStringLiteral("style_%1_%2").arg(style, value));
        entry->setText(text);
        entry->setToolTip(tip);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumSize(34, 32);
        m_entries.insert(key(style, value), entry);
        connect(entry, &QToolButton::clicked, this, [this, style, value] {
            // A size entry's value such as "20px" also becomes the shown size, 20; other entries
            // only send. No click redraws the marks.
            if (style == QLatin1String("fontSize"))
                m_fontSize = QString(value).remove(QStringLiteral("px")).toDouble();
            send(style, value);
            showSize();
        });
        return entry;
    };

    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(8);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName("styleSizeLabel");
    m_sizeLabel->setStyleSheet("color: " LOOK_GREEN_DARK "; font-size: 14px; font-weight: 600;");
    sizes->addWidget(m_sizeLabel);
    sizes->addWidget(makeEntry("fontSize", "14px", changeLangeString("小"), {}));
    sizes->addWidget(makeEntry("fontSize", "16px", changeLangeString("中"), {}));
    sizes->addWidget(makeEntry("fontSize", "20px", changeLangeString("大"), {}));
    sizes->addStretch(1);
    sizes->addWidget(makeEntry("undo", "undo", QStringLiteral("↶"), {}));
    sizes->addWidget(makeEntry("redo", "redo", QStringLiteral("↷"), {}));
    column->addLayout(sizes);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName("styleSizeSlider");
    m_slider->setRange(0, 100);
    // The slider spans 0 to 100 and starts at the whole part of the size, so 18.5 starts at 18.
    m_slider->setValue(int(m_fontSize));
    // The theme's green, as the card style panel's size slider, not the platform's blue.
    m_slider->setStyleSheet("QSlider { background: " LOOK_ROW_TINT "; border-radius: 6px; min-height: 24px; }"
                            "QSlider::groove:horizontal { height: 4px; margin: 0 10px; background: "
                            LOOK_DIVIDER ";"
                            " border-radius: 2px; }"
                            "QSlider::sub-page:horizontal { background: " LOOK_GREEN_DARK
                            "; border-radius: 2px; }"
                            "QSlider::add-page:horizontal { background: " LOOK_DIVIDER
                            "; border-radius: 2px; }"
                            "QSlider::handle:horizontal { background: white; border: 1px solid "
                            LOOK_FRAME_DARK ";"
                            " width: 18px; margin: -7px 0; border-radius: 9px; }"
                            "QSlider::handle:horizontal:hover { border-color: " LOOK_GREEN_DARK "; }");
    connect(m_slider, &QSlider::sliderMoved, this, [this](int position) {
        // Dragging only updates the label; positions below 8 show as 8, so position 3 gives 8.
        m_fontSize = std::max(8.0, double(position));
        showSize();
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        m_fontSize = std::max(8.0, double(m_slider->value()));
        showSize();
        // Only the release sends, in whole pixels: a release at 3 sends "8px", and one at 24 sends
        // "24px".
        send(QStringLiteral("fontSize"), QStringLiteral("%1px").arg(int(m_fontSize)));
    });
    column->addWidget(m_slider);

    auto* glyphs = new QGridLayout;
    glyphs->setSpacing(6);
    int i = 0;
    for (const Entry& e : kEntries) {
        QToolButton* entry = makeEntry(QLatin1String(e.style), QString::fromUtf8(e.value), QString::fromUtf8(e.glyph),
            changeLangeString(e.name));
        entry->setProperty("markable", e.markable);
        // Seven entries per row: the eighth entry, bulletedList at i = 7, starts row 1 at column
        // 0.
        glyphs->addWidget(entry, i / 7, i % 7);
        ++i;
    }
    column->addLayout(glyphs);
    showSize();
    refreshMarks();
}

void LxCreatToolsStylesWidget::setStyleMap(const QVariantMap& styleMap)
{
    // Replacing the map is the only way marks change after construction.
    m_styleMap = styleMap;
    refreshMarks();
}

QToolButton* LxCreatToolsStylesWidget::entry(const QString& style, const QString& value) const
{
    // When no exact key exists, the lookup falls back to the entry whose value equals its style,
    // so entry("bold", "") finds "bold|bold".
    if (auto* found = m_entries.value(key(style, value)))
        return found;
    return m_entries.value(key(style, style));
}

bool LxCreatToolsStylesWidget::isMarked(const QString& style, const QString& value) const
{
    const QVariant state = m_styleMap.value(style);
    // Size and alignment compare the reported string: {"alignment": "center"} marks only the
    // center entry, and a size of "18px" marks none of the 14, 16 or 20 entries. Other styles need
    // a bool true.
    if (style == QLatin1String("fontSize") || style == QLatin1String("alignment"))
        return state.typeId() == QMetaType::QString && state.toString() == value;
    return state.typeId() == QMetaType::Bool && state.toBool();
}

void LxCreatToolsStylesWidget::send(const QString& style, const QString& value)
{
    if (m_styleCallback)
        m_styleCallback({ { "style", style }, { "value", value } });
}

void LxCreatToolsStylesWidget::showSize()
{
    // The size is truncated for display, so 15.5 shows as 15.
    m_sizeLabel->setText(changeLangeString("字号 ") + QString::number(int(m_fontSize)));
}

void LxCreatToolsStylesWidget::refreshMarks()
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const QString style = it.key().section(u'|', 0, 0);
        const QString value = it.key().section(u'|', 1);
        // Size entries are always markable; undo and redo have no markable property, which reads
        // as false, so they are never marked.
        const bool markable = style == QLatin1String("fontSize") || it.value()->property("markable").toBool();
        const bool marked = markable && isMarked(style, value);
        it.value()->setProperty("marked", marked);
        it.value()->setStyleSheet(QString::fromLatin1(kEntryStyle).arg(QLatin1String(marked ? LOOK_GREEN_DARK : LOOK_TEXT)));
    }
}
