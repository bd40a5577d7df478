#pragma once

#include <QCheckBox>

// An on/off switch: a rounded track with a sliding knob, green when on. Still a check box, so
// keyboard (space) and accessibility work as for any check box.
class SwitchButton : public QCheckBox
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // A settings row: the label at the left, the switch at the right; a click anywhere on the
    // row flips the switch.
    static QWidget* row(const QString& label, SwitchButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
