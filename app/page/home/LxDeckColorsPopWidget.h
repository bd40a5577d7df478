#pragma once

#include <QPointer>
#include <QPushButton>

class QFrame;

// The colour filter button beside the home list's title: shows the chosen label and opens the
// menu in a pop-over; a choice is announced as filterChosen.
class LxDeckColorsPopWidget : public QPushButton {
    Q_OBJECT
public:
    explicit LxDeckColorsPopWidget(QWidget* parent = nullptr);
    void openMenu();
    QFrame* popover() const { return m_popover; }
    void showIndicator();

signals:
    // A label (or none) was chosen: the list shows the decks it filters.
    void filterChosen();

private:
    QPointer<QFrame> m_popover;
};
