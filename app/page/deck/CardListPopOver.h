#pragma once

#include <QPointer>
#include <QWidget>

// A pop-over of the card pages: a white rounded panel beside its anchor button, drawn inside
// the anchor's window (no window of its own, so a confirmation opened from it shows above it
// and leaves it open). A tap outside the panel or Esc closes it and reports nothing.
class CardListPopOver : public QWidget
{
    Q_OBJECT
public:
    // Shows `content` (taken over) in a panel of the given size below the anchor, or above it
    // when there is no room below; kept inside the window.
    static CardListPopOver* open(QWidget* anchor, QWidget* content, QSize panelSize);
    // The pop-over that holds the widget, if any.
    static CardListPopOver* of(QWidget* widget);

    QWidget* content() const { return m_content; }
    QRect panelGeometry() const { return m_panel; }
    // Closes once (later calls do nothing); the widget is deleted afterwards.
    void dismiss();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CardListPopOver(QWidget* anchor, QWidget* content, QSize panelSize);
    void place();

    QPointer<QWidget> m_anchor;
    QWidget* m_content;
    QSize m_panelSize;
    QRect m_panel;
    bool m_closed = false;
};
