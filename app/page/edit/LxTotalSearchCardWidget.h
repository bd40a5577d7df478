#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class CollectionFollower;
class FlowLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The card search sheet of the editor's card links: every card at first, the cards of the notes
// containing the submitted keyword after a search. Cards come a page at a time as the list is
// scrolled, so large collections open at once. A tapped card goes to `onCardPicked` and the
// sheet closes; "取消" closes it without a card. A change of the collection reads the shown
// search again as far as it was scrolled, keeping the scroll position.
class LxTotalSearchCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTotalSearchCardWidget(std::function<void(const QVariantMap& card)> onCardPicked, QWidget* parent = nullptr);

    void searchCardsList();
    void searchWithKeyWord(const QString& keyword);
    // Appends the next page of the current search, if there is one.
    void loadMore();
    void pickCard(int index);
    // Reads the current search again, as many rows as are shown now.
    void reloadShown();

    const QList<QVariantMap>& cards() const { return m_cards; }
    bool hasMore() const { return m_hasMore; }
    QLineEdit* searchField() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }
    QList<QWidget*> cells() const { return m_cells; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart(const QString& keyword);
    void addCells(const QList<QVariantMap>& rows);
    void closeSheet();

    std::function<void(const QVariantMap&)> m_onCardPicked;
    QString m_keyword;
    QList<QVariantMap> m_cards;
    QList<QWidget*> m_cells;
    bool m_hasMore = false;
    bool m_picked = false;
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_gridArea = nullptr;
    FlowLayout* m_flow = nullptr;
    CollectionFollower* m_changes = nullptr;
};
