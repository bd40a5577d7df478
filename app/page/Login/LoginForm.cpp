#include "page/Login/LoginForm.h"

#include "common/Translations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace LoginForm {

QLineEdit* field(const QString& name, const QString& hint)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setFrame(false);
    field->setFixedHeight(48);
    field->setStyleSheet(
        "QLineEdit { background: transparent; color: #333333; font-size: 15px; border: none; }");
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor("#C9D2EA"));
    field->setPalette(palette);
    return field;
}

QWidget* pill(QWidget* field, QWidget* trailing)
{
    auto* box = new QFrame;
    box->setObjectName("loginPill");
    box->setStyleSheet("#loginPill { background: #F5F5F6; border-radius: 24px; }");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 0, 12, 0);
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
    auto hairline = [] {
        auto* line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet("background: rgba(51, 51, 51, 16);");
        return line;
    };
    divider->addWidget(hairline(), 1);
    auto* other = new QLabel(changeLangeString(QStringLiteral("其他方式登录")));
    other->setStyleSheet("color: #999999; font-size: 13px; padding: 0 10px;");
    divider->addWidget(other);
    divider->addWidget(hairline(), 1);
    return box;
}

} // namespace LoginForm
