#pragma once

#include "component/PlaceholderPage.h"
#include "service/DecksModel.h"

#include <QPointer>

class QLabel;

// The deck page of one deck: for now its name, today's counts, the button that starts the
// study of today's cards and the way to the deck's options.
class LxDeckDetailWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxDeckDetailWidget(qint64 deckId, QWidget* parent = nullptr);

    qint64 deckId() const { return m_deckId; }
    const DecksModel& deckModel() const { return m_model; }
    // Reads the deck's counts again.
    void refreshDeck();
    // Opens the study page of today's cards, or says why there is nothing to study.
    void startStudy();
    // Opens the deck's options.
    void openOptions();

private:
    qint64 m_deckId;
    DecksModel m_model;
    QLabel* m_counts;
    QPointer<QWidget> m_studyPage;
};
