/*
 * Shows one card's history text in a scrollable, selectable plain-text label inside a rounded
 * sheet. The constructor builds the label and then getCardInfo reads the text once through
 * CardCellRules::readHistoryText. show wraps a new instance in App's modal page with a
 * page-coloured background and a height of 320.
 */
#include "page/deck/LxDeckCardInfoWidget.h"

#include "App.h"
#include "component/LookColours.h"
#include "service/cards/CardCellRules.h"
#include "service/collection/DbService.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

LxDeckCardInfoWidget::LxDeckCardInfoWidget(const QVariantMap& cardMap, QWidget* parent)
    : QWidget(parent)
    , m_card(cardMap)
    , m_text(new QLabel)
{
    setObjectName("LxDeckCardInfoWidget");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }");
    m_text->setObjectName("cardInfoText");
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so markup in the history text is displayed as written rather than interpreted.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setContentsMargins(20, 8, 20, 16);
    m_text->setStyleSheet("font-size: 14px; color: " LOOK_TEXT "; background: transparent;");
    scroll->setWidget(m_text);
    layout->addWidget(scroll);
    getCardInfo();
}

void LxDeckCardInfoWidget::getCardInfo()
{
    if (!App::instance().hasDb())
        return;
    const ResultOf<QString> text = CardCellRules::readHistoryText(App::instance().db(), m_card);
    // On a failed read, m_infoText keeps its previous value (empty at first), so the panel shows
    // that text rather than an error.
    if (text.ok())
        m_infoText = text.data;
    m_text->setText(m_infoText);
}

OverlayRoute* LxDeckCardInfoWidget::show(QWidget* context, const QVariantMap& cardMap)
{
    App::ModalOptions options;
    options.backgroundColor = QColor(LOOK_PAGE);
    options.height = 320;
    return App::instance().modalPage(context, new LxDeckCardInfoWidget(cardMap), options);
}

void LxDeckCardInfoWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    const QRectF r = QRectF(rect());
    // The rectangle extends 16px below the widget, so the bottom corners fall outside and are
    // clipped; only the top two corners look rounded.
    sheet.addRoundedRect(r.adjusted(0, 0, 0, 16), 16, 16);
    p.fillPath(sheet, QColor(LOOK_PAGE));
}
