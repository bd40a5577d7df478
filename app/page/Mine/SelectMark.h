#pragma once

#include <QPushButton>

// The square mark at the left of a file row: ticked when the file is selected. The area
// around it (44 wide) takes the click.
class SelectMark : public QPushButton {
    Q_OBJECT
public:
    explicit SelectMark(bool selected, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

private:
    bool m_selected = false;
};
