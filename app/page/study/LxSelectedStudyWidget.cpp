#include "page/study/LxSelectedStudyWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Preferences.h"
#include "common/StringUtil.h"
#include "common/Translations.h"
#include "component/Navigator.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LxPlayAudioWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxStudyFlagPopOverWidget.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "page/study/LxStudyStyleSettingWidget.h"
#include "page/study/LxStudyeasyAnswerWidget.h"
#include "page/study/StudyChrome.h"
#include "service/AppCore.h"
#include "service/CardActions.h"
#include "service/DbService.h"
#include "service/StudyDeckInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMoreSheetHeight = 576;
constexpr int kPanelSheetHeight = 460;
constexpr int kRemarkSheetHeight = 380;

QVariantMap colRow()
{
    return globals::cachedColRow.value_or(QVariantMap());
}

// The col.decks entry keyed by the deck id, or nothing.
std::optional<QVariantMap> deckRecord(qint64 deckId)
{
    const std::optional<OJson> decks = OrderedJson::parseObject(colRow().value("decks").toString());
    if (!decks)
        return std::nullopt;
    const auto own = decks->find(std::to_string(deckId));
    if (own == decks->end() || !own->is_object())
        return std::nullopt;
    return OrderedJson::toVariant(*own).toMap();
}

}

LxSelectedStudyWidget::LxSelectedStudyWidget(QList<QVariantMap> cards, QWidget* parent)
    : LxSelectedStudyWidget(std::move(cards), Options(), parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(const QList<qint64>& cardIds, QWidget* parent)
    : LxSelectedStudyWidget(cardRows(cardIds), Options(), parent)
{
}

LxSelectedStudyWidget::LxSelectedStudyWidget(QList<QVariantMap> cards, Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_run(std::move(cards))
    , m_readingVoice(StudyDeckInfo::defaultVoice(globals::uiLanguageCode))
{
    setObjectName("LxSelectedStudyWidget");
    Navigator::setBackAction(this, [this] { leave(); });
    m_readTimer = new QTimer(this);
    m_readTimer->setObjectName("readAloudTimer");
    m_readTimer->setSingleShot(true);
    m_readTimer->setInterval(m_options.readDelayMs);
    connect(m_readTimer, &QTimer::timeout, this, &LxSelectedStudyWidget::playContentVoice);

    buildUi();
    if (m_run.finished()) {
        // Nothing to practise: the opener pushes the page after building it.
        m_closing = true;
        app().toast(changeLangeString("当前无可练习卡片"));
        QTimer::singleShot(0, this, &LxSelectedStudyWidget::leave);
        redraw();
        return;
    }
    loadNoteData();
}

LxSelectedStudyWidget::~LxSelectedStudyWidget()
{
    if (!m_left)
        globals::randomCoverMode = false;
}

QList<QVariantMap> LxSelectedStudyWidget::cardRows(const QList<qint64>& cardIds)
{
    QList<QVariantMap> rows;
    rows.reserve(cardIds.size());
    DbService& db = AppCore::instance().db();
    for (qint64 id : cardIds)
        if (std::optional<QVariantMap> row = db.queryOne("cards", "id = ?", { id }))
            rows.append(*row);
    return rows;
}

QString LxSelectedStudyWidget::progressText() const
{
    return m_run.progressText(changeLangeString("答对"));
}

bool LxSelectedStudyWidget::acting() const
{
    return !m_closing && !currentCard().isEmpty();
}

void LxSelectedStudyWidget::buildUi()
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#LxSelectedStudyWidget { background: #F3F3F3; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    // Full-screen mode: the place in the list and the more button in a slim row over the card.
    m_fullScreenRow = new QWidget;
    m_fullScreenRow->setObjectName("fullScreenRow");
    m_fullScreenProgress = StudyChrome::statusLabel("fullScreenProgress");
    StudyChrome::fillFullScreenRow(
        this, m_fullScreenRow, QMargins(20, 4, 12, 4), m_fullScreenProgress, [this] { openMoreSettings(); });
    column->addWidget(m_fullScreenRow);

    auto* cardArea = new QWidget;
    cardArea->setObjectName("cardArea");
    auto* cardMargins = new QVBoxLayout(cardArea);
    cardMargins->setContentsMargins(12, 0, 12, 0);
    m_cardViewController = new CardViewController(m_run.currentCardId(), this);
    m_cardView = new CardView(m_cardViewController,
        [self = QPointer<LxSelectedStudyWidget>(this)](const QString& option, const QString& value) {
            if (self)
                self->onCardOptionNotify(option, value);
        });
    cardMargins->addWidget(m_cardView);
    column->addWidget(cardArea, 1);

    auto* answerArea = new QWidget;
    answerArea->setFixedHeight(75);
    auto* answerLayout = new QVBoxLayout(answerArea);
    answerLayout->setContentsMargins(0, 10, 0, 10);
    m_showAnswerButton = StudyChrome::showAnswerButton(changeLangeString("查看答案"));
    connect(m_showAnswerButton, &QPushButton::clicked, this, &LxSelectedStudyWidget::onTapShowAnswer);
    answerLayout->addWidget(m_showAnswerButton);
    QPointer<LxSelectedStudyWidget> self(this);
    m_answerBar = new LxStudyeasyAnswerWidget([self](int index) {
        if (self)
            self->onAnswer(index);
    });
    m_answerBar->setObjectName("answerBar");
    answerLayout->addWidget(m_answerBar);
    column->addWidget(answerArea);

    column->addWidget(buildToolbar());
}

QWidget* LxSelectedStudyWidget::buildTopBar()
{
    m_progress = StudyChrome::statusLabel("selectedProgress");
    StudyChrome::TopBarActions actions;
    actions.back = [this] { leave(); };
    actions.memoryAid = [this] { openMemoryAid(); };
    actions.randomCover = [this] { toggleRandomCover(); };
    actions.readingFinished = [this] { afterReading(); };
    actions.togglePlayBar = [this] { togglePlayBar(); };
    actions.more = [this] { openMoreSettings(); };
    const StudyChrome::TopBar top = StudyChrome::buildTopBar(
        this, { "studyTopBar", "studyBack", "#F3F3F3" }, m_progress, m_readingText, m_readingVoice, actions);
    m_topContent = top.content;
    m_topContent->setFixedHeight(52);
    m_randomCoverButton = top.randomCover;
    m_playAudio = top.playAudio;
    return m_topContent;
}

QWidget* LxSelectedStudyWidget::buildToolbar()
{
    StudyChrome::ToolbarActions actions;
    actions.flagSelected = [this](int flag) { onFlagSelected(flag); };
    actions.remark = [this] { openRemark(); };
    actions.collect = [this] { toggleCollect(); };
    actions.edit = [this] { editCard(); };
    m_toolbar = StudyChrome::buildToolbar(this, "studyToolbar", currentCard().value("flags").toInt(), actions);
    m_toolContent = m_toolbar.content;
    m_toolContent->setFixedHeight(64);
    return m_toolContent;
}

void LxSelectedStudyWidget::redraw()
{
    const bool fullScreen = globals::fullScreenStudyMode;
    m_topContent->setVisible(!fullScreen);
    m_toolContent->setVisible(!fullScreen);
    m_fullScreenRow->setVisible(fullScreen);
    m_progress->setText(progressText());
    m_fullScreenProgress->setText(QStringLiteral("%1/%2 ").arg(m_run.currentNumber()).arg(m_run.cardTotal()));

    StudyChrome::showRandomCover(m_randomCoverButton, globals::randomCoverMode);
    m_playAudio->setSide(m_readingText, m_readingVoice, !m_isAnswerShown);

    m_showAnswerButton->setVisible(!m_isAnswerShown);
    m_answerBar->setVisible(m_isAnswerShown && !m_closing);

    const bool hasRemark = m_currentRemark && !m_currentRemark->value("marks").toString().isEmpty();
    StudyChrome::showCardMarks(m_toolbar, currentCard().value("flags").toInt(), hasRemark, m_isCollected);
}

// ---- the card flow

void LxSelectedStudyWidget::loadNoteData()
{
    if (!acting())
        return;
    // A card of a deck that is gone keeps the decks found last; its note is still read, so that
    // collect and remark never act on the previous card's note.
    if (const std::optional<QVariantMap> deck = deckRecord(currentCard().value("did").toLongLong())) {
        m_cardDeck = deck;
        m_topDeck = SelectedStudyRun::topDeckOf(colRow(), deck->value("name").toString(), m_topDeck);
    }
    try {
        CardActions actions;
        m_currentNote = actions.note(currentCard().value("nid").toLongLong());
        // A card without its note shows as neither collected nor remarked.
        m_isCollected = m_currentNote && CardActions::hasMarkedTag(m_currentNote->value("tags").toString());
        m_currentRemark = m_currentNote ? actions.remarkOfNote(m_currentNote->value("id").toLongLong())
                                        : std::nullopt;
    } catch (const DbError& e) {
        AppCore::instance().e(
            QStringLiteral("selected study: note of card %1 not read: %2").arg(m_run.currentCardId()).arg(e.message()));
    }
    redraw();
}

void LxSelectedStudyWidget::onTapShowAnswer()
{
    if (!acting())
        return;
    if (m_isAnswerShown) {
        m_isAnswerShown = false;
        redraw();
        m_cardViewController->flipFront();
        return;
    }
    m_cardViewController->flipBack();
    m_isAnswerShown = true;
    redraw();
}

void LxSelectedStudyWidget::onAnswer(int index)
{
    if (!acting() || !m_isAnswerShown)
        return;
    if (!m_run.answer(index)) {
        finish();
        return;
    }
    m_isAnswerShown = false;
    m_cardViewController->changeToCard(m_run.currentCardId());
    redraw();
    loadNoteData();
}

void LxSelectedStudyWidget::showNextCard()
{
    if (!acting())
        return;
    if (!m_run.moveOn()) {
        finish();
        return;
    }
    m_isAnswerShown = false;
    m_cardViewController->changeToCard(m_run.currentCardId());
    redraw();
    loadNoteData();
}

void LxSelectedStudyWidget::finish()
{
    app().toast(QStringLiteral("已经学完"));
    leave();
}

void LxSelectedStudyWidget::onCardOptionNotify(const QString& option, const QString&)
{
    if (option == QStringLiteral("refreshContent") && !m_closing)
        m_readTimer->start();
}

void LxSelectedStudyWidget::playContentVoice()
{
    if (!acting())
        return;
    QPointer<LxSelectedStudyWidget> self(this);
    m_cardViewController->getShownSideText([self](const CardViewController::SideText& side) {
        if (!self || self->m_closing || !side.text)
            return;
        // The page turned meanwhile: the side on its way brings its own text.
        if (side.front == self->m_isAnswerShown)
            return;
        const qint64 voiceDeck = StudyDeckInfo::voiceDeckId(colRow(), self->currentCard().value("did").toLongLong());
        self->m_readingVoice = StudyDeckInfo::sideVoice(app().sp(), voiceDeck, !side.front, globals::uiLanguageCode);
        self->m_readingText = StringUtil::removeHtmlTags(*side.text);
        self->redraw();
    });
}

void LxSelectedStudyWidget::afterReading()
{
    // The question was read: on to the answer when the reader says so.
    if (app().sp().getBool("audioReadAutoToBackEnable") == true && !m_isAnswerShown)
        onTapShowAnswer();
}

void LxSelectedStudyWidget::togglePlayBar()
{
    m_playBarVisible = !m_playBarVisible;
    redraw();
}

void LxSelectedStudyWidget::leave()
{
    if (m_left)
        return;
    m_left = true;
    m_closing = true;
    m_readTimer->stop();
    globals::randomCoverMode = false;
    App::routerPop(this);
}

// ---- the card actions

void LxSelectedStudyWidget::actionFailed(const QString& action, const std::exception& error)
{
    app().e(QStringLiteral("selected study: %1 of card %2 failed: %3")
                .arg(action)
                .arg(m_run.currentCardId())
                .arg(QString::fromUtf8(error.what())));
    app().toast(DbError::shownText(error, changeLangeString("操作失败，请重试")));
}

void LxSelectedStudyWidget::resetCard()
{
    if (!acting())
        return;
    try {
        const std::optional<QVariantMap> row = CardActions().resetCard(m_run.currentCardId());
        if (!row)
            return;
        m_run.replaceCurrent(*row);
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("reset"), e);
        return;
    }
    app().toast(QStringLiteral("重置成功"));
    loadNoteData();
}

void LxSelectedStudyWidget::suspendCard()
{
    if (!acting())
        return;
    const bool suspended = currentCard().value("queue").toInt() == -1;
    try {
        CardActions actions;
        const bool changed = suspended ? actions.resumeCard(m_run.currentCardId())
                                       : actions.suspendCard(m_run.currentCardId());
        if (!changed)
            return;
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("suspend"), e);
        return;
    }
    app().toast(suspended ? QStringLiteral("恢复成功") : QStringLiteral("暂停成功"));
    showNextCard();
}

void LxSelectedStudyWidget::deleteCard()
{
    if (!acting())
        return;
    try {
        if (!CardActions().deleteCard(m_run.currentCardId()))
            return;
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("delete"), e);
        return;
    }
    app().toast(QStringLiteral("删除成功"));
    showNextCard();
}

void LxSelectedStudyWidget::undo()
{
    // Answers here are never stored: there is nothing to take back.
    app().toast(changeLangeString("没有可执行的操作"));
}

void LxSelectedStudyWidget::onFlagSelected(int flag)
{
    if (!acting())
        return;
    try {
        CardActions().setFlag(m_run.currentCardId(), flag);
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("flag"), e);
        return;
    }
    QVariantMap row = currentCard();
    row["flags"] = flag;
    m_run.replaceCurrent(row);
    redraw();
}

void LxSelectedStudyWidget::toggleCollect()
{
    if (!acting() || !m_currentNote)
        return;
    const bool collected = !m_isCollected;
    try {
        const std::optional<QString> tags
            = CardActions().setCollected(m_run.currentCardId(), m_currentNote->value("id").toLongLong(), collected);
        if (tags)
            (*m_currentNote)["tags"] = *tags;
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("collect"), e);
        return;
    }
    m_isCollected = collected;
    redraw();
}

void LxSelectedStudyWidget::openRemark()
{
    if (!acting())
        return;
    const QString text = m_currentRemark ? m_currentRemark->value("marks").toString() : QString();
    StudyChrome::openRemarkSheet(
        this, kRemarkSheetHeight, text, [this](const QString& entered) { saveRemark(entered); });
}

void LxSelectedStudyWidget::saveRemark(const QString& text)
{
    if (!acting() || !m_currentNote)
        return;
    try {
        m_currentRemark = CardActions().saveRemark(
            m_run.currentCardId(), m_currentNote->value("id").toLongLong(), m_currentRemark, text);
    } catch (const DbError& e) {
        actionFailed(QStringLiteral("remark"), e);
        return;
    }
    redraw();
}

void LxSelectedStudyWidget::shareCard()
{
    if (m_closing)
        return;
    if (!m_currentNote) {
        app().toast(QStringLiteral("无笔记内容"));
        return;
    }
    // The share sheet comes later.
    app().toast(changeLangeString("敬请期待"));
}

void LxSelectedStudyWidget::editCard()
{
    if (!acting() || !m_cardDeck)
        return;
    QPointer<LxSelectedStudyWidget> self(this);
    app().routerPush(this, new LxCreatCardsWidget(*m_cardDeck, currentCard(), [self] {
        if (self && !self->m_closing)
            self->m_cardViewController->refresh();
    }));
}

void LxSelectedStudyWidget::toggleRandomCover()
{
    if (m_closing)
        return;
    globals::randomCoverMode = !globals::randomCoverMode;
    redraw();
    m_cardViewController->randomCover();
}

void LxSelectedStudyWidget::openMemoryAid()
{
    if (m_closing || currentCard().isEmpty())
        return;
    StudyChrome::openMemoryAid(this, m_cardViewController, currentCard().value("did").toLongLong(), m_isAnswerShown,
        [this] { return !m_closing; });
}

void LxSelectedStudyWidget::openReadSettings()
{
    if (m_closing || !m_topDeck)
        return;
    StudyChrome::openSheet(
        this, new LxStudyReadSettingWidget(m_topDeck->value("id").toLongLong()), LxStudyReadSettingWidget::kSheetHeight);
}

void LxSelectedStudyWidget::openMoreSettings()
{
    if (!acting())
        return;
    QPointer<LxSelectedStudyWidget> self(this);
    auto act = [self](void (LxSelectedStudyWidget::*action)()) {
        return [self, action] {
            if (self && !self->m_closing)
                (self.data()->*action)();
        };
    };
    LxStudyMoreSettingWidget::Callbacks callbacks;
    callbacks.shareCallBack = act(&LxSelectedStudyWidget::shareCard);
    callbacks.cancelCallBack = act(&LxSelectedStudyWidget::undo);
    callbacks.deleteCallBack = act(&LxSelectedStudyWidget::deleteCard);
    callbacks.suspendCallBack = act(&LxSelectedStudyWidget::suspendCard);
    callbacks.resetCallBack = act(&LxSelectedStudyWidget::resetCard);
    callbacks.readSettingCallBack = act(&LxSelectedStudyWidget::openReadSettings);
    callbacks.styleSettingCallBack = act(&LxSelectedStudyWidget::openStyleSettings);
    callbacks.refreshCallBack = act(&LxSelectedStudyWidget::redraw);
    StudyChrome::openSheet(this, new LxStudyMoreSettingWidget(callbacks, currentCard()), kMoreSheetHeight);
}

void LxSelectedStudyWidget::openStyleSettings()
{
    if (m_closing)
        return;
    QPointer<LxSelectedStudyWidget> self(this);
    auto* panel = new LxStudyStyleSettingWidget([self] {
        if (self && !self->m_closing)
            self->m_cardViewController->refresh();
    });
    StudyChrome::openSheet(this, panel, kPanelSheetHeight);
}
