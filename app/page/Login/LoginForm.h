#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The pieces the sign-in page's form is made of.
namespace LoginForm {

// A borderless text field with its placeholder in the page's pale blue.
QLineEdit* field(const QString& name, const QString& hint);
// The grey rounded box around a field, with an optional control at its right end.
QWidget* pill(QWidget* field, QWidget* trailing = nullptr);
// The hairlines either side of "其他方式登录".
QWidget* otherWaysDivider();

} // namespace LoginForm
