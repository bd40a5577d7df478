/*
 * Shows one card inside a rounded white frame. A stacked layout switches among an empty area, a
 * read-failure label, a viewer-unavailable label and a web view whose page is served from this
 * view's own CardPageContent slot; the tag bar and the flip overlay lie on top. After
 * construction, onCreate installs the viewer bundle and, if the controller names a card, fetches
 * it and shows its front. Each side rebuilds the slot's html and loads a URL with a new serial.
 * Load events, queued text requests and script callbacks are checked against m_serial, so results
 * from an earlier side are ignored. Page messages arrive on four web channels, pass one rate
 * limiter, and lead to galleries, linked-card sheets, sounds or toasts.
 */
#include "component/CardView.h"

#include "component/CollectionFollower.h"
#include "common/UserToast.h"
#include "common/Log.h"
#include "common/AppPreferences.h"
#include "common/CardCss.h"
#include "common/CardPage.h"
#include "common/CardViewScript.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ViewerFileAccess.h"
#include "common/ViewerMessages.h"
#include "common/Translations.h"
#include "component/CardAudioPlayer.h"
#include "common/MessageRateLimiter.h"
#include "component/CardChannelEndpoint.h"
#include "component/CardFlipOverlay.h"
#include "component/CardSchemeHandler.h"
#include "component/CardTagBar.h"
#include "component/CardWebPage.h"
#include "component/CardWebProfile.h"
#include "component/LookColours.h"
#include "service/cards/CardActions.h"
#include "service/cards/CardService.h"
#include "service/files/FileService.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTags.h"
#include "service/files/WebBaseService.h"
#include "service/study/StudyPreferences.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

constexpr int kCornerRadius = 14;
constexpr int kTopGap = 10;
constexpr int kSheetTopGap = 44;
// The tag list's sheet stops this much lower than the other sheets.
constexpr int kTagListExtraGap = 20;
constexpr int kTagBarSideGap = 12;
constexpr int kTagBarBottomGap = 10;

// Reads the card through CardService. With no collection open, it logs the problem and returns an
// error result instead.
ResultOf<QVariantMap> readViewCard(DbService& db, qint64 cardId)
{
    if (!db.isOpen()) {
        applog::e(QStringLiteral("getViewCard %1: no collection open").arg(cardId));
        return ResultOf<QVariantMap>::error(QStringLiteral("卡片不存在"));
    }
    // The study screen's switches as they stand when the card is rendered.
    CardRenderOptions display;
    display.backShowsFront = globals::backShowsFront;
    display.randomCoverMode = globals::randomCoverMode;
    return CardService(db, display).getViewCard(cardId);
}

// The four openers are function-local statics shared by every CardView, and the static setters
// replace them. Callers skip an opener that has not been set.
CardView::ImageGalleryOpener& galleryOpener()
{
    static CardView::ImageGalleryOpener opener;
    return opener;
}

CardView::LinkedCardsOpener& linkedCardsOpener()
{
    static CardView::LinkedCardsOpener opener;
    return opener;
}

CardView::TagCardsOpener& tagCardsOpener()
{
    static CardView::TagCardsOpener opener;
    return opener;
}

CardView::TagListOpener& tagListOpener()
{
    static CardView::TagListOpener opener;
    return opener;
}

// The template is read from the resource once and cached. If the resource cannot be opened, the
// template stays empty for the rest of the run.
const QString& pageTemplate()
{
    static const QString text = [] {
        QFile file(QStringLiteral(":/assets/viewer.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

// The rounded path is flattened to a polygon so it can be used as a widget mask.
QRegion roundedRegion(const QRect& rect, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// The white card the page sits in.
class CardFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xDD, 0xDD, 0xDD, 0xDD), 1));
        painter.setBrush(Qt::white);
        // The half-pixel inset keeps the whole 1 px pen inside the widget's rectangle.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    }
};

}

CardView::CardView(
    DbService& db, CardViewController* controller, OnCardOptionNotify onCardOptionNotify, QWidget* parent)
    : CardView(db, controller, std::move(onCardOptionNotify), Options(), parent)
{
}

CardView::CardView(DbService& db, CardViewController* controller, OnCardOptionNotify onCardOptionNotify,
    Options options, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_controller(controller)
    , m_onCardOptionNotify(std::move(onCardOptionNotify))
    , m_options(std::move(options))
    , m_content(CardWebProfile::schemeHandler()->registerPage())
{
    // Without an injected card provider, both providers read from db. Backlinks then come from
    // BackLinkCards::of rather than from the card map.
    if (!m_options.viewCardProvider) {
        m_options.viewCardProvider = [db = &db](qint64 cardId) { return readViewCard(*db, cardId); };
        if (!m_options.backLinksProvider)
            // Only the notes are found here; the sheet reads their cards a page at a time.
            m_options.backLinksProvider
                = [db = &db](qint64 cardId) { return BackLinkCards::of(*db, cardId); };
    } else if (!m_options.backLinksProvider) {
        // A custom card provider with no backlinks provider gets one built from the card's
        // bAtCardsList. A failed read becomes a failed BackLinkCards carrying the same message.
        m_options.backLinksProvider = [provider = m_options.viewCardProvider](qint64 cardId) {
            const ResultOf<QVariantMap> result = provider(cardId);
            return result.ok() ? BackLinkCards(result.data.value("bAtCardsList").toList())
                               : BackLinkCards::failed(result.message);
        };
    }
    if (!m_options.mediaPlayer)
        m_options.mediaPlayer = std::make_shared<CardAudioPlayer>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kTopGap, 0, 0);
    m_card = new CardFrame(this);
    layout->addWidget(m_card);
    m_stack = new QStackedLayout(m_card);
    // The 1 px margins keep the frame's border visible around whichever page of the stack is
    // shown.
    m_stack->setContentsMargins(1, 1, 1, 1);
    m_emptyArea = new QWidget(m_card);
    m_stack->addWidget(m_emptyArea);
    m_failure = new QLabel(m_card);
    m_failure->setObjectName("cardViewReadFailed");
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet("color: " LOOK_TEXT_CAPTION "; font-size: 12pt;");
    m_stack->addWidget(m_failure);
    m_viewerFailure = new QLabel(m_card);
    m_viewerFailure->setObjectName("cardViewerUnavailable");
    m_viewerFailure->setAlignment(Qt::AlignCenter);
    m_viewerFailure->setWordWrap(true);
    m_viewerFailure->setStyleSheet("color: " LOOK_TEXT_CAPTION "; font-size: 12pt;");
    m_stack->addWidget(m_viewerFailure);

    m_webView = new QWebEngineView(m_card);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    m_webView->installEventFilter(this);
    m_page = new CardWebPage(m_content, m_webView);
    m_webView->setPage(m_page);
    m_stack->addWidget(m_webView);
    // The empty area stays up until installViewer switches to the page or to a failure label.
    m_stack->setCurrentWidget(m_emptyArea);
    setUpChannels();
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // Only events for the current serial's URL count. A late load result from an earlier side
        // carries a different URL and is dropped.
        if (!alive() || info.url() != pageUrl())
            return;
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            onPageLoadingChanged(m_serial, true);
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            onPageLoadingChanged(m_serial, false);
    });

    m_tagBar = new CardTagBar(m_card);
    // Watching the card's resizes lets placeTagBar keep the row pinned to the card's bottom edge.
    m_card->installEventFilter(this);
    connect(m_tagBar, &CardTagBar::tagClicked, this, &CardView::openTagCards);
    connect(m_tagBar, &CardTagBar::addTagClicked, this, &CardView::openTagList);
    connect(m_tagBar, &CardTagBar::linkCounterClicked, this, &CardView::openLinkedCards);
    placeTagBar();

    m_flip = new CardFlipOverlay(m_card, this);

    if (m_controller)
        m_controller->attach(this);
    // A change that touches cards, note types or decks sends the view through followStored to
    // compare against what is stored.
    new CollectionFollower(this, [this](const ChangeSet&) { followStored(); },
        [](const ChangeSet& changes) { return changes.cards || changes.noteTypes || changes.decks; });
    // The start runs after the host's current step, as the host may still be wiring the view.
    QTimer::singleShot(0, this, &CardView::onCreate);
}

CardView::~CardView()
{
    m_disposing = true;
    // Sound stops before the page is torn down, so nothing keeps playing after the view is gone.
    m_options.mediaPlayer->stop();
    // The page goes first, while this view is whole: its pending script callbacks see
    // m_disposing and are dropped.
    delete m_webView;
    m_webView = nullptr;
    m_page = nullptr;
}

void CardView::setImageGalleryOpener(ImageGalleryOpener opener) { galleryOpener() = std::move(opener); }
void CardView::setLinkedCardsOpener(LinkedCardsOpener opener) { linkedCardsOpener() = std::move(opener); }
void CardView::setTagCardsOpener(TagCardsOpener opener) { tagCardsOpener() = std::move(opener); }
void CardView::setTagListOpener(TagListOpener opener) { tagListOpener() = std::move(opener); }

void CardView::setUpChannels()
{
    m_channel = new QWebChannel(this);
    // Each channel name gets an endpoint whose messages pass admitMessage before reaching the
    // handler, so a single rate limit covers all four channels.
    auto add = [this](const QString& name, void (CardView::*handler)(const QString&)) {
        auto* endpoint = CardChannelEndpoint::create(name, m_channel);
        connect(endpoint, &CardChannelEndpoint::messageReceived, this, [this, handler](const QString& message) {
            if (admitMessage())
                (this->*handler)(message);
        });
        m_channel->registerObject(name, endpoint);
    };
    m_messageLimiter = std::make_unique<MessageRateLimiter>(kMessageBurst, kMessagesPerSecond);
    // The limiter and the toast pacing both read this clock's elapsed milliseconds, so it must be
    // running before the first message arrives.
    m_messageClock.start();
    m_toastTimer = new QTimer(this);
    m_toastTimer->setSingleShot(true);
    connect(m_toastTimer, &QTimer::timeout, this, &CardView::showPendingToast);
    add(QStringLiteral("AlertChannel"), &CardView::onAlert);
    add(QStringLiteral("ImageChannel"), &CardView::onImage);
    add(QStringLiteral("QVCardChannel"), &CardView::onCardLink);
    add(QStringLiteral("SoundChannel"), &CardView::onSound);
    m_page->setWebChannel(m_channel);
}

void CardView::onCreate()
{
    if (installViewer())
        onViewerReady();
}

// Returns true at once once a folder is known. On failure it marks the viewer unavailable and
// shows why, unless a read failure already holds the stack. On success the folder is stored both
// here and in the served slot, so file requests resolve against it.
bool CardView::installViewer()
{
    if (!m_viewerFolder.isEmpty())
        return true;
    const auto folder = WebBaseService::initViewer(appprefs::store());
    if (!folder) {
        applog::e(QStringLiteral("card view: the viewer bundle is not installed"));
        // Never a blank card: the place says why, until the files can be written.
        m_viewerUnavailable = true;
        m_viewerFailure->setText(changeLangeString("卡片查看器无法打开，请检查存储空间后重新打开此页面"));
        if (!m_readFailed)
            m_stack->setCurrentWidget(m_viewerFailure);
        m_tagBar->hide();
        return false;
    }
    m_viewerUnavailable = false;
    if (!m_readFailed)
        m_tagBar->show();
    m_viewerFolder = *folder;
    m_content->folder = *folder;
    if (!m_readFailed)
        m_stack->setCurrentWidget(m_webView);
    // The stack raised the page; the tag row stays over it.
    m_tagBar->raise();
    emit viewerReady();
    return true;
}

void CardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again after the viewer could not be unpacked: there may be room now.
    if (m_viewerUnavailable && installViewer())
        onViewerReady();
}

void CardView::onViewerReady()
{
    // A card id of 0 means there is no card to show.
    if (m_controller && m_controller->cardId() != 0 && fetchCard())
        showFront();
}

// A missing note type and storage errors raise a toast. A storage error swaps in the failure label
// only when no card is held or a different card was asked for, so a failed re-read leaves the same
// card on screen. Other errors are silent. On success any failure is cleared and the link lists
// are cached for the tag bar.
bool CardView::fetchCard()
{
    if (!m_controller)
        return false;
    const qint64 cardId = m_controller->cardId();
    const ResultOf<QVariantMap> result = m_options.viewCardProvider(cardId);
    if (!result.ok()) {
        if (CardService::isMissingNoteType(result))
            usertoast::show(CardService::missingNoteTypeNotice(globals::uiLanguageCode));
        // A card that cannot be read is said, never shown as a blank page.
        else if (result.kind == ErrorKind::Storage) {
            usertoast::show(result.message);
            if (!m_viewCard || m_viewCardId != cardId)
                showReadFailure(result.message);
        }
        return false;
    }
    clearReadFailure();
    m_viewCardId = cardId;
    m_viewCard = result.data;
    m_bAtCardsList = m_viewCard->value("bAtCardsList").toList();
    m_atCardsList = m_viewCard->value("atCardsList").toStringList();
    updateTagBar();
    update();
    return true;
}

void CardView::flipFront()
{
    if (appprefs::store().getBool("enableCardFlip") == false) {
        showFront();
        return;
    }
    // The timer is owned by this view, so a side still pending is never shown after the view is
    // destroyed.
    QTimer::singleShot(kFlipDelayMs, Qt::PreciseTimer, this, [this] { showFront(); });
}

void CardView::flipBack()
{
    if (appprefs::store().getBool("enableCardFlip") == false) {
        showBack();
        return;
    }
    QTimer::singleShot(kFlipDelayMs, Qt::PreciseTimer, this, [this] { showBack(); });
}

void CardView::showFront() { showSide(true); }
void CardView::showBack() { showSide(false); }

void CardView::showSide(bool front)
{
    // Another side asked for while the viewer was missing: unpacked again if there is room now.
    if (m_viewerUnavailable && !installViewer())
        return;
    // Nothing can be shown until both the viewer folder and a card are known.
    if (m_viewerFolder.isEmpty() || !m_viewCard)
        return;
    // Turning to the front resets the overlay without animation. The back animates only when the
    // preference is on and the view is visible.
    if (front)
        m_flip->reset();
    else if (StudyPreferences(appprefs::store()).flipAnimation() && isVisible())
        m_flip->start();

    const CardPage::Values values = CardPage::valuesFor(
        *m_viewCard, front, StudyPreferences(appprefs::store()).backCoverShow(), viewerCardLookCss());
    // The slot's html is replaced before loading, because the scheme handler serves whatever it
    // holds when the page request arrives.
    m_content->html = CardPage::fill(pageTemplate(), values).toUtf8();
    m_showingFront = front;
    // What was asked of the side shown so far is not this side's.
    m_pendingText.clear();
    // A new serial gives a new URL, so late load events and script results from the previous side
    // no longer match.
    m_page->load(m_page->pageUrl(++m_serial));

    // Only the side's first media name is played. A name that ViewerFileAccess refuses is logged
    // and skipped.
    const QStringList media = m_viewCard->value(front ? "frontMediaList" : "backMediaList").toStringList();
    if (!media.isEmpty()) {
        if (const auto path = ViewerFileAccess::resolve(m_viewerFolder, media.first()))
            m_options.mediaPlayer->play(*path);
        else
            applog::e(QStringLiteral("card view: media name refused: %1").arg(media.first()));
    }
    emit sideShown(front);
    refreshVoiceContent();
}

void CardView::refreshVoiceContent()
{
    if (m_onCardOptionNotify)
        m_onCardOptionNotify(QStringLiteral("refreshContent"), QStringLiteral("getContent"));
}

// Before any side is shown the serial is 0 and the URL is empty, so no load event can match it.
QUrl CardView::pageUrl() const { return m_serial ? m_page->pageUrl(m_serial) : QUrl(); }

bool CardView::isFlipAnimating() const { return m_flip->isRunning(); }

void CardView::onPageLoadingChanged(quint64 serial, bool succeeded)
{
    if (succeeded)
        m_loadedSerial = serial;
    // The queue is moved out before the loop, so a callback that asks again joins the queue for a
    // later load instead of this loop. On failure, each request gets no text.
    auto pending = std::move(m_pendingText);
    m_pendingText.clear();
    for (auto& done : pending) {
        if (succeeded)
            readSideText(serial, m_showingFront, std::move(done));
        else
            done({ serial, m_showingFront, std::nullopt });
    }
    if (succeeded)
        emit pageLoaded(m_showingFront);
}

void CardView::getShownSideText(CardViewController::SideTextCallback done)
{
    // Serial 0 means no side has ever loaded, so the answer comes at once with no text.
    if (m_serial == 0) {
        done({ 0, m_showingFront, std::nullopt });
        return;
    }
    // Until the side's page has loaded, the document in the view is not its own.
    if (m_loadedSerial != m_serial) {
        m_pendingText.push_back(std::move(done));
        return;
    }
    readSideText(m_serial, m_showingFront, std::move(done));
}

void CardView::readSideText(quint64 serial, bool front, CardViewController::SideTextCallback done)
{
    QPointer<CardView> self(this);
    m_page->runJavaScript(CardViewScript::innerTextScript(),
        [self, serial, front, done = std::move(done)](const QVariant& result) {
            // Results that arrive after the view is gone, or after another side has loaded, are
            // dropped without calling done.
            if (!self || !self->alive() || self->m_serial != serial)
                return;
            // A result that is not a string is logged and answered with no text.
            if (result.typeId() != QMetaType::QString) {
                applog::i(QStringLiteral("innerTextError:%1").arg(result.toString()));
                done({ serial, front, std::nullopt });
                return;
            }
            done({ serial, front, CardViewScript::textForReading(result.toString()) });
        });
}

void CardView::getCardHtmlContent(CardViewController::TextCallback done)
{
    getShownSideText([done = std::move(done)](const CardViewController::SideText& side) { done(side.text); });
}

void CardView::scrollDown() { scrollBy(kScrollStep); }
void CardView::scrollUp() { scrollBy(-kScrollStep); }

void CardView::scrollBy(int delta)
{
    QPointer<CardView> self(this);
    // Two asynchronous scripts: one reads the scroll position, and the second scrolls to that
    // position plus delta.
    m_page->runJavaScript(CardViewScript::scrollYScript(), [self, delta](const QVariant& result) {
        if (!self || !self->alive())
            return;
        const double y = CardViewScript::parseScrollY(result.toString()) + delta;
        self->m_page->runJavaScript(CardViewScript::scrollToScript(y));
    });
}

void CardView::refresh()
{
    if (!m_controller)
        return;
    // A failed read is ignored and the current card stays. The cached link lists are kept from the
    // last fetch.
    const ResultOf<QVariantMap> result = m_options.viewCardProvider(m_controller->cardId());
    if (!result.ok())
        return;
    m_viewCard = result.data;
    showSide(m_showingFront);
    updateTagBar();
    update();
}

void CardView::showReadFailure(const QString& message)
{
    // With the card dropped, showSide does nothing until a read succeeds. The signal fires only on
    // the change into failure.
    m_viewCard.reset();
    m_atCardsList.clear();
    m_bAtCardsList.clear();
    m_options.mediaPlayer->stop();
    m_failure->setText(message);
    m_stack->setCurrentWidget(m_failure);
    updateTagBar();
    m_tagBar->hide();
    if (!m_readFailed) {
        m_readFailed = true;
        emit readFailedChanged(true);
    }
}

void CardView::clearReadFailure()
{
    if (!m_readFailed)
        return;
    m_readFailed = false;
    // The stack returns to what the install state calls for: the page once the folder is known,
    // otherwise the viewer-failure label or the empty area.
    m_stack->setCurrentWidget(m_viewerFolder.isEmpty() ? (m_viewerUnavailable ? m_viewerFailure : m_emptyArea)
                                                       : static_cast<QWidget*>(m_webView));
    m_tagBar->setVisible(!m_viewerUnavailable);
    m_tagBar->raise();
    emit readFailedChanged(false);
}

void CardView::followStored()
{
    // A card that could not be read is read again, and shown from its question once it can be.
    if (m_controller && m_readFailed) {
        if (fetchCard())
            showFront();
        return;
    }
    // Otherwise only a card already held is compared with the stored one, and failed reads are
    // ignored.
    if (!m_controller || !m_viewCard)
        return;
    const ResultOf<QVariantMap> result = m_options.viewCardProvider(m_controller->cardId());
    if (!result.ok())
        return;
    const QVariantMap stored = result.data;
    // Covered at random, no two readings agree: only a change of the note shows then.
    const bool same = globals::randomCoverMode ? stored.value("note") == m_viewCard->value("note") : stored == *m_viewCard;
    if (same)
        return;
    // The stored card replaces the held one and the same side is shown again.
    m_viewCard = stored;
    showSide(m_showingFront);
    updateTagBar();
    update();
}

void CardView::randomCover()
{
    if (!m_controller)
        return;
    // Each read draws the cover again, so this re-shows the same side with a fresh reading and
    // fresh link lists.
    const ResultOf<QVariantMap> result = m_options.viewCardProvider(m_controller->cardId());
    if (!result.ok())
        return;
    m_viewCard = result.data;
    m_bAtCardsList = m_viewCard->value("bAtCardsList").toList();
    m_atCardsList = m_viewCard->value("atCardsList").toStringList();
    showSide(m_showingFront);
    updateTagBar();
}

void CardView::onAlert(const QString& message)
{
    // Alerts that fail the check go to messageRefused and are neither logged nor shown.
    if (!ViewerMessages::isAcceptableAlert(message)) {
        emit messageRefused(QStringLiteral("AlertChannel"), message);
        return;
    }
    applog::i(ViewerMessages::forLog(message));
    toastFromPage(message);
    emit alertReceived(message);
}

bool CardView::admitMessage()
{
    // RefuseFirst is logged once, at the start of a run of refusals. Later refusals in that run
    // are silent.
    switch (m_messageLimiter->take(m_messageClock.elapsed())) {
    case MessageRateLimiter::Verdict::Accept:
        return true;
    case MessageRateLimiter::Verdict::RefuseFirst:
        applog::e(QStringLiteral("card view: the page sends too many messages; dropping them until it slows down"));
        return false;
    case MessageRateLimiter::Verdict::Refuse:
        return false;
    }
    return false;
}

void CardView::toastFromPage(const QString& message)
{
    const qint64 now = m_messageClock.elapsed();
    // At most one toast per kToastIntervalMs, and a negative m_lastToastMs means none has been
    // shown yet. With a 1000 ms interval, a toast at 200 ms and a message at 700 ms, the timer is
    // set for 500 ms. A newer message meanwhile replaces the pending one.
    if (!m_toastTimer->isActive() && (m_lastToastMs < 0 || now - m_lastToastMs >= kToastIntervalMs)) {
        m_lastToastMs = now;
        usertoast::show(message);
        return;
    }
    m_pendingToast = message;
    if (!m_toastTimer->isActive())
        m_toastTimer->start(int(std::max<qint64>(0, kToastIntervalMs - (now - m_lastToastMs))));
}

void CardView::showPendingToast()
{
    // The time is stamped even when nothing is pending, so the next toast still waits a full
    // interval.
    m_lastToastMs = m_messageClock.elapsed();
    const QString message = std::exchange(m_pendingToast, QString());
    if (!message.isEmpty())
        usertoast::show(message);
}

bool CardView::hasPendingToast() const { return m_toastTimer && m_toastTimer->isActive(); }

void CardView::onImage(const QString& message)
{
    const auto parsed = ViewerMessages::parseImageMessage(message);
    if (!parsed) {
        applog::e(QStringLiteral("card view: image message refused"));
        emit messageRefused(QStringLiteral("ImageChannel"), message);
        return;
    }
    // The gallery gets absolute paths in the user file folder: the current image as src and every
    // parsed name in list.
    const QString folder = FileService::getUserFilePath();
    QStringList list;
    for (const QString& name : parsed->all)
        list.append(folder + u'/' + name);
    const QVariantMap images { { "src", folder + u'/' + parsed->current }, { "list", list } };
    emit imageGalleryRequested(images);
    if (galleryOpener())
        galleryOpener()(this, images);
}

void CardView::onCardLink(const QString& message)
{
    const auto parsed = ViewerMessages::parseCardLinkMessage(message);
    if (!parsed) {
        applog::e(QStringLiteral("card view: card link message refused"));
        emit messageRefused(QStringLiteral("QVCardChannel"), message);
        return;
    }
    const BackLinkCards backLinks
        = m_controller ? m_options.backLinksProvider(m_controller->cardId()) : BackLinkCards();
    emit linkedCardsRequested(parsed->allIds, backLinks, parsed->startPage);
    if (linkedCardsOpener()) {
        linkedCardsOpener()(this, parsed->allIds, backLinks, parsed->startPage, sheetHeight());
    }
}

void CardView::onSound(const QString& message)
{
    // The replay buttons play through the view's player, as the side's own sound does: one
    // sound at a time, and every format the program plays.
    const auto name = ViewerMessages::parseSoundMessage(message);
    // A sound name that fails to parse, or that does not resolve inside the viewer folder, is
    // refused.
    const auto path = name ? ViewerFileAccess::resolve(m_viewerFolder, *name) : std::nullopt;
    if (!path) {
        applog::e(QStringLiteral("card view: sound message refused: %1").arg(ViewerMessages::forLog(message)));
        emit messageRefused(QStringLiteral("SoundChannel"), message);
        return;
    }
    m_options.mediaPlayer->play(*path);
}

bool CardView::eventFilter(QObject* watched, QEvent* event)
{
    // The page is clipped to the card's rounded corners.
    if (watched == m_webView && event->type() == QEvent::Resize)
        m_webView->setMask(roundedRegion(m_webView->rect(), kCornerRadius - 1));
    if (watched == m_card && event->type() == QEvent::Resize)
        placeTagBar();
    return QWidget::eventFilter(watched, event);
}

// Sheets start kSheetTopGap below the window's top: an 800 px window gives 756.
int CardView::sheetHeight() const { return window()->height() - kSheetTopGap; }

void CardView::placeTagBar()
{
    // The row sits 12 px in from each side and 10 px above the card's bottom. A 400×600 card
    // places it at (12, 558) with width 376. Cards narrower than 24 px clamp the width to 0.
    m_tagBar->setGeometry(kTagBarSideGap, m_card->height() - kTagBarBottomGap - CardTagBar::kHeight,
        std::max(0, m_card->width() - 2 * kTagBarSideGap), CardTagBar::kHeight);
    m_tagBar->raise();
}

void CardView::updateTagBar()
{
    const QString tags
        = m_viewCard ? m_viewCard->value("note").toMap().value("tags").toString() : QString();
    // With no card, the tags text is empty. The counts come from the cached link lists, not from
    // the note.
    m_tagBar->setTags(NoteTags::split(tags));
    m_tagBar->setLinkCounts(int(m_atCardsList.size()), int(m_bAtCardsList.size()));
}

void CardView::openTagCards(const QString& tag)
{
    // A failed read shows its message as a toast and opens nothing.
    const ResultOf<QList<QVariantMap>> cards = NoteTags::readCardsWithTag(m_db, tag);
    if (!cards.ok()) {
        usertoast::show(cards.message);
        return;
    }
    if (tagCardsOpener())
        tagCardsOpener()(this, tag, cards.data, sheetHeight());
}

void CardView::openTagList()
{
    if (!tagListOpener())
        return;
    QPointer<CardView> self(this);
    // Both callbacks hold a QPointer, so a sheet that outlives this view does nothing. The tag
    // list sheet is kTagListExtraGap shorter than the others.
    tagListOpener()(
        this,
        [self](const QString& tag) {
            if (self && self->alive())
                self->addTagToNote(tag);
        },
        [self] {
            if (self && self->alive())
                self->reloadNote();
        },
        sheetHeight() - kTagListExtraGap);
}

void CardView::openLinkedCards()
{
    if (linkedCardsOpener())
        linkedCardsOpener()(this, m_atCardsList, BackLinkCards(m_bAtCardsList), 0, sheetHeight());
}

void CardView::addTagToNote(const QString& tag)
{
    if (!m_viewCard)
        return;
    const qint64 noteId = m_viewCard->value("note").toMap().value("id").toLongLong();
    const ResultOf<NoteTags::Added> added = NoteTags::addTag(m_db, noteId, tag);
    if (!added.ok()) {
        applog::e(QStringLiteral("card view: add tag to note %1: %2").arg(noteId).arg(added.message));
        return;
    }
    // A tag already present only raises a toast. On success the returned note replaces the cached
    // one, so the tags update without re-reading the card. Errors are only logged.
    if (added.data.outcome == NoteTags::AddOutcome::AlreadyPresent) {
        usertoast::show(changeLangeString("已添加相同标签"));
        return;
    }
    m_viewCard->insert("note", added.data.note);
    updateTagBar();
}

void CardView::reloadNote()
{
    if (!m_viewCard)
        return;
    const qint64 noteId = m_viewCard->value("note").toMap().value("id").toLongLong();
    const ResultOf<QVariantMap> note = CardActions(m_db).readExistingNote(noteId);
    // A note that no longer exists keeps the cached note but still refreshes the tag bar. Any
    // other error leaves everything as it was.
    if (note.ok())
        m_viewCard->insert("note", note.data);
    else if (note.kind != ErrorKind::NotFound)
        return;
    updateTagBar();
}
