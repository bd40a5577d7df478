#pragma once

#include "service/DecksModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QListWidget;

// The home tab. Until the full home screen comes it lists the top-level decks with today's
// counts and opens the study screen of a deck that has cards due; it reloads on "refreshDecks".
class Sarvi_HomeWidget : public QWidget {
    Q_OBJECT
public:
    explicit Sarvi_HomeWidget(QWidget* parent = nullptr);

    void loadDecks();
    const QList<DecksModel>& decks() const { return m_decks; }
    void openDeck(int index);

private:
    QList<DecksModel> m_decks;
    QListWidget* m_list;
    QPointer<QWidget> m_studyPage;
};
