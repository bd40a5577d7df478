/*
 * Steps through a fixed list of card rows that is shared read-only with the page. begin shows the
 * first row, answer counts a right answer and calls moveOn, and moveOn advances the 1-based place
 * until the last card, where the run finishes without advancing. replaceCurrent only swaps the
 * shown copy, never the shared list.
 */
#include "service/study/SelectedStudyRun.h"

#include "common/OrderedJson.h"

SelectedStudyRun::SelectedStudyRun(QList<QVariantMap> cards)
    : m_cards(std::make_shared<const CardRows>(std::move(cards)))
{
    begin();
}

SelectedStudyRun SelectedStudyRun::over(std::shared_ptr<const CardRows> cards)
{
    SelectedStudyRun run(QList<QVariantMap> {});
    // A null list keeps the empty one, so the run starts finished.
    if (cards)
        run.m_cards = std::move(cards);
    run.begin();
    return run;
}

void SelectedStudyRun::begin()
{
    m_current = m_cards->isEmpty() ? QVariantMap() : m_cards->first();
    // An empty first row also counts as finished.
    m_finished = m_current.isEmpty();
}

const QVariantMap& SelectedStudyRun::currentCard() const { return m_current; }

qint64 SelectedStudyRun::currentCardId() const { return m_current.value("id").toLongLong(); }

bool SelectedStudyRun::answer(int index)
{
    if (m_finished)
        return false;
    if (index == Learned)
        ++m_rightCount;
    return moveOn();
}

bool SelectedStudyRun::moveOn()
{
    if (m_finished)
        return false;
    // The last card: the run ends on it, the progress stays where it was.
    if (remaining() <= 1) {
        m_finished = true;
        return false;
    }
    // m_currentNumber is 1-based, so as an index it names the card after the shown one: with card
    // 3 of 20 shown, at(3) is the fourth.
    QVariantMap next = m_cards->at(m_currentNumber);
    if (next.isEmpty()) {
        m_finished = true;
        return false;
    }
    ++m_currentNumber;
    m_current = std::move(next);
    return true;
}

void SelectedStudyRun::replaceCurrent(const QVariantMap& row)
{
    // After the run finished, or on an empty list, the row is dropped.
    if (!m_finished && !m_current.isEmpty())
        m_current = row;
}

QString SelectedStudyRun::progressText(const QString& rightLabel) const
{
    return QStringLiteral("%1/%2  %3 %4").arg(m_currentNumber).arg(cardTotal()).arg(rightLabel).arg(m_rightCount);
}

std::optional<QVariantMap> SelectedStudyRun::topDeckOf(
    const QVariantMap& colRow, const QString& deckName, const std::optional<QVariantMap>& previous)
{
    const std::optional<OJson> decks = OrderedJson::parseObject(colRow.value("decks").toString());
    if (!decks)
        return previous;
    std::optional<QVariantMap> found = previous;
    // Every entry is checked and the last match wins, so with "A" and "AB" both present "ABC" gets
    // whichever of them comes later.
    for (auto it = decks->begin(); it != decks->end(); ++it) {
        const OJson& record = it.value();
        if (!record.is_object() || !record.contains("name") || !record["name"].is_string())
            continue;
        const QString name = QString::fromStdString(record["name"].get<std::string>());
        if (name.contains(QStringLiteral("::")) || !deckName.startsWith(name))
            continue;
        found = OrderedJson::toVariant(record).toMap();
    }
    return found;
}
