#pragma once

#include "service/decks/DecksModel.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// One top-level deck in the home list: cover, label dot, name, today's counts and the
// learned share; the user's own decks of an approved creator offer publishing.
class LxHomeDeckCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxHomeDeckCellWidget(const DecksModel& deckModel, QWidget* parent = nullptr);

    const DecksModel& deckModel() const { return m_model; }
    QString cover() const { return m_cover; }
    int colorIndex() const { return m_colorIndex; }
    // The texts as shown (name unelided).
    QString nameText() const;
    QString countsText() const;
    QString progressText() const;
    bool showsPublish() const;
    bool showsLabel() const;

    // The deck's entry of the cover store, read again.
    void getSetMap();

private:
    DecksModel m_model;
    QString m_cover;
    int m_colorIndex = 0;
    QLabel* m_picture;
    QWidget* m_dot;
    QLabel* m_name;
    QPushButton* m_publish;
    QLabel* m_counts;
    QProgressBar* m_bar;
    QLabel* m_progress;
};
