#pragma once

#include <QPushButton>

// An action tile: its icon over its label on a white rounded tile.
class TileButton : public QPushButton
{
    Q_OBJECT
public:
    TileButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};
