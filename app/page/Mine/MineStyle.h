#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look the account pages share: white rounded rows with a label, a value and an arrow,
// and pictures fetched from the server.
namespace MineStyle {

// A tappable white row: optional icon (an icon-set name), the label, an optional value at the
// right ("rowValue") and the arrow (left out for a row without an action). The label is the
// child "rowLabel".
QPushButton* row(const QString& objectName, const QString& label, const QString& value = QString(),
    const QString& icon = QString(), bool arrow = true);

// Shows the picture at address in the label, scaled to fill size; a plain grey placeholder
// until it arrives and when it cannot be loaded. Only http and https addresses are fetched.
void showRemoteImage(QLabel* target, const QString& address, const QSize& size, bool round);

// The support contacts shown on the Mine tab and the About page.
QString supportEmail();
QString supportWeChat();

} // namespace MineStyle
