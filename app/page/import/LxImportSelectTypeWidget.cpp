/*
 * Shows the list of import kinds as tappable rows. Tapping a row closes the OverlayRoute the page
 * sits in, if any, and then passes the row's index to the callback. The index is a fixed code for
 * the kind, not the row's position: the PDF row, fifth in the list, sends 2.
 */
#include "page/import/LxImportSelectTypeWidget.h"

#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "component/ReadableColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

// Colours only this file uses.
#define IMPORT_SELECT_TYPE_HOVER_FILL "#E8ECFA"
#define IMPORT_SELECT_TYPE_PRESSED_FILL "#DCE2F6"

namespace {

// One row: an icon name, the shown title and the code passed to the callback.
struct Entry
{
    const char* icon;
    QString title;
    int index; // what the opener is told; not the row's place
};

// The row order differs from the code order: 0, 1, 3, 4, 2, 5, 6.
QList<Entry> entries()
{
    return {
        { "file-text", changeLangeString("文本批量制卡"), 0 },
        { "package", QStringLiteral("Anki.apkg ") + changeLangeString("(Anki导入)"), 1 },
        { "file-type-doc", QStringLiteral("Word ") + changeLangeString("(点点制卡)"), 3 },
        { "table", changeLangeString("Excel制卡"), 4 },
        { "file-type-pdf", QStringLiteral("PDF制卡"), 2 },
        { "photo", changeLangeString("图片/视频批量制卡"), 5 },
        { "sparkles", changeLangeString("全自动制卡"), 6 },
    };
}

} // namespace

LxImportSelectTypeWidget::LxImportSelectTypeWidget(std::function<void(int index)> callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxImportSelectTypeWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxImportSelectTypeWidget { background: white; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(changeLangeString("导入文件"));
    title->setObjectName("importChooserTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(55);
    title->setStyleSheet("font-size: 18px; font-weight: 600; color: " LOOK_TEXT ";");
    column->addWidget(title);
    // The left chevron is mirrored horizontally so the arrow points right.
    const QPixmap arrow =
        AppIcons::icon("chevron-left", QColor(LOOK_TEXT_TERTIARY)).pixmap(16, 16).transformed(QTransform().scale(-1, 1));
    for (const Entry& entry : entries()) {
        auto* row = new QPushButton;
        // Object names follow the code, not the position, so the Word row is "importEntry3".
        row->setObjectName(QStringLiteral("importEntry%1").arg(entry.index));
        row->setFixedHeight(54);
        row->setCursor(Qt::PointingHandCursor);
        row->setAccessibleName(entry.title);
        row->setStyleSheet("QPushButton { background: " LOOK_ROW_TINT "; border: none; border-radius: 8px; }"
                           "QPushButton:hover { background: " IMPORT_SELECT_TYPE_HOVER_FILL
                           "; } QPushButton:pressed { background: " IMPORT_SELECT_TYPE_PRESSED_FILL "; }");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 16, 0);
        line->setSpacing(8);
        auto* icon = new QLabel;
        icon->setPixmap(AppIcons::icon(entry.icon, QColor(LOOK_TEXT)).pixmap(24, 24));
        auto* text = new QLabel(entry.title);
        text->setObjectName("importEntryTitle");
        text->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px; background: transparent;");
        auto* more = new QLabel;
        more->setPixmap(arrow);
        // The labels let clicks pass to the row, and their transparent background lets the row's
        // hover and pressed fills show through.
        for (QLabel* label : { icon, text, more }) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setStyleSheet(label->styleSheet() + " background: transparent;");
        }
        line->addWidget(icon);
        line->addWidget(text, 1);
        line->addWidget(more);
        // The code is copied into the lambda because entries() is a temporary that lives only as
        // long as the loop.
        const int index = entry.index;
        connect(row, &QPushButton::clicked, this, [this, index] { choose(index); });
        column->addWidget(row);
    }
    column->addStretch(1);
}

void LxImportSelectTypeWidget::choose(int index)
{
    // The callback is copied first so it can still be called even if closing the route destroys
    // this page along with m_callback.
    auto callback = m_callback;
    // Outside a route only the callback runs.
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
    if (callback)
        callback(index);
}
