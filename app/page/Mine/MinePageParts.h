#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "common/net/ReplyShape.h"

class QHBoxLayout;
class QLayout;
class QObject;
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
// A row label: size 14 or 12, in the text ink, elided when it does not fit.
QLabel* rowText(const QString& text, int size, const QString& objectName);
// The green gradient button with the dark border, and the red one with white text.
QPushButton* greenButton(const QString& text, const QString& objectName);
QPushButton* redButton(const QString& text, const QString& objectName);

// A row of the earnings and withdrawal records: the title over the detail, the amount at the end.
QWidget* recordRow(const QString& objectName, QLabel* title, QLabel* detail, QLabel* amount);
// Takes every row out of a list and deletes it.
void clearRows(QLayout* rows);
// Asks `path` for the signed-in user's first 200 records and hands them over once they arrive;
// a reply without the records' shape goes to failed with the text to show.
void fetchRecords(const QObject* owner, const QString& path, EarningsReplies::Records kind,
    std::function<void(QList<QVariantMap>)> done, std::function<void(const QString&)> failed);
// The line a page shows when its data could not be shown; hidden until it gets a text.
QLabel* failureLine(const QString& objectName);

} // namespace MinePageParts
