/*
 * Builds the rows of the deck settings screens and two helpers those screens share. A row is a
 * push button laid out horizontally. It holds a text column, a right-aligned value and a mirrored
 * chevron, all transparent to the mouse so that presses reach the button. setTrailing swaps the
 * value and chevron for another widget. panel stacks the given rows on a white rounded widget with
 * 1px dividers between them. titleBar returns a bar with a back button that pops the given page, a
 * title, and an empty deck-name label that showDeckName fills.
 */
#include "page/home/DeckSettingRow.h"

#include "App.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

DeckSettingRow::DeckSettingRow(const QString& label, const QString& description, QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // 52px fits the label alone, and 64px leaves room for the description's second line.
    setMinimumHeight(description.isEmpty() ? 52 : 64);
    setStyleSheet("DeckSettingRow { background: white; border: none; border-radius: 12px; text-align: left; }"
                  "DeckSettingRow:hover { background: " LOOK_ROW_HOVER "; }"
                  "DeckSettingRow:pressed { background: " LOOK_ROW_PRESSED "; }");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(8);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_label = new QLabel(label);
    m_label->setObjectName("rowLabel");
    m_label->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; font-weight: 500; background: transparent;");
    texts->addWidget(m_label);
    if (!description.isEmpty()) {
        auto* hint = new QLabel(description);
        hint->setObjectName("rowDescription");
        hint->setWordWrap(true);
        hint->setStyleSheet("color: " LOOK_TEXT_CAPTION "; font-size: 12px; background: transparent;");
        // This makes a click on the description land on the button like the rest of the row.
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(hint);
    }
    // Stretch 1 gives the text column the spare width, pushing the value and chevron to the right
    // edge.
    row->addLayout(texts, 1);

    m_value = new QLabel;
    m_value->setObjectName("rowValue");
    m_value->setStyleSheet("color: " LOOK_TEXT_SECONDARY "; font-size: 14px; background: transparent;");
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_value);
    m_arrow = new QLabel;
    // The icon set has the left chevron only: mirrored, it points into the row's next page.
    m_arrow->setPixmap(AppIcons::icon("chevron-left", QColor(LOOK_INK_UNSELECTED))
                           .pixmap(16, 16)
                           .transformed(QTransform().scale(-1, 1)));
    m_arrow->setStyleSheet("background: transparent;");
    row->addWidget(m_arrow);
    // All three labels pass the mouse through, so a press anywhere on the row reaches the button.
    for (QLabel* l : { m_label, m_value, m_arrow })
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DeckSettingRow::setValue(const QString& value) { m_value->setText(value); }

QString DeckSettingRow::value() const { return m_value->text(); }

void DeckSettingRow::setLabel(const QString& label) { m_label->setText(label); }

QString DeckSettingRow::label() const { return m_label->text(); }

void DeckSettingRow::setTrailing(QWidget* widget)
{
    // The value is only hidden, so value() still returns its text.
    m_value->hide();
    m_arrow->hide();
    // layout() is the horizontal row built in the constructor, so the widget lands at its right
    // end after the hidden labels.
    layout()->addWidget(widget);
}

QWidget* DeckSettingRow::panel(const QList<QWidget*>& rows)
{
    auto* panel = new QWidget;
    panel->setObjectName("settingPanel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet("#settingPanel { background: white; border-radius: 12px; }");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(0);
    // A divider goes before every row but the first, so three rows get two lines.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            auto* line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet("background: " LOOK_DIVIDER_LIGHT "; margin: 0 16px;");
            column->addWidget(line);
        }
        column->addWidget(rows[i]);
    }
    return panel;
}

DeckSettingRow::TitleBar DeckSettingRow::titleBar(QWidget* page, const QString& backName, const QString& title)
{
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton;
    back->setObjectName(backName);
    back->setIcon(AppIcons::icon("chevron-left"));
    back->setIconSize(QSize(24, 24));
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet("QToolButton { border: none; border-radius: 6px; background: " LOOK_SHEET
                        "; padding: 4px; }"
                        "QToolButton:hover { background: " LOOK_MENU_HOVER "; }");
    // The page is the connection's context, so the connection ends when the page is destroyed.
    QObject::connect(back, &QToolButton::clicked, page, [page] { App::routerPop(page); });
    barRow->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* titleLabel = new QLabel(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet("color: " LOOK_TEXT "; font-size: 18px; font-weight: 600;");
    titles->addWidget(titleLabel);
    auto* deckName = new QLabel;
    deckName->setObjectName("deckName");
    deckName->setAlignment(Qt::AlignCenter);
    deckName->setStyleSheet("color: " LOOK_TEXT_CAPTION ";");
    QFont nameFont = deckName->font();
    nameFont.setPixelSize(12);
    deckName->setFont(nameFont);
    titles->addWidget(deckName);
    barRow->addLayout(titles, 1);
    // This offsets the back button at the left, so the title column sits nearer the bar's centre.
    barRow->addSpacing(36);
    // deckName starts empty, and the caller fills it through showDeckName once it knows the deck.
    return { bar, deckName };
}

void DeckSettingRow::showDeckName(QLabel* label, const QString& name)
{
    // Names wider than 360px in the label's font end with an ellipsis. The tooltip always carries
    // the full name.
    label->setText(QFontMetrics(label->font()).elidedText(name, Qt::ElideRight, 360));
    label->setToolTip(name);
}
