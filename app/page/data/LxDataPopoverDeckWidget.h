#pragma once

#include <QMenu>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// The deck chooser of the statistics page: "所有记忆库" and then each top-level deck; the current
// choice carries a check. Choosing a row calls back with the deck's map (empty for all decks).
class LxDataPopoverDeckWidget : public QMenu
{
    Q_OBJECT
public:
    LxDataPopoverDeckWidget(const QVariantList& topDecks, std::function<void(const QVariantMap&)> onSelect,
        QWidget* parent = nullptr);

private:
    void decksWidgets(const QVariantList& topDecks);

    std::function<void(const QVariantMap&)> m_onSelect;
};
