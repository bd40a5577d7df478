/*
 * Shows one AI explanation of a selected word while it streams in. The constructor puts a
 * plain-text label in a scroll area above an AiWaitNote and calls getAIDescription, which sends a
 * single AiStudyRequest. Each text fragment is appended to m_answer and shown by showAnswer. The
 * end or an error goes to requestEnded, which hides the wait note or marks it failed.
 */
#include "page/study/LxStudyCheckWordWidget.h"

#include "common/Log.h"
#include "common/net/AiStudyRequest.h"
#include "component/LookColours.h"
#include "page/study/AiWaitNote.h"
#include "service/ai/AiStudyPrompts.h"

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
    setStyleSheet("#LxStudyCheckWordWidget { background: " LOOK_PAGE "; }");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 20);

    m_text = new QLabel;
    m_text->setObjectName("wordAnswer");
    // The service's text as it stands: Markdown marks and HTML are shown, not applied.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setContentsMargins(16, 16, 16, 16);
    m_text->setStyleSheet("QLabel { color: " LOOK_TEXT "; font-size: 15px; background: transparent; }");
    m_scroll = new QScrollArea;
    m_scroll->setObjectName("wordScroll");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    m_scroll->setWidget(m_text);
    m_column->addWidget(m_scroll, 1);
    m_waitNote = new AiWaitNote;
    m_column->addWidget(m_waitNote);

    getAIDescription();
}

void LxStudyCheckWordWidget::getAIDescription()
{
    // The callbacks may run after the sheet is gone, so each checks the QPointer first.
    QPointer<LxStudyCheckWordWidget> self(this);
    AiStudyRequest::Callbacks callbacks;
    callbacks.onText = [self](const QString& text) {
        if (!self)
            return;
        // Fragments are appended, so the label always shows the text so far.
        self->m_answer += text;
        self->showAnswer();
    };
    callbacks.onEnd = [self] {
        if (self)
            self->requestEnded(true);
    };
    callbacks.onError = [self] {
        if (self)
            self->requestEnded(false);
    };
    // Cleared so a repeated call starts from an empty answer and a centred Waiting note.
    m_answer.clear();
    showAnswer();
    m_waitNote->setState(AiWaitNote::State::Waiting);
    // Nothing is kept from the answer: closing the sheet ends its request.
    AiStudyRequest::send(this, AiStudyPrompts::wordLookup(m_deckName, m_word), std::move(callbacks));
}

void LxStudyCheckWordWidget::showAnswer()
{
    m_text->setText(m_answer);
    // Until the first words come, the wait note stands alone in the middle of the sheet.
    m_scroll->setVisible(!m_answer.isEmpty());
    // While nothing has come, the wait note takes all the stretch; once text arrives it shrinks
    // back under the scroll area.
    m_column->setStretchFactor(m_waitNote, m_answer.isEmpty() ? 1 : 0);
    if (!m_answer.isEmpty() && m_waitNote->state() == AiWaitNote::State::Waiting)
        m_waitNote->setState(AiWaitNote::State::Hidden);
}

void LxStudyCheckWordWidget::requestEnded(bool complete)
{
    // An end with no text counts as failed, as does any error.
    const bool failed = !complete || m_answer.isEmpty();
    if (failed)
        applog::i(QStringLiteral("AI word lookup: no complete answer"));
    m_waitNote->setState(failed ? AiWaitNote::State::Failed : AiWaitNote::State::Hidden);
}
