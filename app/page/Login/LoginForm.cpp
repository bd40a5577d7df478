/*
 * Factory functions for the sign-in form. They make a styled borderless line edit, a rounded pill
 * frame that hosts a field with an optional trailing control, and the divider row above the other
 * ways to sign in. Each function returns a new widget with no parent, which belongs to whatever
 * layout the caller adds it to.
 */
#include "page/Login/LoginForm.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Colours only this file uses.
#define LOGIN_FORM_LOGIN_PILL_FILL "#F5F5F6"
#define LOGIN_FORM_DIVIDER "rgba(51, 51, 51, 16)"

namespace LoginForm {

QLineEdit* field(const QString& name, const QString& hint)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setFrame(false);
    field->setFixedHeight(48);
    field->setStyleSheet(
        "QLineEdit { background: transparent; color: " LOOK_TEXT "; font-size: 15px; border: none; }");
    // The placeholder colour is set through the palette because the style sheet above sets only
    // the typed text's colour.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(LOOK_FIELD_ICON));
    field->setPalette(palette);
    return field;
}

QWidget* pill(QWidget* field, QWidget* trailing)
{
    auto* box = new QFrame;
    box->setObjectName("loginPill");
    // The rule is scoped to the object name, so the fill and rounding do not cascade into the
    // field or the trailing control inside the box.
    box->setStyleSheet("#loginPill { background: " LOGIN_FORM_LOGIN_PILL_FILL "; border-radius: 24px; }");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 0, 12, 0);
    // The field gets stretch 1, so a trailing control keeps its natural width at the right end.
    // With trailing null, the field fills the whole row.
    row->addWidget(field, 1);
    if (trailing)
        row->addWidget(trailing);
    return box;
}

QWidget* otherWaysDivider()
{
    auto* box = new QWidget;
    auto* divider = new QHBoxLayout(box);
    divider->setContentsMargins(0, 0, 0, 0);
    // This is a lambda because each side needs its own QFrame, and one widget cannot sit in a
    // layout twice.
    auto hairline = [] {
        auto* line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet("background: " LOGIN_FORM_DIVIDER ";");
        return line;
    };
    // Both hairlines stretch 1, so the label stays centred between two equal lines.
    divider->addWidget(hairline(), 1);
    auto* other = new QLabel(changeLangeString(QStringLiteral("其他方式登录")));
    other->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 13px; padding: 0 10px;");
    divider->addWidget(other);
    divider->addWidget(hairline(), 1);
    return box;
}

} // namespace LoginForm
