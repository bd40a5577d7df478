#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class CardView;

// The hosting page's handle on one card view: which card it shows and which side. Until a view
// is attached, and after it is gone, the operations only update cardId and isFront.
class CardViewController : public QObject
{
    Q_OBJECT
public:
    using TextCallback = std::function<void(const std::optional<QString>& text)>;
    // The text of one shown side: its serial (one per side shown), which side, and the text,
    // nothing when the page could not give it.
    struct SideText
    {
        quint64 serial = 0;
        bool front = true;
        std::optional<QString> text;
    };
    using SideTextCallback = std::function<void(const SideText& side)>;

    explicit CardViewController(qint64 cardId = 0, QObject* parent = nullptr);
    ~CardViewController() override;

    qint64 cardId() const { return m_cardId; }
    // The side last asked for through this controller.
    bool isFront() const { return m_isFront; }
    CardView* view() const { return m_view; }

    // The front or back, after the card flip delay (and with the turn, for the back).
    void flipFront();
    void flipBack();
    // The front at once: no delay, no turn.
    void showFront();
    // Shows the front of another card.
    void changeToCard(qint64 cardId);
    // The shown page's text prepared for reading aloud; nothing when the page cannot give it.
    // The callback is dropped when the view goes away first.
    void getCardHtmlContent(TextCallback done);
    // The same with the side it belongs to; asked once the shown side's page has loaded, and
    // dropped when another side is shown first.
    void getShownSideText(SideTextCallback done);
    void scrollDown();
    void scrollUp();
    // Reads the card again and shows the current side anew.
    void refresh();
    // The same after the random-cover mode changed; also renews the card's link lists.
    void randomCover();

private:
    friend class CardView;
    void attach(CardView* view) { m_view = view; }

    qint64 m_cardId = 0;
    bool m_isFront = true;
    QPointer<CardView> m_view;
};
