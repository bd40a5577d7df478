#pragma once

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

// The deck picker page "选择记忆库": the given deck records as a tree of their "::" names. A
// tap ticks the deck, closes the picker and then hands the deck record to the callback.
class LxSelectDecksWidget : public QWidget
{
    Q_OBJECT
public:
    LxSelectDecksWidget(QVariantList decks, qint64 selectedId, std::optional<QVariantMap> currentDeck,
        std::function<void(QVariantMap)> callback, QWidget* parent = nullptr);

    void choose(int index);

private:
    QVariantList m_decks; // in deck-name order
    qint64 m_selectedId;
    std::function<void(QVariantMap)> m_callback;
};
