/*
 * Runs an AiCardGenerator from a page. A file picked with the upload button goes to the
 * generator's start. The generator's changed, cleanupFinished, finished and failed signals all
 * lead to refresh, which redraws the deck line, the status or failure with its retry button, and
 * the pair count, all from the generator's state. pairsAdded appends one card per new pair to a
 * horizontal strip, counting with m_shownPairs so that no pair is built twice, then glides the
 * strip to its end. Save writes the generated pairs into the picked deck. Going back or destroying
 * the page stops the generator.
 */
#include "page/import/LxAICreatCardsWidget.h"

#include "component/FileChooser.h"
#include "App.h"
#include "common/Global.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/PrimaryButton.h"
#include "component/ReadableColumn.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/import/ImportTargetRows.h"
#include "service/import/AiCardGenerator.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

// Colours only this file uses.
#define AI_CREAT_CARDS_DIVIDER "rgba(51, 51, 51, 10)"

namespace {

// Builds a named label styled by a stylesheet, for the page's text rows.
QLabel* rowLabel(const QString& name, const QString& style)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

// One pair as a card of the row: the question over a divider over the answer.
QWidget* pairCard(const AiCardRules::Pair& pair, int index)
{
    auto* card = new QFrame;
    // The card's name carries its index, so the ID selector styles that one card and no other card
    // or its children.
    card->setObjectName(QStringLiteral("aiPair%1").arg(index));
    card->setStyleSheet(QStringLiteral("#aiPair%1 { background: white; border-radius: 15px; }").arg(index));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    // The card takes ownership of the shadow effect.
    card->setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* question = new QLabel(pair.question);
    question->setObjectName("aiPairQuestion");
    // Plain-text format keeps markup in a generated question from being rendered as rich text.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setStyleSheet("color: black; font-size: 20px;");
    // The question is capped at five lines plus 8 px. With a line spacing of 24 px that is 128 px,
    // so a long question does not push the answer off the card.
    question->setMaximumHeight(question->fontMetrics().lineSpacing() * 5 + 8);
    column->addWidget(question);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet("background: " AI_CREAT_CARDS_DIVIDER ";");
    column->addWidget(divider);
    auto* answer = new QLabel(pair.answer);
    answer->setObjectName("aiPairAnswer");
    answer->setTextFormat(Qt::PlainText);
    answer->setWordWrap(true);
    answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    answer->setStyleSheet("color: " LOOK_TEXT "; font-size: 16px;");
    // The answer gets the stretch, so it fills whatever height the card has left.
    column->addWidget(answer, 1);
    return card;
}

} // namespace

LxAICreatCardsWidget::LxAICreatCardsWidget(std::function<void()> onClosed, QWidget* parent)
    : QWidget(parent)
    , m_onClosed(std::move(onClosed))
    , m_generator(new AiCardGenerator(this, app().sp()))
{
    m_generator->setLanguageCode(globals::uiLanguageCode);
    setObjectName("LxAICreatCardsWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxAICreatCardsWidget { background: " LOOK_PAGE "; }");
    auto* column = new QVBoxLayout(this);
    AppLook::keepPageReadable(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPushButton* save = nullptr;
    // The importer bar's start button is reused as the save button, with new text and a new object
    // name.
    column->addWidget(ImportTargetRows::pageBar(this, changeLangeString("全自动制卡"), save));
    save->setText(changeLangeString("保存"));
    save->setObjectName("saveAiCards");
    connect(save, &QPushButton::clicked, this, &LxAICreatCardsWidget::saveCards);
    // Leaving stops the section loop; the generator goes with the page.
    Navigator::setBackAction(this, [this] {
        m_generator->stop();
        App::routerPop(this);
    });

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 26);
    body->setSpacing(8);
    QPushButton* upload
        = PrimaryButton::make(changeLangeString("上传文件(支持word,pdf,图片等)"), QStringLiteral("aiUploadFile"), 45);
    connect(upload, &QPushButton::clicked, this, &LxAICreatCardsWidget::pickFile);
    body->addWidget(upload);

    m_deckRow = new QPushButton;
    m_deckRow->setObjectName("aiDeckRow");
    m_deckRow->setFixedHeight(32);
    m_deckRow->setCursor(Qt::PointingHandCursor);
    m_deckRow->setStyleSheet("#aiDeckRow { border: none; background: transparent; border-radius: 6px; }"
                             "#aiDeckRow:hover { background: " LOOK_PAGE_HOVER
                             "; } #aiDeckRow:pressed { background: " LOOK_PAGE_PRESSED "; }");
    auto* deckLine = new QHBoxLayout(m_deckRow);
    deckLine->setContentsMargins(4, 0, 4, 0);
    m_deckText = rowLabel("aiDeckText", "color: " LOOK_TEXT "; font-size: 12px; background: transparent;");
    m_deckText->setAttribute(Qt::WA_TransparentForMouseEvents);
    deckLine->addWidget(m_deckText, 1);
    // refresh hides this arrow until a deck is picked or a file title exists.
    m_deckArrow = new QLabel;
    m_deckArrow->setPixmap(
        AppIcons::icon("chevron-left", QColor(LOOK_INK_UNSELECTED)).pixmap(14, 14).transformed(QTransform().scale(-1, 1)));
    m_deckArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_deckArrow->setStyleSheet("background: transparent;");
    deckLine->addWidget(m_deckArrow);
    connect(m_deckRow, &QPushButton::clicked, this, &LxAICreatCardsWidget::openDeckPicker);
    body->addWidget(m_deckRow);

    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(12);
    m_status = rowLabel("aiStatus", "color: " LOOK_TEXT "; font-size: 14px;");
    m_status->setWordWrap(true);
    statusLine->addWidget(m_status, 1);
    // After a failure: repeat the step that failed.
    m_retry = PrimaryButton::make(changeLangeString("重试"), QStringLiteral("aiRetry"), 32);
    m_retry->hide();
    // Retry goes straight to the generator, which repeats the step that failed.
    connect(m_retry, &QPushButton::clicked, this, [this] { m_generator->retry(); });
    statusLine->addWidget(m_retry);
    body->addLayout(statusLine);
    m_count = rowLabel("aiPairCount", "color: " LOOK_TEXT "; font-size: 14px;");
    body->addWidget(m_count);

    m_pairScroll = new QScrollArea;
    m_pairScroll->setObjectName("aiPairRow");
    m_pairScroll->setFrameShape(QFrame::NoFrame);
    m_pairScroll->setWidgetResizable(true);
    // The strip scrolls only sideways, and the pair cards set its height.
    m_pairScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pairScroll->setStyleSheet("QScrollArea { background: transparent; }");
    auto* strip = new QWidget;
    strip->setObjectName("aiPairStrip");
    strip->setStyleSheet("#aiPairStrip { background: " LOOK_PAGE "; }");
    m_pairRow = new QHBoxLayout(strip);
    m_pairRow->setContentsMargins(16, 25, 16, 16);
    m_pairRow->setSpacing(32);
    // The trailing stretch stays last. Cards are inserted before it at count()-1, so they line up
    // from the left.
    m_pairRow->addStretch(1);
    m_pairScroll->setWidget(strip);
    body->addWidget(m_pairScroll, 1);
    column->addLayout(body, 1);

    connect(m_generator, &AiCardGenerator::changed, this, &LxAICreatCardsWidget::refresh);
    connect(m_generator, &AiCardGenerator::pairsAdded, this, &LxAICreatCardsWidget::addPairCards);
    connect(m_generator, &AiCardGenerator::notice, this, [](const QString& text) { app().toast(text); });
    connect(m_generator, &AiCardGenerator::cleanupStarted, this,
        [this] { m_status->setText(changeLangeString("清理缓存中～")); });
    connect(m_generator, &AiCardGenerator::cleanupFinished, this, &LxAICreatCardsWidget::refresh);
    connect(m_generator, &AiCardGenerator::finished, this, &LxAICreatCardsWidget::refresh);
    connect(m_generator, &AiCardGenerator::failed, this, &LxAICreatCardsWidget::refresh);
    // The first refresh shows the generator's idle state before any signal arrives.
    refresh();
}

LxAICreatCardsWidget::~LxAICreatCardsWidget()
{
    // The generator is stopped before onClosed runs, so the callback sees no generation still
    // going.
    m_generator->stop();
    if (m_onClosed)
        m_onClosed();
}

void LxAICreatCardsWidget::setPickedDeck(const QVariantMap& deck)
{
    m_pickedDeck = deck;
    refresh();
}

void LxAICreatCardsWidget::pickFile()
{
    const QString path
        = FileChooser::openFile(this, changeLangeString("上传文件(支持word,pdf,图片等)"), filekinds::Kind::AiDocument);
    if (!path.isEmpty())
        uploadFile(path);
}

void LxAICreatCardsWidget::uploadFile(const QString& path) { m_generator->start(path); }

void LxAICreatCardsWidget::openDeckPicker()
{
    // A failed read counts as no decks: no picker opens, and deckRecords has already shown the
    // error.
    const QVariantList decks = ImportTargetRows::deckRecords().value_or(QVariantList());
    if (decks.isEmpty())
        return;
    QPointer<LxAICreatCardsWidget> self(this);
    app().routerPush(this,
        new LxSelectDecksWidget(decks, decks.first().toMap().value("id").toLongLong(), std::nullopt,
            [self](const QVariantMap& deck) {
                if (self)
                    self->setPickedDeck(deck);
            }));
}

void LxAICreatCardsWidget::saveCards()
{
    // Without a collection the click does nothing and shows no message.
    if (!app().hasDb())
        return;
    // The deck may still be unset, and it is passed to the generator as it is.
    const auto saved = m_generator->save(app().db(), m_pickedDeck);
    // The toast shows the save's own message on success and the error message otherwise.
    app().toast(saved.ok() ? saved.data.message() : saved.shownMessage());
}

void LxAICreatCardsWidget::refresh()
{
    const QString fileTitle = m_generator->fileTitle();
    // The line shows the picked deck's full name, with any "::" path kept. With no deck picked, it
    // shows the file title followed by the generator's upload text.
    m_deckText->setText(m_pickedDeck ? m_pickedDeck->value("name").toString() : fileTitle + m_generator->uploadText());
    // The arrow shows once there is a deck or a file title to show.
    m_deckArrow->setVisible(m_pickedDeck || !fileTitle.isEmpty());
    // canRetry also serves as the failed state: it chooses the failure text, the danger colour and
    // the retry button.
    const bool failed = m_generator->canRetry();
    m_status->setText(failed ? m_generator->failure() : m_generator->statusText());
    m_status->setStyleSheet(failed ? "color: " LOOK_DANGER
                                     "; font-size: 14px;" : "color: " LOOK_TEXT "; font-size: 14px;");
    m_retry->setVisible(failed);
    // The count stays empty until a file title exists.
    m_count->setText(fileTitle.isEmpty()
            ? QString()
            : changeLangeString("已经创建卡片数量：") + QString::number(m_generator->pairs().size()));
}

void LxAICreatCardsWidget::addPairCards(int)
{
    const auto& pairs = m_generator->pairs();
    // Each card is 72% of the viewport's width, and at least 200 px. A 500 px viewport gives 360
    // px, and a 250 px viewport gives 180, raised to 200.
    const int width = qMax(200, int(m_pairScroll->viewport()->width() * 0.8 * 0.9));
    // The loop starts from m_shownPairs, so only pairs added since the last call are built. The
    // signal's int argument is ignored.
    for (; m_shownPairs < pairs.size(); ++m_shownPairs) {
        QWidget* card = pairCard(pairs.at(m_shownPairs), m_shownPairs);
        card->setFixedWidth(width);
        m_pairRow->insertWidget(m_pairRow->count() - 1, card);
    }
    refresh();
    // Half a second later the row glides to the newest pair.
    QPointer<QScrollArea> scroll(m_pairScroll);
    QTimer::singleShot(500, this, [scroll] {
        if (!scroll)
            return;
        auto* glide = new QPropertyAnimation(scroll->horizontalScrollBar(), "value", scroll);
        glide->setDuration(1000);
        glide->setEasingCurve(QEasingCurve::InOutCubic);
        // The maximum is read when the timer fires, after the new cards have had half a second to
        // lay out and widen the strip.
        glide->setEndValue(scroll->horizontalScrollBar()->maximum());
        // The animation deletes itself when it stops. Until then the scroll area, as its parent,
        // also owns it.
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}
