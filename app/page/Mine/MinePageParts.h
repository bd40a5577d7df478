#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// What the Mine tab's list pages (backups, media files, read-aloud cache) share: the top bar
// with the back button, the title and text actions, the row box and its buttons.
namespace MinePageParts {

// The back button and the title; actions are added to the returned row.
QHBoxLayout* topBar(QWidget* page, const QString& title);
// A flat text action of the top bar.
QPushButton* action(const QString& text, const QString& objectName);
// The white rounded box of one row, 72 high.
QWidget* rowBox(QWidget* parent, const QString& objectName);
// A row label: size 14 or 12, "#333333", elided when it does not fit.
QLabel* rowText(const QString& text, int size, const QString& objectName);
// The green gradient button with the dark border, and the red one with white text.
QPushButton* greenButton(const QString& text, const QString& objectName);
QPushButton* redButton(const QString& text, const QString& objectName);

} // namespace MinePageParts
