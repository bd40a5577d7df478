#pragma once

#include "service/decks/DecksModel.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The remarks tab of the deck page: the remarks written on cards of the deck and its sub-decks,
// each with its date and the sort field of its note; a tap opens the remarked card.
class LxDeckDetailNoteWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailNoteWidget(const DecksModel& deckModel, QWidget* parent = nullptr);
    void setDeckModel(const DecksModel& deckModel) { m_deckModel = deckModel; }
    void loadData();
    const QList<QVariantMap>& remarkList() const { return m_remarks; }
    QString countText() const;

private:
    DecksModel m_deckModel;
    QList<QVariantMap> m_remarks;
    // The remarks could not be read: the count says so, never a zero.
    bool m_readFailed = false;
    QLabel* m_count;
    QVBoxLayout* m_rows;
};

// One remark: its text, its date and its note's sort field.
class LxDeckDetailNoteCellWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailNoteCellWidget(const QVariantMap& remarkMap, QWidget* parent = nullptr);
    QString sortFieldText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QVariantMap m_remark;
    QLabel* m_sortField;
};
