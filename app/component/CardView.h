#pragma once

#include "common/Result.h"
#include "component/CardViewController.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CardChannelEndpoint;
class CardFlipOverlay;
class CardMediaPlayer;
class CardWebPage;
class QStackedLayout;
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
    // The view card of a card id: a Result whose data is the map with "qfmt", "afmt",
    // "frontMediaList", "backMediaList", "atCardsList", "bAtCardsList", "css", "class", "note".
    using ViewCardProvider = std::function<Result(qint64 cardId)>;
    // The rows of the cards whose notes mention the card.
    using BackLinksProvider = std::function<QVariantList(qint64 cardId)>;
    using OnCardOptionNotify = std::function<void(const QString& option, const QString& value)>;
    // Openers of the image gallery ({"src", "list"}: absolute paths) and of the linked-cards
    // sheet; the components that show them install them.
    using ImageGalleryOpener = std::function<void(QWidget* context, const QVariantMap& images)>;
    using LinkedCardsOpener = std::function<void(
        QWidget* context, const QStringList& allIds, const QVariantList& backLinks, int startPage, int height)>;

    struct Options
    {
        ViewCardProvider viewCardProvider; // default: the template engine (CardService)
        // Default: CardService's back-links with the default view cards, else the given
        // provider's "bAtCardsList", read anew.
        BackLinksProvider backLinksProvider;
        std::shared_ptr<CardMediaPlayer> mediaPlayer; // default: CardAudioPlayer
    };

    static constexpr int kFlipDelayMs = 120;
    static constexpr int kScrollStep = 50;

    CardView(CardViewController* controller, OnCardOptionNotify onCardOptionNotify, Options options,
        QWidget* parent = nullptr);
    CardView(CardViewController* controller, OnCardOptionNotify onCardOptionNotify, QWidget* parent = nullptr);
    ~CardView() override;

    static void setImageGalleryOpener(ImageGalleryOpener opener);
    static void setLinkedCardsOpener(LinkedCardsOpener opener);

    // The view's side of the controller's operations.
    void flipFront();
    void flipBack();
    void showFront();
    void showBack();
    // Reads the controller's card; false (and the card shown so far kept) when it cannot.
    bool fetchCard();
    void getCardHtmlContent(CardViewController::TextCallback done);
    void scrollDown();
    void scrollUp();
    void refresh();
    void randomCover();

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

signals:
    // The viewer bundle is installed and the view can show cards.
    void viewerReady();
    // A side was shown: its page is loading.
    void sideShown(bool front);
    // The page of the side last shown has loaded.
    void pageLoaded(bool front);
    void alertReceived(const QString& text);
    void imageGalleryRequested(const QVariantMap& images);
    void linkedCardsRequested(const QStringList& allIds, const QVariantList& backLinks, int startPage);
    // A channel message that failed its checks.
    void messageRefused(const QString& channel, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCreate();
    void onViewerReady();
    void showSide(bool front);
    void scrollBy(int delta);
    void refreshVoiceContent();
    void setUpChannels();
    void onAlert(const QString& message);
    void onImage(const QString& message);
    void onCardLink(const QString& message);
    bool alive() const { return !m_disposing; }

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

    std::optional<QVariantMap> m_viewCard;
    QStringList m_atCardsList;
    QVariantList m_bAtCardsList;
    bool m_showingFront = false;
    QString m_viewerFolder;
    quint64 m_serial = 0;
    quint64 m_loadedSerial = 0; // the last page load that finished
    bool m_disposing = false;
};
