/*
 * Builds the deck chooser's rows when it is made: one row for all decks, then one row per entry of
 * topDecks in the order given. The check is decided against the screen state's chosen deck map as
 * it stands at construction. The stored callback receives the chosen row's deck map.
 */
#include "page/data/LxDataPopoverDeckWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

namespace {
const char* kRowStyle = "QMenu { background: white; border: 1px solid " LOOK_DIVIDER
                        "; border-radius: 8px; padding: 4px 0; }"
                        "QMenu::item { min-height: 44px; padding: 0 36px 0 16px; color: " LOOK_TEXT ";"
                        " border-bottom: 1px solid " LOOK_MENU_DIVIDER "; font-size: 15px; }"
                        "QMenu::item:selected { background: " LOOK_ROW_SELECTED "; }"
                        "QMenu::icon { position: absolute; right: 12px; }";
}

LxDataPopoverDeckWidget::LxDataPopoverDeckWidget(
    const QVariantList& topDecks, std::function<void(const QVariantMap&)> onSelect, QWidget* parent)
    : QMenu(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName("LxDataPopoverDeckWidget");
    setStyleSheet(kRowStyle);
    decksWidgets(topDecks);
}

void LxDataPopoverDeckWidget::decksWidgets(const QVariantList& topDecks)
{
    const QVariantMap& chosenDeck = app().screenState().selectShowDataDeckMap;
    // The current deck is matched by name, so two top decks with the same name would both carry
    // the check.
    const QString chosen = chosenDeck.value("name").toString();
    const auto addRow = [this](const QString& text, const QVariantMap& deck, bool current) {
        QAction* row = addAction(text);
        if (current)
            row->setIcon(AppIcons::icon("check", QColor(LOOK_GREEN_DARK)));
        // Each row captures its own deck map by value. The menu is closed before the callback
        // runs.
        connect(row, &QAction::triggered, this, [this, deck] {
            close();
            if (m_onSelect)
                m_onSelect(deck);
        });
    };
    // An empty chosen map means all decks, and an empty map is what this row hands back.
    addRow(changeLangeString("所有记忆库"), {}, chosenDeck.isEmpty());
    for (const QVariant& value : topDecks) {
        const QVariantMap deck = value.toMap();
        const QString name = deck.value("name").toString();
        addRow(name, deck, !chosenDeck.isEmpty() && name == chosen);
    }
}
