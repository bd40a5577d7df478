#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

// The card editor page. Editing comes with the card editor; the page already keeps its
// contract with its openers: the callback runs after each save and when the page closes.
class LxCreatCardsWidget : public QWidget
{
    Q_OBJECT
public:
    LxCreatCardsWidget(std::optional<QVariantMap> deck, std::optional<QVariantMap> card,
        std::function<void()> callback, QWidget* parent = nullptr);
    ~LxCreatCardsWidget() override;

    void close();

    const std::optional<QVariantMap>& deck() const { return m_deck; }
    const std::optional<QVariantMap>& card() const { return m_card; }

private:
    std::optional<QVariantMap> m_deck;
    std::optional<QVariantMap> m_card;
    std::function<void()> m_callback;
};
