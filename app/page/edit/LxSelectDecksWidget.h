#pragma once

#include "service/decks/DeckPickerTree.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class OverlayRoute;

// The deck picker: the collection's decks as an expandable tree in natural order; a tap on a
// deck closes the page and hands the deck to the opener. A sub-deck can be created from here.
class LxSelectDecksWidget : public QWidget
{
    Q_OBJECT
public:
    LxSelectDecksWidget(QVariantList decks, qint64 currentDeckId, std::optional<QVariantMap> parentDeck,
        std::function<void(const QVariantMap&)> onDeckSelected, QWidget* parent = nullptr);

    const DeckPickerTree& tree() const { return m_tree; }
    // Opens the create dialog; its route, for tests.
    OverlayRoute* creatSubDecks();
    void expandOrCollapse(const QString& name);

private:
    void deckWidgetList();
    void reload();
    void select(const QVariantMap& deck);

    DeckPickerTree m_tree;
    qint64 m_currentDeckId = 0;
    std::optional<QVariantMap> m_parentDeck;
    std::function<void(const QVariantMap&)> m_onDeckSelected;
    bool m_noParent = false;
    bool m_closing = false;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};
