#pragma once

#include "service/cards/CardRows.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// A run through cards the user picked, in the order given, each shown once: "学会了" answers
// are counted, "忘记了" ones are not, and nothing about an answer is stored. Suspending or
// deleting the shown card moves on like an answer. The run holds no database: the page stores
// the card actions and hands the rows back.
class SelectedStudyRun
{
public:
    enum Answer
    {
        Forgot = 0,
        Learned = 1,
    };

    explicit SelectedStudyRun(QList<QVariantMap> cards);
    // A run over a card list as a page holds it (a long one read a page at a time as the run
    // goes). A row that cannot be read any more (the list lost cards since it was counted) ends
    // the run there.
    static SelectedStudyRun over(std::shared_ptr<const CardRows> cards);

    // The card list as it was opened; never changed by the run.
    const CardRows& cards() const { return *m_cards; }
    // The shown card (empty when the list was empty).
    const QVariantMap& currentCard() const;
    qint64 currentCardId() const;
    // 1-based place of the shown card within cards(); runs up to cardTotal() whatever the answers.
    int currentNumber() const { return m_currentNumber; }
    int cardTotal() const { return int(m_cards->size()); }
    int rightCount() const { return m_rightCount; }
    // Cards still to show, the shown one first.
    int remaining() const { return int(m_cards->size()) - m_currentNumber + 1; }
    // True once the last card was answered, suspended or deleted (or the list was empty).
    bool finished() const { return m_finished; }

    // Counts a "学会了" (any other index counts nothing), then moves on. Returns true when a
    // next card is shown, false when the list is used up.
    bool answer(int index);
    // To the next card without counting (after a suspend or a delete).
    bool moveOn();
    // The shown card's row as stored now (after a reset or a flag); the list itself keeps the
    // row it was opened with.
    void replaceCurrent(const QVariantMap& row);

    // "3/20  答对 2": the place, the list length and the count of right answers; `rightLabel` is
    // the translated "答对".
    QString progressText(const QString& rightLabel) const;

    // The top-level deck of a card's deck as this page finds it: the last col.decks entry, in
    // the collection's order, whose name has no "::" and is a prefix of the deck's name (a
    // plain prefix: "Fr" also matches "French"). `previous` when none matches.
    static std::optional<QVariantMap> topDeckOf(
        const QVariantMap& colRow, const QString& deckName, const std::optional<QVariantMap>& previous);

private:
    // The first card shown, or the run finished on an empty list.
    void begin();

    std::shared_ptr<const CardRows> m_cards;
    QVariantMap m_current;
    int m_currentNumber = 1;
    int m_rightCount = 0;
    bool m_finished = false;
};
