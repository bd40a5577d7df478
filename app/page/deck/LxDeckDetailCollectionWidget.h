#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGridLayout;
class QLabel;

// The favourites tab of the deck page: the cards of the deck and its sub-decks whose note is
// marked as a favourite; a tap opens the pager over them. The deck page reads the list again
// after a change of the collection's cards while the tab is shown.
class LxDeckDetailCollectionWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDeckDetailCollectionWidget(const QVariantMap& deckMap, QWidget* parent = nullptr);
    void loadData();
    const QList<QVariantMap>& collectList() const { return m_cards; }
    QString countText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariantMap m_deckMap;
    QList<QVariantMap> m_cards;
    // The favourites could not be read: the count says so, never a zero.
    bool m_readFailed = false;
    QLabel* m_count;
    QLabel* m_empty = nullptr;
    QWidget* m_gridBox;
    QGridLayout* m_grid;
};
