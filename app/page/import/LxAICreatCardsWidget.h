#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class AiCardGenerator;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// Question-and-answer cards made by the AI platform from an uploaded document: the pairs appear
// in a row as they arrive, and "保存" writes them into the chosen deck or a new deck named after
// the file. The callback runs when the page is closed.
class LxAICreatCardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxAICreatCardsWidget(std::function<void()> onClosed, QWidget* parent = nullptr);
    ~LxAICreatCardsWidget() override;

    AiCardGenerator* generator() const { return m_generator; }
    const std::optional<QVariantMap>& pickedDeck() const { return m_pickedDeck; }
    void setPickedDeck(const QVariantMap& deck);

    // Uploads the file and generates pairs from it (what the upload button does with the picked file).
    void uploadFile(const QString& path);
    // Writes the pairs (the "保存" action).
    void saveCards();

private:
    void pickFile();
    void openDeckPicker();
    void refresh();
    void addPairCards(int count);

    std::function<void()> m_onClosed;
    AiCardGenerator* m_generator = nullptr;
    std::optional<QVariantMap> m_pickedDeck;
    QPushButton* m_deckRow = nullptr;
    QLabel* m_deckText = nullptr;
    QLabel* m_deckArrow = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_count = nullptr;
    QScrollArea* m_pairScroll = nullptr;
    QHBoxLayout* m_pairRow = nullptr;
    int m_shownPairs = 0;
};
