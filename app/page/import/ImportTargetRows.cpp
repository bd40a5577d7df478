/*
 * Builds the deck row and the note-type row, both made by targetRow. The note type starts as the
 * first object in the collection's "models" JSON, and the deck starts unset. Each row pushes a
 * picker page through the app router. The picker's callback goes through a QPointer, so a choice
 * made after this widget is gone is dropped. setDeck and setModel store the chosen record and
 * redraw its row, and setModel also emits modelChanged. The static deckRecords and pageBar serve
 * the other importer pages too.
 */
#include "page/import/ImportTargetRows.h"

#include "App.h"
#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/PageBar.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// The collection's first note type; a collection row that cannot be read is said, and no type
// is taken.
QVariantMap firstModel()
{
    // Without an open collection no type is taken, and the row shows its placeholder.
    if (!app().hasDb())
        return {};
    const auto read = ColSnapshot::read(app().db());
    // A failed read is shown as a toast, but any snapshot that came with it is still used below.
    if (!read.ok())
        app().toast(read.shownMessage());
    const auto& snapshot = read.data;
    if (!snapshot)
        return {};
    // The note types are walked in the JSON's stored order and entries that are not objects are
    // skipped, so the first object wins. With none, the map stays empty.
    if (auto models = OrderedJson::parseObject(snapshot->row.value("models").toString()))
        for (auto it = models->begin(); it != models->end(); ++it)
            if (it.value().is_object())
                return OrderedJson::toVariant(it.value()).toMap();
    return {};
}

// The title label is always made. The detail label is made only when a pointer is passed, and such
// a row gets a 60 px minimum height instead of 45.
QPushButton* targetRow(const QString& name, QLabel*& title, QLabel** detail)
{
    auto* row = new QPushButton;
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(detail ? 60 : 45);
    // The object-name selector keeps this background and its hover and pressed colours on the row
    // itself rather than on its child labels.
    row->setStyleSheet(QStringLiteral("#%1 { background: white; border: none; border-radius: 8px; text-align: left; }"
                                      "#%1:hover { background: " LOOK_ROW_HOVER
                                      "; } #%1:pressed { background: " LOOK_ROW_PRESSED "; }")
                           .arg(name));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 12, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title = new QLabel;
    title->setObjectName(name + QStringLiteral("Title"));
    title->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
    // The labels let mouse events through, so a click anywhere on the row reaches the button.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    if (detail) {
        *detail = new QLabel;
        (*detail)->setObjectName(name + QStringLiteral("Fields"));
        (*detail)->setWordWrap(true);
        (*detail)->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 12px; background: transparent;");
        (*detail)->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(*detail);
    }
    line->addLayout(texts, 1);
    auto* arrow = new QLabel;
    // The left chevron is mirrored horizontally so that it points right.
    arrow->setPixmap(
        AppIcons::icon("chevron-left", QColor(LOOK_INK_UNSELECTED)).pixmap(16, 16).transformed(QTransform().scale(-1, 1)));
    arrow->setStyleSheet("background: transparent;");
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(arrow);
    return row;
}

} // namespace

ImportTargetRows::ImportTargetRows(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The deck row has no detail line, while the model row lists the type's fields under its name.
    m_deckRow = targetRow(QStringLiteral("importDeckRow"), m_deckName, nullptr);
    m_modelRow = targetRow(QStringLiteral("importModelRow"), m_modelName, &m_fieldList);
    column->addWidget(m_deckRow);
    column->addWidget(m_modelRow);
    connect(m_deckRow, &QPushButton::clicked, this, &ImportTargetRows::openDeckPicker);
    connect(m_modelRow, &QPushButton::clicked, this, &ImportTargetRows::openModelPicker);
    // The initial type is read here. showDeck then shows the placeholder, because m_deck is still
    // unset.
    m_model = firstModel();
    showDeck();
    showModel();
}

// This is 0 when no type is chosen or the record has no id.
qint64 ImportTargetRows::modelId() const { return m_model.value("id").toLongLong(); }

QStringList ImportTargetRows::fieldNames() const
{
    QStringList names;
    // Names follow the order of "flds", and a field without "name" gives an empty string.
    for (const QVariant& field : m_model.value("flds").toList())
        names.append(field.toMap().value("name").toString());
    return names;
}

void ImportTargetRows::setDeck(const QVariantMap& deck)
{
    m_deck = deck;
    showDeck();
}

void ImportTargetRows::setModel(const QVariantMap& model)
{
    m_model = model;
    showModel();
    // modelChanged is emitted even when the same type is chosen again.
    emit modelChanged();
}

std::optional<QVariantList> ImportTargetRows::deckRecords()
{
    QVariantList decks;
    // With no collection this returns an empty list, not nullopt. Only a failed read returns
    // nullopt.
    if (!app().hasDb())
        return decks;
    const auto read = ColSnapshot::read(app().db());
    if (!read.ok()) {
        app().toast(read.shownMessage());
        // nullopt tells callers the read failed, as opposed to a collection that has no decks, and
        // the toast has already told the user.
        return std::nullopt;
    }
    const auto& snapshot = read.data;
    if (snapshot && snapshot->decks)
        for (auto it = snapshot->decks->begin(); it != snapshot->decks->end(); ++it)
            if (it.value().is_object())
                decks.append(OrderedJson::toVariant(it.value()));
    return decks;
}

void ImportTargetRows::openDeckPicker()
{
    const std::optional<QVariantList> read = deckRecords();
    // A failed read opens no picker.
    if (!read)
        return;
    const QVariantList& decks = *read;
    // The first deck is taken before the picker opens, so the picker gets a real id to mark. The
    // id stays 0 only when the collection has no decks.
    if (!m_deck && !decks.isEmpty())
        setDeck(decks.first().toMap());
    // The guard matters because the picker may call back after this widget has been deleted.
    QPointer<ImportTargetRows> self(this);
    app().routerPush(this,
        new LxSelectDecksWidget(decks, m_deck ? m_deck->value("id").toLongLong() : 0, std::nullopt,
            [self](const QVariantMap& deck) {
                if (self)
                    self->setDeck(deck);
            }));
}

void ImportTargetRows::openModelPicker()
{
    // If the initial read found no type, it is tried again here before the picker opens with
    // modelId().
    if (m_model.isEmpty())
        if (const QVariantMap first = firstModel(); !first.isEmpty())
            setModel(first);
    QPointer<ImportTargetRows> self(this);
    app().routerPush(this, new LxSelectModelWidget(modelId(), [self](const QVariantMap& model) {
        if (self)
            self->setModel(model);
    }));
}

void ImportTargetRows::showDeck()
{
    if (!m_deck) {
        m_deckName->setText(changeLangeString("选择一个记忆库"));
        return;
    }
    // Only the last part of a "::" path is shown: "Lang::French" becomes "French".
    m_deckName->setText(m_deck->value("name").toString().split(QStringLiteral("::")).last());
}

void ImportTargetRows::showModel()
{
    const QString name = m_model.value("name").toString();
    // The placeholder stands in both when no type is chosen and when the type has no name.
    m_modelName->setText(m_model.isEmpty() || name.isEmpty() ? changeLangeString("选择一个模板") : name);
    // The field line is always set. With no type it holds only the prefix and the colon.
    m_fieldList->setText(changeLangeString("字段有") + QStringLiteral("：") + fieldNames().join(QLatin1Char(',')));
}

QWidget* ImportTargetRows::pageBar(QWidget* page, const QString& title, QPushButton*& start)
{
    auto* bar = new QWidget;
    bar->setFixedHeight(52);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(8, 4, 12, 4);
    line->addWidget(PageBar::backButton(page, QStringLiteral("pageBack"), changeLangeString("返回")));
    auto* heading = new QLabel(title);
    heading->setObjectName("pageTitle");
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet("font-size: 20px; font-weight: 600; color: " LOOK_TEXT ";");
    line->addWidget(heading, 1);
    // The start button is handed back through the reference, so the calling page connects its own
    // action and can relabel it.
    start = new QPushButton(changeLangeString("开始制卡"));
    start->setObjectName("startImport");
    start->setCursor(Qt::PointingHandCursor);
    start->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_GREEN_DARK
                         "; font-size: 14px;"
                         " font-weight: 600;"
                         " padding: 6px 8px; border-radius: 6px; }"
                         "QPushButton:hover { background: " LOOK_PAGE_HOVER
                         "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }");
    line->addWidget(start);
    return bar;
}
