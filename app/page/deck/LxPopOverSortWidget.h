#pragma once

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>

class CardListPopOver;
class PopOverRow;

// The sort button of the card lists: shows the label of the current order and opens a list
// of the orders with a tick on the last chosen one. A tap on a row reports its index (also
// for the ticked row) and closes the list.
class LxPopOverSortWidget : public QPushButton
{
    Q_OBJECT
public:
    // `sortTitles`, when not empty, replace the seven default orders (already translated).
    LxPopOverSortWidget(int sortIndex, QStringList sortTitles, std::function<void(int)> sortCallBack,
        QWidget* parent = nullptr);

    // The host's current order: the button's label follows; the tick stays where the last tap
    // put it.
    void setSortIndex(int sortIndex);
    QStringList titles() const;
    void openPopOver();
    CardListPopOver* popOver() const { return m_popOver; }

    static constexpr int kWidth = 164;
    static constexpr int kRowHeight = 32;

private:
    void refreshLabel();

    int m_sortIndex;
    QStringList m_sortTitles;
    std::function<void(int)> m_sortCallBack;
    int m_selectedSortIndex;
    QPointer<CardListPopOver> m_popOver;
};
