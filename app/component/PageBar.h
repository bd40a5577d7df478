#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The pieces of a page's title bar that every pushed page shares: the round back arrow that
// takes the page off the navigator, and the page title.
namespace PageBar {

// A back arrow for `page`; a click pops the page. The object name lets tests and style sheets
// find it.
QPushButton* backButton(QWidget* page, const QString& objectName = QStringLiteral("pageBack"),
    const QString& toolTip = {});

// The page title in the bar's type (18 px, semi-bold).
QLabel* title(const QString& text, const QString& objectName = QStringLiteral("pageTitle"));

}
