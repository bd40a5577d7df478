#pragma once

#include "component/LookColours.h"

#include <QAbstractButton>
#include <QColor>

// A text row of a pop-over: the label at the left, an optional tick at the right; hover and
// press shades and a keyboard focus frame of its own.
class PopOverRow : public QAbstractButton
{
public:
    PopOverRow(const QString& text, int height, QColor ink = QColor(LOOK_TEXT), QWidget* parent = nullptr);
    void setTicked(bool ticked);
    bool isTicked() const { return m_ticked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_ink;
    bool m_ticked = false;
};
