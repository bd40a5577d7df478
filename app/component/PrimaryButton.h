#pragma once

class QPushButton;
class QString;

// The program's main call to action: a green pill with a dark outline and semibold text, with
// its own hover and pressed colours.
namespace PrimaryButton {
QPushButton* make(const QString& text, const QString& objectName, int height = 40);
}
