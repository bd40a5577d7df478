#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// One row of the directory's sub-deck tree: guides for the deck's depth, the arrow that
// expands or collapses it, its own name and the number of cards in it and all its sub-decks.
// Taps go to the tab through the callbacks.
class LxDeckDetailDckTitleWidget : public QWidget {
    Q_OBJECT
public:
    LxDeckDetailDckTitleWidget(int level, bool isExpanded, const QStringList& nameParts, const QVariantMap& deckMap,
        qint64 totalCount, std::function<void()> expandCallBack, std::function<void()> countTapCallBack,
        std::function<void()> nameTapCallBack, QWidget* parent = nullptr);

    const QVariantMap& deckMap() const { return m_deckMap; }
    QString countText() const;
    bool isExpanded() const { return m_expanded; }
    // Turns the arrow; the tab keeps its rows while the tree stays the same.
    void setExpanded(bool expanded);

private:
    QVariantMap m_deckMap;
    qint64 m_totalCount;
    bool m_expanded = false;
    QPushButton* m_arrow = nullptr;
};
