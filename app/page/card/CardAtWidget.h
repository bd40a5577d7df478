#pragma once

#include "service/cards/BackLinkCards.h"
#include "service/cards/LinkedCardsRules.h"

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class CardGridView;
class CardListLoader;
class CardRows;
class CardView;
class CardViewController;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TTSPlayer;

// The sheet of a card's links: the "链接" tab pages through the cards the card links to, each
// shown in a card view that can be flipped and read aloud with the voice of the card's own
// deck; the "被链接" tab shows the cards that link back to it as a grid of cells.
class CardAtWidget : public QWidget
{
    Q_OBJECT
public:
    // Opens the review pager over the back-link rows at the tapped one.
    using ReviewOpener
        = std::function<void(QWidget* context, const std::shared_ptr<CardRows>& cards, int index)>;
    static void setReviewOpener(ReviewOpener opener);

    // linkIds: card ids as decimal texts; backLinks: rows at hand, or a list read from the
    // collection a page at a time (its later pages on workers); startPage: the link shown first.
    CardAtWidget(
        const QStringList& linkIds, const BackLinkCards& backLinks, int startPage, QWidget* parent = nullptr);
    ~CardAtWidget() override;

    int tabIndex() const { return m_tabIndex; }
    int currentIndex() const { return m_currentIndex; }
    int linkCount() const { return int(m_links.ids.size()); }
    const QVariantMap& linkCard() const { return m_linkCard; }
    bool showingAnswer() const { return m_showingAnswer; }
    bool isPlaying() const { return m_isPlaying; }
    QString tabText(int tab) const;
    QString positionText() const;
    CardView* cardView() const { return m_cardView; }
    QPushButton* answerButton() const { return m_answerButton; }
    QToolButton* tabButton(int tab) const { return m_tabs[tab]; }
    CardGridView* gridArea() const { return m_grid; }
    // The back-links, or null when they could not be read (the tab then says so in place of a grid).
    const std::shared_ptr<CardRows>& backLinks() const { return m_backLinks; }
    QLabel* backLinkFailure() const { return m_backLinkFailure; }
    TTSPlayer* player() const { return m_player; }

    void selectTab(int tab);
    void showPage(int index);
    void onTapShowAnswer();
    void playContentVoice();
    // The voice that reads the shown side of the link card.
    QString voiceForShownSide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadNoteData();
    void refreshControls();
    void readBackLinks(BackLinkCards list);
    void buildGrid();
    void setPlaying(bool playing);

    LinkedCardsRules::Links m_links;
    std::shared_ptr<CardRows> m_backLinks;
    int m_tabIndex = 0;
    int m_currentIndex = 0;
    QVariantMap m_linkCard;
    bool m_showingAnswer = false;
    bool m_isPlaying = false;
    QString m_frontText;

    QToolButton* m_tabs[2] = { nullptr, nullptr };
    QStackedWidget* m_content = nullptr;
    QStackedWidget* m_linkStack = nullptr;
    QWidget* m_emptyLink = nullptr;
    CardViewController* m_controller = nullptr;
    CardView* m_cardView = nullptr;
    QToolButton* m_readButton = nullptr;
    CardGridView* m_grid = nullptr;
    QLabel* m_backLinkFailure = nullptr;
    CardListLoader* m_loader = nullptr;
    QPushButton* m_answerButton = nullptr;
    QWidget* m_pager = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QLabel* m_position = nullptr;
    TTSPlayer* m_player = nullptr;
};
