/*
 * Shows the collection's decks as a tree the user can expand and collapse, and hands the tapped
 * deck to the opener's callback. `m_tree` holds the deck records and which names are expanded.
 * `deckWidgetList` rebuilds every row from the tree whenever the tree changes. The create dialog
 * writes a deck through `DeckEditor`, then `reload` reads the decks again from the database and
 * rebuilds. `m_closing` is set before any pop, so that queued expand calls and second taps do
 * nothing after the page has started to close.
 */
#include "page/edit/LxSelectDecksWidget.h"

#include "App.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/resource/LxResourceDeckMenuWidget.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

LxSelectDecksWidget::LxSelectDecksWidget(QVariantList decks, qint64 currentDeckId,
    std::optional<QVariantMap> parentDeck, std::function<void(const QVariantMap&)> onDeckSelected, QWidget* parent)
    : QWidget(parent)
    , m_tree(std::move(decks))
    , m_currentDeckId(currentDeckId)
    , m_parentDeck(std::move(parentDeck))
    , m_onDeckSelected(std::move(onDeckSelected))
{
    setObjectName("LxSelectDecksWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSelectDecksWidget, #deckRows { background: " LOOK_PICKER_PAGE "; }"
                  "QPushButton#pickerBack, QPushButton#pickerCreate { border: none; background: transparent; }"
                  "QLabel#pickerTitle { font-size: 17px; font-weight: 600; color: " LOOK_TEXT "; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* top = new QHBoxLayout(bar);
    top->setContentsMargins(8, 4, 8, 4);
    auto* back = new QPushButton(AppIcons::icon("chevron-left"), QString(), bar);
    back->setObjectName("pickerBack");
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(40, 40);
    // `m_closing` is set before the pop so that a toggle already queued by a row does not rebuild
    // a closing page.
    connect(back, &QPushButton::clicked, this, [this] {
        m_closing = true;
        App::routerPop(this);
    });
    top->addWidget(back);
    auto* title = new QLabel(changeLangeString("选择记忆库"), bar);
    title->setObjectName("pickerTitle");
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(title, 1);
    auto* create = new QPushButton(AppIcons::icon("folder-plus"), QString(), bar);
    create->setObjectName("pickerCreate");
    create->setIconSize(QSize(24, 24));
    create->setFixedSize(40, 40);
    create->setToolTip(changeLangeString("创建子记忆库"));
    // The returned route is not needed here; only tests read it.
    connect(create, &QPushButton::clicked, this, [this] { creatSubDecks(); });
    top->addWidget(create);
    column->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    m_rows = new QWidget(scroll);
    m_rows->setObjectName("deckRows");
    m_rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(m_rows);
    column->addWidget(scroll, 1);
    deckWidgetList();
}

void LxSelectDecksWidget::deckWidgetList()
{
    // Deleted later rather than at once, because the row whose tap started this rebuild may still
    // be inside its click handler.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const QString& name : m_tree.shownNames()) {
        // Several deck records can share one name; each of them gets its own row under that name.
        for (const QVariant& record : m_tree.recordsNamed(name)) {
            const QVariantMap deck = record.toMap();
            auto* row = new LxResourceDeckMenuWidget(m_tree.isExpanded(name), DeckPickerTree::level(name),
                [this, name] {
                    // The row is rebuilt by its own tap: change the tree after the click returns.
                    QTimer::singleShot(0, this, [this, name] { expandOrCollapse(name); });
                },
                name, 0, true, m_rows);
            row->setProperty("deckName", name);
            // The deck map is captured by value, so the callback receives the record as it was
            // when the rows were built.
            connect(row, &LxResourceDeckMenuWidget::rowTapped, this, [this, deck] { select(deck); });
            m_rowsLayout->addWidget(row);
        }
    }
    // The stretch keeps the rows at the top when they do not fill the scroll area.
    m_rowsLayout->addStretch(1);
}

void LxSelectDecksWidget::expandOrCollapse(const QString& name)
{
    // Reached from a zero-delay timer, which can fire after the page has begun closing.
    if (m_closing)
        return;
    m_tree.toggle(name);
    deckWidgetList();
}

void LxSelectDecksWidget::select(const QVariantMap& deck)
{
    if (m_closing)
        return;
    // Set before the pop, so that a second tap on a row before the page is gone is ignored.
    m_closing = true;
    // Copied to a local before `routerPop`, so the call reads no member after the page has been
    // popped.
    auto onDeckSelected = m_onDeckSelected;
    App::routerPop(this);
    if (onDeckSelected)
        onDeckSelected(deck);
}

OverlayRoute* LxSelectDecksWidget::creatSubDecks()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(changeLangeString("上级记忆库") + QStringLiteral("："), content);
    label->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    line->addWidget(label);
    auto* parentName = new QLabel(content);
    parentName->setObjectName("subDeckParent");
    parentName->setWordWrap(true);
    parentName->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px; font-weight: 600;");
    line->addWidget(parentName, 1);
    auto* clear = new QPushButton(AppIcons::icon("x", QColor(LOOK_TEXT_DISABLED)), QString(), content);
    clear->setObjectName("subDeckClearParent");
    clear->setFlat(true);
    clear->setFixedSize(24, 24);
    line->addWidget(clear);
    column->addLayout(line);
    auto* field = new QLineEdit(content);
    field->setObjectName("subDeckName");
    field->setPlaceholderText(changeLangeString("请输入名称"));
    field->setStyleSheet("QLineEdit { border: 1px solid " LOOK_INK_UNSELECTED
                         "; border-radius: 6px; padding: 6px; font-size: 14px; }");
    column->addWidget(field);

    // There is a parent only when the opener passed one and the user has not cleared it. The name
    // is elided on the right to 440 pixels.
    auto showParent = [this, parentName, clear] {
        const bool hasParent = m_parentDeck && !m_noParent;
        const QString name = hasParent ? m_parentDeck->value("name").toString() : QStringLiteral("无");
        parentName->setText(parentName->fontMetrics().elidedText(name, Qt::ElideRight, 2 * 220));
        clear->setVisible(hasParent);
    };
    showParent();
    connect(clear, &QPushButton::clicked, content, [this, showParent] {
        // `m_noParent` is a member and is never reset, so once the user clears the parent, later
        // dialogs from this page also start with no parent.
        m_noParent = true;
        showParent();
    });

    // Both are guarded, because the confirm action can run after the page or the field has been
    // destroyed.
    QPointer<LxSelectDecksWidget> self(this);
    QPointer<QLineEdit> nameField(field);
    App::ConfirmOptions options;
    options.ctxHeight = 150;
    OverlayRoute* route = app().confirm(this,
        [self, nameField] {
            if (!self || !nameField)
                return;
            // An empty parent name is passed when no parent applies.
            const QString parent = self->m_noParent || !self->m_parentDeck
                ? QString()
                : self->m_parentDeck->value("name").toString();
            // A refused name (empty, or taken) creates nothing; the list reloads without a message.
            if (app().hasDb())
                DeckEditor::createDecks(app().db(), nameField->text(), parent);
            // The list is reloaded even if nothing was created, so it always matches the database
            // after the dialog.
            self->reload();
        },
        content, changeLangeString("创建子记忆库"), options);
    field->setFocus();
    return route;
}

void LxSelectDecksWidget::reload()
{
    QVariantList decks;
    if (app().hasDb()) {
        // When the read fails, a toast is shown and whatever snapshot came back is still used;
        // with no snapshot the tree is reset to no decks at all.
        const ResultOf<std::shared_ptr<const ColSnapshot>> read = ColSnapshot::read(app().db());
        if (!read.ok())
            app().toast(read.shownMessage());
        const std::shared_ptr<const ColSnapshot>& snapshot = read.data;
        if (snapshot && snapshot->decks)
            for (auto it = snapshot->decks->begin(); it != snapshot->decks->end(); ++it)
                if (it.value().is_object())
                    decks.append(OrderedJson::toVariant(it.value()));
    }
    // The tree is reset to the new records before the rows are rebuilt from it.
    m_tree.reset(decks);
    deckWidgetList();
}
