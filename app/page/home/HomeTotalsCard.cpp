/*
 * Builds the home header card: a title over three equal columns, each a large coloured figure
 * above a caption. figure builds one column and hands its value label back through a reference, so
 * the card keeps pointers to all three and showTotals can later set the numbers. Until showTotals
 * is called each figure shows 0.
 */
#include "page/home/HomeTotalsCard.h"

#include "common/Translations.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// value is an out-parameter: the card's member pointer is set here, before the column box is
// returned and added to the layout.
QWidget* figure(QLabel*& value, const char* name, const char* color, const QString& caption)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    value = new QLabel("0");
    value->setObjectName(QString::fromLatin1(name));
    value->setAlignment(Qt::AlignCenter);
    value->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700; color: %1;").arg(color));
    column->addWidget(value);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("font-size: 13px; color: " LOOK_TEXT_SECONDARY ";");
    column->addWidget(label);
    return box;
}

} // namespace

HomeTotalsCard::HomeTotalsCard(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("homeHeader");
    setStyleSheet("#homeHeader { background: white; border-radius: 14px; }");
    auto* headerColumn = new QVBoxLayout(this);
    headerColumn->setContentsMargins(16, 12, 16, 14);
    m_title = new QLabel;
    m_title->setObjectName("headerTitle");
    m_title->setStyleSheet("font-size: 16px; font-weight: 600; color: " LOOK_TEXT ";");
    headerColumn->addWidget(m_title);
    auto* figures = new QHBoxLayout;
    // The stretch factor of 1 on each column gives the three figures equal widths.
    figures->addWidget(figure(m_newTotal, "newTotal", LOOK_GREEN_DARK, changeLangeString("新卡")), 1);
    figures->addWidget(figure(m_reviewTotal, "reviewTotal", LOOK_YELLOW, changeLangeString("复习卡")), 1);
    figures->addWidget(figure(m_dayTotal, "dayTotal", LOOK_TEXT, changeLangeString("已学天数")), 1);
    headerColumn->addLayout(figures);
}

void HomeTotalsCard::showTotals(const QString& title, std::optional<qint64> newTotal,
    std::optional<qint64> reviewTotal, std::optional<int> studyDays)
{
    // Shows the number, or "--" when the optional is empty; for example 12 shows as "12" and
    // nullopt as "--".
    const auto shown = [](std::optional<qint64> value) {
        return value ? QString::number(*value) : QStringLiteral("--");
    };
    m_title->setText(title);
    m_newTotal->setText(shown(newTotal));
    m_reviewTotal->setText(shown(reviewTotal));
    // studyDays is an int, so it is widened to qint64 to go through the same formatter; an empty
    // one stays empty and shows "--".
    m_dayTotal->setText(shown(studyDays ? std::optional<qint64>(*studyDays) : std::nullopt));
}
