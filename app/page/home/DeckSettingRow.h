#pragma once

#include <QPushButton>

class QLabel;

// A row of the deck settings screens: a label (with a lighter description under it when
// given) at the left and the current value with an arrow at the right. The whole row is the
// button. Rows sit on a white rounded panel made by `panel`.
class DeckSettingRow : public QPushButton
{
    Q_OBJECT
public:
    DeckSettingRow(const QString& label, const QString& description = {}, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;
    void setLabel(const QString& label);
    QString label() const;
    // Puts a widget (a switch) where the value and the arrow are.
    void setTrailing(QWidget* widget);

    // A white rounded panel holding the rows, top to bottom, with hairlines between them.
    static QWidget* panel(const QList<QWidget*>& rows);

    // The title bar of the deck settings screens: back (which pops the page) at the left, the
    // title in the middle and the deck's name under it.
    struct TitleBar {
        QWidget* bar;
        QLabel* deckName;
    };
    static TitleBar titleBar(QWidget* page, const QString& backName, const QString& title);
    // The deck's name in the title bar: elided to its width, whole in the tooltip.
    static void showDeckName(QLabel* label, const QString& name);

private:
    QLabel* m_label;
    QLabel* m_value;
    QLabel* m_arrow;
};
