#pragma once

#include "service/DecksModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;

// The home tab. Until the full home screen comes it lists the top-level decks with today's
// counts and opens the study screen of a deck that has cards due; it reloads on "refreshDecks".
// Above the list stays what the user must know about the collection (damaged deck records).
class Sarvi_HomeWidget : public QWidget {
    Q_OBJECT
public:
    explicit Sarvi_HomeWidget(QWidget* parent = nullptr);

    void loadDecks();
    const QList<DecksModel>& decks() const { return m_decks; }
    // The lasting notice above the list; empty when there is nothing to tell.
    QString notice() const;
    void openDeck(int index);

private:
    QList<DecksModel> m_decks;
    QListWidget* m_list;
    QLabel* m_notice;
    QPointer<QWidget> m_studyPage;
};
