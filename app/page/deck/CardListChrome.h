#pragma once

#include <QList>
#include <QMargins>
#include <QString>

#include <functional>

class QLabel;
class QObject;
class QPushButton;
class QScrollArea;
class QWidget;

// The pieces the card list pages (deck page, its tabs, card search, practice list) share:
// the back button and title of the top bar, the chip row under it, the count label and
// the sort direction button above a list, and the transparent scroll area around a list.
namespace CardListChrome {

// The round flat "pageBack" button; a click pops `page` off the router.
QPushButton* backButton(QWidget* page, const QString& toolTip = {});

// The bold "pageTitle" label next to the back button.
QLabel* pageTitle(const QString& text);

// A chip with the hand cursor; a click runs `onClick` while `context` lives.
QPushButton* chip(const QString& text, const QString& objectName, QObject* context, std::function<void()> onClick);

// The chips side by side in a thin horizontal scroll area ("chipBox"), a stretch after them.
QScrollArea* chipRow(const QList<QPushButton*>& chips, const QMargins& margins);

// Marks `current` among the chips of a chip row; the others show in `idleColor`, and with
// `pressedShade` they darken while pressed.
void highlightChips(const QList<QPushButton*>& chips, int current, const QString& idleColor, bool pressedShade);

// The grey "N cards" label above a list.
QLabel* countLabel(const QString& objectName);

// The one centred line a list shows instead of rows when it has none.
QLabel* emptyLine(const QString& text, const QString& objectName);

// The flat button that flips the sort order; with `pressedShade` it darkens while pressed.
QPushButton* directionButton(const QString& objectName, bool pressedShade);

// A vertical scroll area without frame or background around `content`, whose page
// background is painted under the name `contentName`.
QScrollArea* listScroll(QWidget* content, const QString& contentName);

} // namespace CardListChrome
