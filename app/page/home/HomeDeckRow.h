#pragma once

#include "service/decks/DecksModel.h"

#include <QFrame>
#include <QPoint>
#include <functional>

class LxHomeDeckCellWidget;

// A deck row of the home list: a plain click opens the deck; a right click or the Menu key
// offers "编辑" and "删除" in a context menu, and a leftward drag (touch) slides in the same two
// actions.
class HomeDeckRow : public QFrame {
public:
    HomeDeckRow(const DecksModel& model, int position, std::function<void()> open, std::function<void()> edit,
        std::function<void()> remove);

    LxHomeDeckCellWidget* cell() const { return m_cell; }
    bool actionsShown() const;
    void setActionsShown(bool shown);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_open;
    std::function<void()> m_edit;
    std::function<void()> m_remove;
    LxHomeDeckCellWidget* m_cell = nullptr;
    QWidget* m_actions = nullptr;
    QPoint m_pressAt;
    bool m_dragged = false;
};
