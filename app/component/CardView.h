#pragma once

#include "common/Result.h"
#include "component/CardViewController.h"
#include "service/cards/BackLinkCards.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardChannelEndpoint;
class CardTagBar;
class DbService;
class CardFlipOverlay;
class CardMediaPlayer;
class CardWebPage;
class MessageRateLimiter;
class QLabel;
class QStackedLayout;
class QTimer;
class QWebChannel;
class QWebEngineView;
struct CardPageContent;

// Shows one card in a web view inside a white rounded card, driven by its controller. Each
// side shown is built from the viewer page template and the view card, served to this view's
// own page only, autoplays the side's first media file and notifies the host with
// ("refreshContent", "getContent").
class CardView : public QWidget
{
    Q_OBJECT
public:
    // The view card of a card id: the map with "qfmt", "afmt",
    // "frontMediaList", "backMediaList", "atCardsList", "bAtCardsList", "css", "class", "note".
    using ViewCardProvider = std::function<ResultOf<QVariantMap>(qint64 cardId)>;
    // The cards whose notes mention the card: rows at hand, or a list the sheet reads itself.
    using BackLinksProvider = std::function<BackLinkCards(qint64 cardId)>;
    using OnCardOptionNotify = std::function<void(const QString& option, const QString& value)>;
    // Openers of the image gallery ({"src", "list"}: absolute paths) and of the linked-cards
    // sheet; the components that show them install them.
    using ImageGalleryOpener = std::function<void(QWidget* context, const QVariantMap& images)>;
    using LinkedCardsOpener = std::function<void(QWidget* context, const QStringList& allIds,
        const BackLinkCards& backLinks, int startPage, int height)>;
    // Openers of the cards of a tag (the rows of the tag query) and of the tag list, which calls
    // onTag with the chosen tag and onTagDeleted after it removed a tag from the collection.
    using TagCardsOpener
        = std::function<void(QWidget* context, const QString& tag, const QList<QVariantMap>& cards, int height)>;
    using TagListOpener = std::function<void(QWidget* context, std::function<void(const QString& tag)> onTag,
        std::function<void()> onTagDeleted, int height)>;

    struct Options
    {
        ViewCardProvider viewCardProvider; // default: the template engine (CardService)
        // Default: with the default view cards, the notes linking to the card through the link
        // index, whose cards the sheet reads a page at a time; else the given provider's
        // "bAtCardsList", read anew (its failure given as the list's).
        BackLinksProvider backLinksProvider;
        std::shared_ptr<CardMediaPlayer> mediaPlayer; // default: CardAudioPlayer
    };

    static constexpr int kFlipDelayMs = 120;
    static constexpr int kScrollStep = 50;
    // What one page may send through its channels: a burst, then a steady rate; the excess is
    // dropped (logged once per flood).
    static constexpr int kMessageBurst = 20;
    static constexpr int kMessagesPerSecond = 10;
    // A page's alerts are toasted at most once per interval; the latest one that had to wait
    // is shown when the interval ends.
    static constexpr int kToastIntervalMs = 2000;

    // `db`: the collection the card, its note, tags and links are read from; it outlives the view.
    CardView(DbService& db, CardViewController* controller, OnCardOptionNotify onCardOptionNotify, Options options,
        QWidget* parent = nullptr);
    CardView(DbService& db, CardViewController* controller, OnCardOptionNotify onCardOptionNotify,
        QWidget* parent = nullptr);
    ~CardView() override;

    static void setImageGalleryOpener(ImageGalleryOpener opener);
    static void setLinkedCardsOpener(LinkedCardsOpener opener);
    static void setTagCardsOpener(TagCardsOpener opener);
    static void setTagListOpener(TagListOpener opener);

    // The view's side of the controller's operations.
    void flipFront();
    void flipBack();
    void showFront();
    void showBack();
    // Reads the controller's card; false when it cannot. The card shown so far is kept when it
    // is the same card; another card that cannot be read shows why in the card's place (a
    // storage failure), never a blank page or the card before.
    bool fetchCard();
    // The card could not be read: its place says why and no side is shown.
    bool readFailed() const { return m_readFailed; }
    // Whether the viewer's files could not be unpacked (a full disk): the card's place says so,
    // and they are unpacked again when the view is shown again or asked for another side.
    bool viewerUnavailable() const { return m_viewerUnavailable; }
    // The shown side's text for reading aloud, asked once that side's page has loaded. The
    // answer carries the side; it is dropped when another side is shown before it comes.
    void getShownSideText(CardViewController::SideTextCallback done);
    void getCardHtmlContent(CardViewController::TextCallback done);
    void scrollDown();
    void scrollUp();
    void refresh();
    // Reads the view card again and shows it on the same side when the stored card reads
    // differently now (its note edited, its note type changed, ...); unchanged, the page stays.
    void followStored();
    void randomCover();
    // Puts the tag in front of the note's tags (a tag it has already: the toast
    // "已添加相同标签") and shows the stored tags; the page keeps the tags it was built with.
    void addTagToNote(const QString& tag);
    // Reads the note again, after its tags changed elsewhere.
    void reloadNote();
    CardTagBar* tagBar() const { return m_tagBar; }

    const std::optional<QVariantMap>& viewCard() const { return m_viewCard; }
    const QStringList& atCardsList() const { return m_atCardsList; }
    const QVariantList& bAtCardsList() const { return m_bAtCardsList; }
    bool showingFront() const { return m_showingFront; }
    // The user folder once the viewer bundle is installed; "" until then.
    const QString& viewerFolder() const { return m_viewerFolder; }
    bool isFlipAnimating() const;
    QWebEngineView* webView() const { return m_webView; }
    CardWebPage* page() const { return m_page; }
    // The address of the page last shown.
    QUrl pageUrl() const;
    // The serial of the side last shown (0 before the first).
    quint64 shownSerial() const { return m_serial; }
    // An alert of the page waits for its toast.
    bool hasPendingToast() const;

signals:
    // The viewer bundle is installed and the view can show cards.
    void viewerReady();
    // A side was shown: its page is loading.
    void sideShown(bool front);
    // The page of the side last shown has loaded.
    void pageLoaded(bool front);
    void alertReceived(const QString& text);
    void imageGalleryRequested(const QVariantMap& images);
    void linkedCardsRequested(const QStringList& allIds, const BackLinkCards& backLinks, int startPage);
    // A channel message that failed its checks.
    void messageRefused(const QString& channel, const QString& message);
    // readFailed() changed.
    void readFailedChanged(bool failed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onCreate();
    // Unpacks the viewer's files when needed; false (and said in the card's place) when they
    // could not be written.
    bool installViewer();
    void onViewerReady();
    void showSide(bool front);
    void scrollBy(int delta);
    void refreshVoiceContent();
    void onPageLoadingChanged(quint64 serial, bool succeeded);
    void readSideText(quint64 serial, bool front, CardViewController::SideTextCallback done);
    void setUpChannels();
    bool admitMessage();
    void toastFromPage(const QString& message);
    void showPendingToast();
    void onAlert(const QString& message);
    void onImage(const QString& message);
    void onCardLink(const QString& message);
    void onSound(const QString& message);
    void showReadFailure(const QString& message);
    void clearReadFailure();
    void updateTagBar();
    void placeTagBar();
    int sheetHeight() const;
    void openTagCards(const QString& tag);
    void openTagList();
    void openLinkedCards();
    bool alive() const { return !m_disposing; }

    DbService& m_db;
    QPointer<CardViewController> m_controller;
    OnCardOptionNotify m_onCardOptionNotify;
    Options m_options;

    std::shared_ptr<CardPageContent> m_content;
    QWidget* m_card = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_emptyArea = nullptr;
    QWebEngineView* m_webView = nullptr;
    CardWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    CardFlipOverlay* m_flip = nullptr;
    CardTagBar* m_tagBar = nullptr;

    std::optional<QVariantMap> m_viewCard;
    qint64 m_viewCardId = 0; // the card m_viewCard is of
    bool m_readFailed = false;
    QLabel* m_failure = nullptr;
    bool m_viewerUnavailable = false;
    QLabel* m_viewerFailure = nullptr;
    QStringList m_atCardsList;
    QVariantList m_bAtCardsList;
    bool m_showingFront = false;
    QString m_viewerFolder;
    // Every side shown gets its own serial and page address; m_loadedSerial is the last one
    // whose page finished loading.
    quint64 m_serial = 0;
    quint64 m_loadedSerial = 0;
    // Text asked for while the shown side was still loading.
    std::vector<CardViewController::SideTextCallback> m_pendingText;
    bool m_disposing = false;

    std::unique_ptr<MessageRateLimiter> m_messageLimiter;
    QElapsedTimer m_messageClock;
    QTimer* m_toastTimer = nullptr;
    QString m_pendingToast;
    qint64 m_lastToastMs = -1;
};
