/*
 * Draws the bar of answer buttons under a shown answer and reports the one chosen. An
 * IntervalPreview built from the card row, the deck options and today fixes the number of buttons
 * once, at construction, and gives each button the interval it would set; AnswerButton::layout
 * supplies each button's number, label and colour. A tap passes that button's interval, its label
 * and the last button's interval to the select callback. Only one tap is accepted until setCardMap
 * brings the next card.
 */
#include "page/study/LxStudySelectAnswerWidget.h"

#include "common/Global.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "service/study/AnswerButton.h"
#include "service/study/IntervalPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LxStudySelectAnswerWidget::LxStudySelectAnswerWidget(const QVariantMap& deckConf, const QVariantMap& CardMap,
    int today, SelectCallBack selectCallBack, QWidget* parent)
    : QWidget(parent)
    , m_deckConf(deckConf)
    , m_today(today)
    , m_cardMap(CardMap)
    , m_selectCallBack(std::move(selectCallBack))
{
    setFixedHeight(55);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 5, 16, 5);
    m_row->setSpacing(12);
    // The layout is decided once per showing of the answer side.
    m_btnCount = loadBtnCount();
    loadWidgets();
}

void LxStudySelectAnswerWidget::setCardMap(const QVariantMap& CardMap)
{
    // A new card rebuilds the buttons with the button count fixed at construction and reopens the
    // bar for one answer.
    m_cardMap = CardMap;
    m_acceptsAnswer = true;
    loadWidgets();
}

int LxStudySelectAnswerWidget::loadBtnCount() const
{
    return IntervalPreview(CardSchedule::fromRow(m_cardMap), DeckOptions::fromMap(m_deckConf), m_today)
        .loadBtnCount();
}

void LxStudySelectAnswerWidget::loadWidgets()
{
    // The old buttons are taken out of the layout first, so the new ones do not pile up beside
    // them.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once; deleted later since a tap may be what rebuilt the bar.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // The layout item is deleted at once; only the widget waits for deleteLater.
        delete item;
    }

    const IntervalPreview preview(
        CardSchedule::fromRow(m_cardMap), DeckOptions::fromMap(m_deckConf), m_today);
    const QList<AnswerButton> buttons = AnswerButton::layout(m_btnCount);
    // The last button's interval is kept to pass along with every tap; layout must return at least
    // one button, as last() requires.
    m_lastBtnIvl = preview.ivlTimeForBtn(buttons.last().number);

    for (const AnswerButton& button : buttons) {
        const qint64 seconds = preview.ivlTimeForBtn(button.number);
        auto* box = new QPushButton(this);
        box->setObjectName(QStringLiteral("answerButton%1").arg(button.number));
        // The label and seconds are also set as properties, so they can be read without parsing
        // the text.
        box->setProperty("answerLabel", button.label);
        box->setProperty("answerSeconds", seconds);
        box->setCursor(Qt::PointingHandCursor);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Focus comes from the keyboard only (Tab, or the answer shown by a key), with a mark
        // that reads on every rating colour.
        box->setFocusPolicy(Qt::TabFocus);
        // %1 is the rating colour, used for both the fill and the border, so the 3-pixel focus
        // border replaces the border only on the focused button.
        box->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid %1; border-radius: 8px; }"
                           "QPushButton:focus { border: 3px solid " LOOK_TEXT "; }")
                .arg(button.color));

        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* label
            = new QLabel(changeLangeString(AnswerButton::translationKey(button.label)).trimmed(), box);
        label->setObjectName("answerLabel");
        label->setStyleSheet("color: white; font-size: 16px; font-weight: 600;");
        auto* interval = new QLabel(IntervalPreview::ivlToTimeString(seconds), box);
        interval->setObjectName("answerInterval");
        interval->setStyleSheet("color: white; font-size: 12px; font-weight: 400;");
        for (QLabel* text : { label, interval }) {
            text->setAlignment(Qt::AlignCenter);
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(text);
        }

        // The lambda captures the seconds and label by value, so each button reports its own
        // values.
        connect(box, &QPushButton::clicked, this,
            [this, seconds, labelText = button.label] { onTap(seconds, labelText); });
        m_row->addWidget(box, 1);
    }
}

void LxStudySelectAnswerWidget::focusFirstAnswer()
{
    // On an empty bar this does nothing.
    if (QLayoutItem* first = m_row->itemAt(0); first && first->widget())
        first->widget()->setFocus(Qt::TabFocusReason);
}

void LxStudySelectAnswerWidget::onTap(qint64 seconds, const QString& label)
{
    // The first tap closes the bar, so a double tap cannot answer twice; setCardMap reopens it.
    if (!m_acceptsAnswer)
        return;
    m_acceptsAnswer = false;
    if (m_selectCallBack)
        m_selectCallBack(seconds, label, m_lastBtnIvl);
}
