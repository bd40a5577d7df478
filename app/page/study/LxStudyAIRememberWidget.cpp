/*
 * Builds a bottom sheet with two stacked pages switched by a two-button tab bar: page 0 shows the
 * AI memory-aid answer for the card content, page 1 shows the card content as selectable read-only
 * text. The constructor builds the layout, then getAIDescription either shows the cached answer or
 * starts an AiMemoryAid request. That request's answerChanged signal feeds showAnswer, and its
 * finished signal sets the wait note through requestEnded. On page 1, mouse and key releases and
 * scrolling rebuild a CustomTextSelectionToolbar at the selection; its copy, read and look-up
 * actions act on selectedText. Switching tabs or clearing the selection drops the toolbar.
 */
#include "page/study/LxStudyAIRememberWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/ClipPlayer.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"
#include "page/study/AiAnswerView.h"
#include "page/study/AiWaitNote.h"
#include "page/study/CustomTextSelectionToolbar.h"
#include "page/study/LxStudyCheckWordWidget.h"
#include "service/ai/AiMemoryAid.h"
#include "service/speech/SpeechSynthesizer.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kWordSheetHeight = 320;
// One colour is used for the sheet's background, for the modal background in open and
// lookUpSelection, and for the inactive tab fill, so the sheet, its overlay and the idle tab all
// match.
const char* kSheetColour = LOOK_PAGE;
} // namespace

LxStudyAIRememberWidget::LxStudyAIRememberWidget(
    const QString& deckName, const QString& cardContent, const QString& voiceId, QWidget* parent)
    : QWidget(parent)
    , m_deckName(deckName)
    , m_cardContent(cardContent)
    , m_voiceId(voiceId)
{
    setObjectName("LxStudyAIRememberWidget");
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps this background on the sheet itself, so child widgets keep their own
    // styles.
    setStyleSheet(QStringLiteral("#LxStudyAIRememberWidget { background: %1; }").arg(kSheetColour));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);

    m_answerView = new AiAnswerView;
    m_answerView->setObjectName("aiAnswerView");
    m_answerView->setStyleSheet("QTextBrowser { background: transparent; color: " LOOK_TEXT
                                "; font-size: 15px; }");

    m_contentView = new QTextEdit;
    m_contentView->setObjectName("aiContentView");
    m_contentView->setReadOnly(true);
    m_contentView->setFrameShape(QFrame::NoFrame);
    m_contentView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With a custom policy no default edit menu appears; customContextMenuRequested rebuilds the
    // selection toolbar instead.
    m_contentView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contentView->setStyleSheet("QTextEdit { background: transparent; color: " LOOK_TEXT
                                 "; font-size: 16px; }");
    // The 150% line height is merged into every block of the text already set, so this must follow
    // setPlainText, which replaces the document's blocks.
    m_contentView->document()->setDocumentMargin(16);
    m_contentView->setPlainText(cardContent);
    QTextCursor all(m_contentView->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    all.mergeBlockFormat(spacing);
    // Mouse events arrive at the viewport and key events at the edit itself, so both are filtered
    // to see every selection gesture.
    m_contentView->viewport()->installEventFilter(this);
    m_contentView->installEventFilter(this);
    // A click that collapses the selection hides the toolbar at once, without waiting for the
    // release.
    connect(m_contentView, &QTextEdit::selectionChanged, this, [this] {
        if (!m_contentView->textCursor().hasSelection())
            dropToolbar();
    });
    connect(m_contentView, &QWidget::customContextMenuRequested, this, [this] { buildContextMenu(); });
    // Scrolling moves the selection on screen, so a shown toolbar is placed again; when no toolbar
    // is shown, scrolling does nothing here.
    connect(m_contentView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_toolbar)
            buildContextMenu();
    });

    // The answer page: the answer, and under it (or alone while nothing came) the request's state.
    auto* answerPage = new QWidget;
    // The answer view takes stretch 1 here; showAnswer moves the stretch to the wait note while
    // the answer is empty.
    m_answerColumn = new QVBoxLayout(answerPage);
    m_answerColumn->setContentsMargins(0, 0, 0, 0);
    m_answerColumn->setSpacing(0);
    m_answerColumn->addWidget(m_answerView, 1);
    m_waitNote = new AiWaitNote;
    m_answerColumn->addWidget(m_waitNote);

    // The page indexes match the tab numbers (0 answer, 1 content), since redraw sets the current
    // index straight from m_tab.
    m_pages = new QStackedWidget;
    m_pages->addWidget(answerPage);
    m_pages->addWidget(m_contentView);
    column->addWidget(m_pages, 1);
    column->addWidget(buildBar());

    // redraw runs first so the tab styles exist before getAIDescription, which may show a cached
    // answer at once.
    redraw();
    getAIDescription();
}

LxStudyAIRememberWidget::~LxStudyAIRememberWidget() = default;

CustomTextSelectionToolbar* LxStudyAIRememberWidget::selectionToolbar() const
{
    return m_toolbar;
}

OverlayRoute* LxStudyAIRememberWidget::open(
    QWidget* context, const QString& deckName, const QString& cardContent, const QString& voiceId)
{
    App::ModalOptions options;
    options.backgroundColor = QColor(kSheetColour);
    // The window height less 44, but never under 320: a 300-high window gives 320, a 700-high one
    // 656.
    options.height = std::max(320, context->window()->height() - 44);
    return app().modalPage(context, new LxStudyAIRememberWidget(deckName, cardContent, voiceId), options);
}

QWidget* LxStudyAIRememberWidget::buildBar()
{
    auto* bar = new QWidget;
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    // The 44-wide spacing balances the 44-wide copy button on the right, so the tabs sit centred
    // between the two stretches.
    row->addSpacing(44);
    row->addStretch(1);

    auto* tabs = new QWidget;
    tabs->setObjectName("aiTabs");
    tabs->setFixedSize(176, 32);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    // The first label depends on the language code, not on changeLangeString: "zh" gets the
    // Chinese label, any other code gets "AI".
    const QString labels[2] = { globals::uiLanguageCode == QLatin1String("zh") ? QStringLiteral("智能助记")
                                                                                  : QStringLiteral("AI"),
        changeLangeString("内容精学") };
    for (int tab = 0; tab < 2; ++tab) {
        auto* button = new QPushButton(labels[tab]);
        button->setObjectName(QStringLiteral("aiTab%1").arg(tab));
        button->setFixedSize(88, 32);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        // Each button captures its own index; a click on the tab already shown is ignored by
        // setTab.
        connect(button, &QPushButton::clicked, this, [this, tab] { setTab(tab); });
        tabRow->addWidget(button);
        m_tabButtons[tab] = button;
    }
    row->addWidget(tabs);
    row->addStretch(1);

    auto* copy = new QPushButton(changeLangeString("复制"));
    copy->setObjectName("aiCopyContent");
    copy->setFixedSize(44, 32);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet("QPushButton { border: none; background: transparent; color: " LOOK_TEXT
                        "; font-size: 14px; }"
                        " QPushButton:hover { color: " LOOK_BLACK "; } QPushButton:pressed { color: "
                        LOOK_TEXT_SECONDARY "; }");
    connect(copy, &QPushButton::clicked, this, &LxStudyAIRememberWidget::copyContent);
    row->addWidget(copy);
    return bar;
}

void LxStudyAIRememberWidget::setTab(int tab)
{
    // A repeated or out-of-range tab returns before the toolbar or styles are touched.
    if (tab == m_tab || tab < 0 || tab > 1)
        return;
    m_tab = tab;
    // The toolbar belongs to a selection on page 1, so it goes whenever the tab changes.
    dropToolbar();
    redraw();
}

void LxStudyAIRememberWidget::redraw()
{
    m_pages->setCurrentIndex(m_tab);
    for (int tab = 0; tab < 2; ++tab) {
        const bool active = tab == m_tab;
        // Only the outer corners are rounded, so the two buttons read as one segmented control;
        // the active one gets the surface fill and text colour, the other the sheet colour and a
        // translucent grey.
        const QString corners = tab == 0 ? "border-top-left-radius: 8px; border-bottom-left-radius: 8px;"
                                         : "border-top-right-radius: 8px; border-bottom-right-radius: 8px;";
        m_tabButtons[tab]->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid " LOOK_SURFACE
                           "; %1 font-size: 14px; background: %2; color: %3; }")
                .arg(corners, active ? LOOK_SURFACE : kSheetColour, active ? LOOK_TEXT : "#66333333"));
    }
}

void LxStudyAIRememberWidget::getAIDescription()
{
    // The cache is keyed by the card content alone, so cards with the same content share an
    // answer. A cached answer is shown without any request, and the wait note is left as it is.
    if (const std::optional<QString> saved = AiMemoryAid::cachedAnswer(m_cardContent)) {
        showAnswer(*saved);
        return;
    }
    // The request outlives the sheet: a complete answer is saved even after it has closed.
    m_request = AiMemoryAid::request(m_deckName, m_cardContent, globals::uiLanguageCode);
    // These connections end with this widget, so after the sheet closes the request's signals
    // reach nothing here. m_request, a QPointer, empties if the request object goes.
    connect(m_request, &AiMemoryAid::answerChanged, this, &LxStudyAIRememberWidget::showAnswer);
    connect(m_request, &AiMemoryAid::finished, this, &LxStudyAIRememberWidget::requestEnded);
    // An empty answer first hides the answer view and centres the wait note, then Waiting is
    // shown.
    showAnswer({});
    m_waitNote->setState(AiWaitNote::State::Waiting);
}

void LxStudyAIRememberWidget::requestEnded(bool complete)
{
    // An answer that ended without a word is no answer either.
    const bool failed = !complete || m_answer.isEmpty();
    // A request that finished "complete" but sent no text still ends as Failed.
    if (failed)
        applog::i(QStringLiteral("AI memory aid: no complete answer"));
    m_waitNote->setState(failed ? AiWaitNote::State::Failed : AiWaitNote::State::Hidden);
}

void LxStudyAIRememberWidget::saveAiDescription(const QString& cardContent, const QString& text)
{
    // Static, so an answer can be saved without a sheet being open.
    AiMemoryAid::saveAnswer(cardContent, text);
}

void LxStudyAIRememberWidget::showAnswer(const QString& answer)
{
    // Each call replaces the whole text, so every value given is taken as the full answer so far,
    // not a fragment.
    m_answer = answer;
    m_answerView->setAnswer(answer);
    // Until the first words come, the wait note stands alone in the middle of the page.
    m_answerView->setVisible(!answer.isEmpty());
    m_answerColumn->setStretchFactor(m_waitNote, answer.isEmpty() ? 1 : 0);
    // The first words hide a Waiting note; a Failed state is not cleared here.
    if (!answer.isEmpty() && m_waitNote->state() == AiWaitNote::State::Waiting)
        m_waitNote->setState(AiWaitNote::State::Hidden);
}

void LxStudyAIRememberWidget::copyContent()
{
    // The whole card content is copied, whatever part of it is selected.
    QApplication::clipboard()->setText(m_cardContent);
    app().toast(changeLangeString("复制成功"));
}

QString LxStudyAIRememberWidget::selectedText() const
{
    // QTextEdit marks line breaks in a selection with the paragraph separator.
    return m_contentView->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

bool LxStudyAIRememberWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A selection made with the mouse or the keyboard (Shift with the arrows, Ctrl+A).
    const bool release = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
    // Only releases on the content view or its viewport queue a rebuild; no event is ever
    // consumed, every one passes on to QWidget::eventFilter.
    if (release && (watched == m_contentView || watched == m_contentView->viewport())) {
        // After the selection settled.
        QMetaObject::invokeMethod(this, &LxStudyAIRememberWidget::buildContextMenu, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void LxStudyAIRememberWidget::buildContextMenu()
{
    const QTextCursor selection = m_contentView->textCursor();
    // This also covers queued calls that arrive after a switch to page 0.
    if (m_tab != 1 || !selection.hasSelection()) {
        dropToolbar();
        return;
    }
    // The toolbar is built once and then only placed again on later calls.
    if (!m_toolbar) {
        // The actions hold a QPointer, so an action that fires after the sheet is gone does
        // nothing.
        QPointer<LxStudyAIRememberWidget> self(this);
        auto act = [self](void (LxStudyAIRememberWidget::*action)()) {
            return [self, action] {
                if (self)
                    (self.data()->*action)();
            };
        };
        m_toolbar = new CustomTextSelectionToolbar(act(&LxStudyAIRememberWidget::copySelection),
            act(&LxStudyAIRememberWidget::readSelection), act(&LxStudyAIRememberWidget::lookUpSelection), this);
    }
    QTextCursor start(m_contentView->document());
    start.setPosition(selection.selectionStart());
    QTextCursor end(m_contentView->document());
    end.setPosition(selection.selectionEnd());
    const QRect first = m_contentView->cursorRect(start);
    const QRect last = m_contentView->cursorRect(end);
    QWidget* viewport = m_contentView->viewport();
    // On one line the centre is the midpoint of the start and end x; across lines it lies between
    // the start x and the viewport's middle. Start 40 and end 200 on one line give 120; across
    // lines in a 400-wide viewport, (40 + 200) / 2 is also 120.
    const int centre = (first.left() + (last.top() == first.top() ? last.left() : viewport->width() / 2)) / 2;
    // Both anchors are clamped to the viewport: the top of the first line and the bottom of the
    // last. A selection partly scrolled out still gets points inside the view.
    const QPoint primary = viewport->mapTo(this, QPoint(centre, std::max(0, first.top())));
    const QPoint secondary = viewport->mapTo(this, QPoint(centre, std::min(viewport->height(), last.bottom())));
    m_toolbar->place(primary, secondary);
}

void LxStudyAIRememberWidget::dropToolbar()
{
    if (!m_toolbar)
        return;
    // Hidden now but deleted later, since this may run from within the toolbar's own handlers, and
    // pointer cleared so the next build makes a new one.
    m_toolbar->hide();
    m_toolbar->deleteLater();
    m_toolbar = nullptr;
}

void LxStudyAIRememberWidget::copySelection()
{
    // As the text's own copy: the selection stays.
    m_contentView->copy();
}

void LxStudyAIRememberWidget::readSelection()
{
    const QString text = selectedText();
    // A selection of only whitespace is not sent for synthesis.
    if (text.trimmed().isEmpty())
        return;
    // Selections are read from the speech cache, synthesized into it when missing.
    QPointer<LxStudyAIRememberWidget> self(this);
    // The refusal notice takes precedence over the generic fetch error. A file is played whenever
    // its path is non-empty, even after an error, but only while the sheet still exists.
    SpeechSynthesizer::prepare(this, text, SpeechSynthesizer::engineForVoice(m_voiceId), m_voiceId,
        globals::micSoftVoice, [self](const SpeechSynthesizer::Prepared& prepared) {
            if (const QString notice = SpeechSynthesizer::refusalNotice(prepared.error); !notice.isEmpty())
                app().toast(notice);
            else if (!prepared.error.isEmpty())
                app().toast(changeLangeString(SpeechSynthesizer::kFetchError));
            if (self && !prepared.filePath.isEmpty())
                self->playFile(prepared.filePath);
        });
}

void LxStudyAIRememberWidget::playFile(const QString& path)
{
    // Recorded before playing, so it names the last file given to the player.
    m_lastPlayedFile = path;
    // One player per sheet, made on first use and owned by the sheet.
    if (!m_player) {
        m_player = new ClipPlayer(this);
    }
    // Stopped first so an earlier selection's clip is cut off before the new one starts.
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(path));
    // Selections always play at normal speed, whatever the reading speed setting says.
    m_player->setPlaybackRate(1.0);
    m_player->play();
}

void LxStudyAIRememberWidget::lookUpSelection()
{
    const QString word = selectedText();
    if (word.trimmed().isEmpty())
        return;
    App::ModalOptions options;
    options.backgroundColor = QColor(kSheetColour);
    // The word sheet has a fixed height, unlike the memory-aid sheet, which follows the window.
    options.height = kWordSheetHeight;
    // Opened over this sheet with the deck name, so the lookup prompt carries the card's deck.
    app().modalPage(this, new LxStudyCheckWordWidget(m_deckName, word), options);
}
