#include "page/import/LxTextImportWidget.h"

#include "component/FileChooser.h"
#include "component/LookColours.h"
#include "component/ReadableColumn.h"
#include "App.h"
#include "common/Translations.h"
#include "page/import/ImportProgressPanel.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/ImportTextBox.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/import/CardImportJob.h"
#include "service/import/CardImportRun.h"
#include "service/import/CardPieces.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// Colours only this file uses.
#define TEXT_IMPORT_BORDER "#E3E6ED"

namespace {

QLineEdit* separatorInput(const QString& name, const QString& text)
{
    auto* input = new QLineEdit(text);
    input->setObjectName(name);
    input->setPlaceholderText(QStringLiteral("请输入字段分割符"));
    input->setFixedWidth(140);
    input->setStyleSheet("QLineEdit { background: white; border: 1px solid " TEXT_IMPORT_BORDER
                         "; border-radius: 6px;"
                         " padding: 4px 8px; font-size: 14px; color: " LOOK_TEXT "; }");
    return input;
}

QWidget* labelled(const QString& label, QWidget* input)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(label);
    text->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    line->addWidget(text);
    line->addStretch(1);
    line->addWidget(input);
    return row;
}

} // namespace

LxTextImportWidget::LxTextImportWidget(std::function<void()> callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setObjectName("LxTextImportWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxTextImportWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton* start = nullptr;
    column->addWidget(ImportTargetRows::pageBar(this, changeLangeString("文本制卡"), start));
    connect(start, &QPushButton::clicked, this, &LxTextImportWidget::creatCards);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* body = new QWidget;
    body->setObjectName("textImportBody");
    body->setStyleSheet("#textImportBody { background: " LOOK_PAGE "; }");
    auto* form = new QVBoxLayout(body);
    form->setContentsMargins(16, 8, 16, 16);
    form->setSpacing(12);

    m_targets = new ImportTargetRows;
    form->addWidget(m_targets);
    m_fieldSeparator = separatorInput("fieldSeparator", QStringLiteral("**"));
    m_cardSeparator = separatorInput("cardSeparator", QStringLiteral("//"));
    form->addWidget(labelled(changeLangeString("字段分隔符"), m_fieldSeparator));
    form->addWidget(labelled(changeLangeString("卡片之间分隔符"), m_cardSeparator));

    auto* loadRow = new QHBoxLayout;
    auto* instruction = new QLabel(changeLangeString("请按如下格式加文本内容"));
    instruction->setStyleSheet("color: " LOOK_TEXT "; font-size: 14px;");
    loadRow->addWidget(instruction);
    loadRow->addStretch(1);
    auto* load = new QPushButton(changeLangeString("导入.txt文本"));
    load->setObjectName("loadTextFile");
    load->setCursor(Qt::PointingHandCursor);
    load->setStyleSheet("QPushButton { background: white; border: 1px solid " LOOK_INK_UNSELECTED
                        "; border-radius: 6px;"
                        " padding: 5px 12px; color: " LOOK_TEXT "; font-size: 13px; }"
                        "QPushButton:hover { background: " LOOK_ROW_HOVER
                        "; } QPushButton:pressed { background: " LOOK_ROW_PRESSED "; }");
    connect(load, &QPushButton::clicked, this, &LxTextImportWidget::pickTextFile);
    loadRow->addWidget(load);
    form->addLayout(loadRow);

    m_content = new ImportTextBox([this](const QString& text) { return pasteText(text); });
    m_content->setObjectName("importContent");
    m_content->installEventFilter(this);
    m_content->setFixedHeight(360);
    m_content->setStyleSheet("QPlainTextEdit { background: white; border: none; border-radius: 8px; padding: 8px;"
                             " font-size: 14px; color: " LOOK_TEXT "; }");
    form->addWidget(m_content);
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_panel = new ImportProgressPanel(this);

    connect(m_targets, &ImportTargetRows::modelChanged, this, &LxTextImportWidget::showExample);
    connect(m_fieldSeparator, &QLineEdit::textChanged, this, &LxTextImportWidget::showExample);
    connect(m_cardSeparator, &QLineEdit::textChanged, this, &LxTextImportWidget::showExample);
    showExample();
}

LxTextImportWidget::~LxTextImportWidget()
{
    if (m_callback)
        m_callback();
}

void LxTextImportWidget::showExample()
{
    m_content->setPlaceholderText(CardPieces::exampleText(
        m_targets->modelId(), m_targets->fieldNames(), m_fieldSeparator->text(), m_cardSeparator->text()));
}

void LxTextImportWidget::pickTextFile()
{
    const QString path = FileChooser::openFile(this, changeLangeString("导入.txt文本"), filekinds::Kind::Text);
    if (!path.isEmpty())
        loadTextFile(path);
}

bool LxTextImportWidget::isBusy() const
{
    return (m_job && m_job->isRunning()) || filling();
}

void LxTextImportWidget::runJob(CardImportJob::Work work, const QString& firstText, std::function<void()> done,
    std::function<void()> afterWork)
{
    m_job = new CardImportJob(std::move(work), this);
    m_job->setAfterWork(std::move(afterWork));
    connect(m_job, &CardImportJob::progress, m_panel, &ImportProgressPanel::showProgress);
    connect(m_job, &CardImportJob::finished, this, [this, done = std::move(done)] {
        m_panel->hide();
        m_job->deleteLater();
        m_job = nullptr;
        done();
        // A loaded text still going into the box ends the step when it is all there.
        if (!filling())
            emit jobFinished();
    });
    m_panel->showProgress(firstText, -1);
    m_job->start();
}

void LxTextImportWidget::loadTextFile(const QString& path)
{
    if (isBusy())
        return;
    // A large file is read and decoded off the window's thread.
    auto loaded = std::make_shared<ResultOf<QString>>();
    runJob([path, loaded](const CardImportJob::Report& report) { *loaded = CardImportRun::readText(path, report); },
        QStringLiteral("读取文件"), [this, loaded] {
            if (loaded->ok()) {
                fillContent(loaded->data);
                return;
            }
            // A file that was read but gave no text empties the box, as one step undo takes back;
            // an unreadable or a refused one leaves it.
            if (loaded->kind != ErrorKind::Storage && loaded->message != CardImportRun::textTooLargeText())
                fillContent({});
            app().toast(loaded->shownMessage());
        });
}

void LxTextImportWidget::fillContent(const QString& text)
{
    // In place of the whole text, and not by clearing the box, which would drop its undo steps.
    QTextCursor all(m_content->document());
    all.select(QTextCursor::Document);
    startFill(all, text, 0);
}

bool LxTextImportWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && isBusy()) {
        if (event->type() == QEvent::InputMethod)
            return true;
        // A paste goes on to be refused with a word; every other key waits for the page.
        if (event->type() == QEvent::KeyPress)
            return !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
    }
    return QWidget::eventFilter(watched, event);
}

bool LxTextImportWidget::pasteText(const QString& pasted)
{
    // Refused while a file or the cards are on their way: the page takes nothing else meanwhile.
    if (isBusy()) {
        app().toast(changeLangeString("正在处理文本，请稍后再粘贴"));
        return true;
    }
    // As the box takes a pasted text: every kind of line break is one.
    QString text = CardPieces::withLineFeeds(pasted);
    if (text.size() <= kLongestQuickPaste) {
        qsizetype longestLine = 0;
        for (const QStringView line : QStringView(text).tokenize(u'\n'))
            longestLine = std::max(longestLine, line.size());
        if (longestLine <= m_longestShownPiece)
            return false;
    }
    const qsizetype pastedSize = text.size();
    // The rest of the block goes in after the text, so that the block the text ends in is held to
    // the same length as the others.
    QTextCursor at = m_content->textCursor();
    QTextCursor rest(m_content->document());
    rest.setPosition(at.selectionEnd());
    rest.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text += rest.selectedText();
    at.setPosition(at.selectionStart());
    at.setPosition(rest.position(), QTextCursor::KeepAnchor);
    startFill(at, std::move(text), pastedSize);
    return true;
}

void LxTextImportWidget::startFill(QTextCursor at, QString text, qsizetype cursorAfter)
{
    // What the text replaces goes first, a piece at a time as well: taken out at once, a box of
    // 100,000 cards holds the window for a second while every block's removal is recorded for
    // undo. The first piece opens the one undo step that the whole fill is, and each turn of the
    // fill joins it.
    m_removing = at.selectionEnd() - at.selectionStart();
    at.setPosition(at.selectionStart());
    m_fillJoins = false;
    m_filling = std::move(text);
    m_filled = 0;
    m_fillAt = at;
    m_cursorAfter = cursorAfter;
    if (m_cursorAfter == 0) {
        m_cursorMark = at;
        m_cursorMark.setKeepPositionOnInsert(true);
    }
    m_panel->showProgress(changeLangeString("正在填入文本"), 0);
    QTimer::singleShot(0, this, &LxTextImportWidget::fillNextPieces);
}

void LxTextImportWidget::fillNextPieces()
{
    constexpr qsizetype kPiece = 16 * 1024;
    constexpr qint64 kTurnMs = 12;
    constexpr int kRemovedBlocks = 500;
    QElapsedTimer turn;
    turn.start();
    QTextCursor& cursor = m_fillAt;
    const QTextDocument* document = m_content->document();
    while (m_removing > 0 && turn.elapsed() < kTurnMs) {
        // A few hundred blocks at a time, whole: the removal of each is recorded on its own.
        qsizetype end = cursor.position() + m_removing;
        const QTextBlock later = document->findBlockByNumber(cursor.block().blockNumber() + kRemovedBlocks);
        if (later.isValid() && later.position() < end)
            end = later.position();
        m_removing -= end - cursor.position();
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        if (m_fillJoins)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.endEditBlock();
        m_fillJoins = true;
    }
    const qsizetype size = m_filling.size();
    while (m_removing == 0 && m_filled < size && turn.elapsed() < kTurnMs) {
        qsizetype end = std::min(size, m_filled + kPiece);
        if (end < size) {
            // Cut after a line break where there is one, never inside a character.
            // Looked for in this piece only: a text of one long line is not searched again and again.
            const qsizetype inPiece = QStringView(m_filling).sliced(m_filled, end - m_filled).lastIndexOf(u'\n');
            if (inPiece >= 0)
                end = m_filled + inPiece + 1;
            else if (m_filling.at(end - 1).isHighSurrogate())
                --end;
        }
        // A piece ends where the box's cursor is to go, to mark the place.
        if (m_filled < m_cursorAfter && end > m_cursorAfter)
            end = m_cursorAfter;
        // Each piece ends its edit block, so that the box lays it out within the turn, and the
        // next one joins it again: the whole fill is one undo step.
        if (m_fillJoins)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        insertShownPieces(cursor, m_filled, end);
        cursor.endEditBlock();
        m_fillJoins = true;
        m_filled = end;
        if (m_filled == m_cursorAfter) {
            m_cursorMark = cursor;
            m_cursorMark.setKeepPositionOnInsert(true);
        }
    }
    if (m_removing > 0 || m_filled < size) {
        const double done = size > 0 ? double(m_filled) / double(size) : 0.0;
        m_panel->showProgress(changeLangeString("正在填入文本"), done);
        QTimer::singleShot(0, this, &LxTextImportWidget::fillNextPieces);
        return;
    }
    m_filling.clear();
    m_filled = 0;
    m_fillAt = {};
    m_fillJoins = false;
    QTextCursor shown(m_content->document());
    shown.setPosition(m_cursorMark.position());
    m_cursorMark = {};
    m_content->setTextCursor(shown);
    m_panel->hide();
    emit jobFinished();
}

void LxTextImportWidget::insertShownPieces(QTextCursor& cursor, qsizetype from, qsizetype to)
{
    const QStringView text(m_filling);
    qsizetype pending = from; // not inserted yet
    qsizetype at = from;
    qsizetype blockChars = cursor.positionInBlock();
    while (at < to) {
        const qsizetype inLine = text.sliced(at, to - at).indexOf(u'\n');
        const qsizetype lineEnd = inLine < 0 ? to : at + inLine;
        while (blockChars + (lineEnd - at) > m_longestShownPiece) {
            const qsizetype room = m_longestShownPiece - blockChars;
            const qsizetype cut = room > 0 ? pieceEnd(at, at + room) : at;
            ImportTextBox::insertLines(cursor, QStringView(m_filling).sliced(pending, cut - pending));
            ImportTextBox::insertBreak(cursor, true);
            pending = at = cut;
            blockChars = 0;
        }
        blockChars += lineEnd - at;
        if (inLine < 0)
            break;
        at = lineEnd + 1;
        blockChars = 0;
    }
    if (pending < to)
        ImportTextBox::insertLines(cursor, QStringView(m_filling).sliced(pending, to - pending));
}

qsizetype LxTextImportWidget::pieceEnd(qsizetype from, qsizetype limit) const
{
    const QStringView text(m_filling);
    const qsizetype nearFrom = from + (limit - from) / 2;
    const QStringView near = text.sliced(nearFrom, limit - nearFrom);
    const QString separator = m_cardSeparator->text();
    if (!separator.isEmpty())
        if (const qsizetype found = near.lastIndexOf(separator); found >= 0 && found + separator.size() <= near.size())
            return nearFrom + found + separator.size();
    if (const qsizetype space = near.lastIndexOf(u' '); space >= 0)
        return nearFrom + space + 1;
    qsizetype cut = limit;
    // Never between the halves of a character or before a mark that belongs to the one before.
    while (cut - 1 > from && cut < text.size()
        && (text[cut - 1].isHighSurrogate() || text[cut].isMark() || text[cut].isLowSurrogate()))
        --cut;
    return cut;
}

QString LxTextImportWidget::contentText() const
{
    return m_content->text();
}

void LxTextImportWidget::creatCards()
{
    if (isBusy())
        return;
    if (!m_targets->deck()) {
        app().toast(changeLangeString("请选择一个记忆库"));
        return;
    }
    const QString content = contentText();
    if (content.isEmpty()) {
        app().toast(QStringLiteral("请输入内容"));
        return;
    }
    // Cutting the text and writing the cards run on a worker with a connection of its own.
    auto written = std::make_shared<ResultOf<BulkCardWriter::Outcome>>();
    runJob(
        [content, fieldSeparator = m_fieldSeparator->text(), cardSeparator = m_cardSeparator->text(),
            modelId = m_targets->modelId(), deckId = m_targets->deck()->value("id").toLongLong(),
            collection = app().db().path(), written](const CardImportJob::Report& report) {
            const auto pieces = CardPieces::fromText(content, fieldSeparator, cardSeparator, modelId);
            *written = CardImportRun::writeCards(collection, pieces, modelId, deckId, {}, report);
        },
        changeLangeString("正在制卡"),
        [this, written] {
            if (!written->ok()) {
                app().toast(written->shownMessage());
                return;
            }
            app().toast(written->data.message());
            m_content->clear();
        },
        // Every screen follows what the write committed, whether or not this page is still there.
        [written] {
            if (written->ok() && app().hasDb())
                CollectionChanges::announceAll(app().db());
        });
}
