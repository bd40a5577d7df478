#include "page/study/LxStudyCheckWordWidget.h"

#include "common/net/AiStudyRequest.h"
#include "service/AiStudyPrompts.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

LxStudyCheckWordWidget::LxStudyCheckWordWidget(const QString& deckName, const QString& word, QWidget* parent)
    : QWidget(parent)
    , m_deckName(deckName)
    , m_word(word)
{
    setObjectName("LxStudyCheckWordWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxStudyCheckWordWidget { background: #F3F6FB; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);

    m_text = new QLabel;
    m_text->setObjectName("wordAnswer");
    // The service's text as it stands: Markdown marks and HTML are shown, not applied.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setContentsMargins(16, 16, 16, 16);
    m_text->setStyleSheet("QLabel { color: #333333; font-size: 15px; background: transparent; }");
    auto* scroll = new QScrollArea;
    scroll->setObjectName("wordScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    scroll->setWidget(m_text);
    column->addWidget(scroll, 1);

    getAIDescription();
}

void LxStudyCheckWordWidget::getAIDescription()
{
    QPointer<LxStudyCheckWordWidget> self(this);
    AiStudyRequest::Callbacks callbacks;
    callbacks.onText = [self](const QString& text) {
        if (!self)
            return;
        self->m_answer += text;
        self->m_text->setText(self->m_answer);
    };
    // Nothing is kept from the answer: closing the sheet ends its request.
    AiStudyRequest::send(this, AiStudyPrompts::wordLookup(m_deckName, m_word), std::move(callbacks));
}
