/*
 * Resets a deck subtree's progress and moves a subtree under another deck, each as a change run by
 * DeckEditor::editColDecks inside Operation::run, and reads single deck records from the snapshot.
 * A refusal is stored in a local result captured by the change, which then returns false so
 * nothing is written. That result, not the return of editColDecks, is what the caller gets.
 */
#include "service/decks/DeckMaintenance.h"

#include "common/Log.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DeckJson.h"
#include "service/decks/DeckNameOrder.h"
#include "service/study/TodayQueues.h"

#include <QSet>

const char* const DeckMaintenance::kMoveIntoItself = "不能移动到自身或它的子记忆库下";
const char* const DeckMaintenance::kNameTaken = "目标记忆库下已有同名记忆库";
const char* const DeckMaintenance::kDeckMissing = "找不到该记忆库";

namespace {

using deckjson::idOf;
using deckjson::nameOf;

// A failed result of any type whose message is the key passed through changeLangeString; Invalid
// unless a kind is given.
template <typename T = bool> ResultOf<T> refusal(const char* key, ErrorKind kind = ErrorKind::Invalid)
{
    return ResultOf<T>::error(changeLangeString(QString::fromUtf8(key)), kind);
}

// The name of the deck with this id, read from its record.
std::optional<QString> nameOfId(const OJson& decks, qint64 id)
{
    // The first record with the id decides: if it has no string name the answer is nothing, even
    // when a later record shares the id.
    for (auto it = decks.begin(); it != decks.end(); ++it)
        if (idOf(it.value()) == id)
            return nameOf(it.value());
    return std::nullopt;
}

// The last level: "A::B::C" gives "C", and a name without a separator gives itself.
QString leafOf(const QString& name) { return name.split(DeckNameOrder::kSeparator).last(); }

} // namespace

ResultOf<bool> DeckMaintenance::resetProgress(DbService& db, qint64 deckId)
{
    return Operation::run<bool>(db, { "resetProgress", "数据出错" }, [&](DbService& tx) {
        ResultOf<bool> result = ResultOf<bool>::success(true);
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
            OJson* deck = nullptr;
            for (auto it = edit.decks.begin(); it != edit.decks.end(); ++it)
                if (idOf(it.value()) == deckId)
                    deck = &it.value();
            const auto name = deck ? nameOf(*deck) : std::nullopt;
            if (!name) {
                result = refusal(kDeckMissing, ErrorKind::NotFound);
                return false;
            }
            // The tree as it is now: sub-decks made or moved since the screen opened count.
            QList<qint64> ids;
            for (auto it = edit.decks.begin(); it != edit.decks.end(); ++it) {
                const auto other = nameOf(it.value());
                const auto id = idOf(it.value());
                // inSubtree includes the deck itself, so its own cards are reset together with
                // those of every descendant.
                if (other && id && DeckNameOrder::inSubtree(*other, *name))
                    ids.append(*id);
            }
            (*deck)["newToday"] = OJson::array({ 0, 0 });
            (*deck)["revToday"] = OJson::array({ 0, 0 });
            (*deck)["mod"] = TimeUtil::nowSecond();
            // Runs inside the change, before editColDecks writes the records, so cards and records
            // change in one transaction; the ids reach SQL as one JSON array read by json_each.
            tx.rawUpdate("UPDATE cards SET type = 0, queue = 0, factor = 0, ivl = 0, due = 0, "
                         "odue = 0, lapses = 0, reps = 0, mod = ? WHERE did IN (SELECT value FROM "
                         "json_each(?))",
                { TimeUtil::nowSecond(), TodayQueues::idsJson(ids) });
            return true;
        });
        return result;
    });
}

ResultOf<QString> DeckMaintenance::moveDeck(DbService& db, qint64 deckId, qint64 targetId)
{
    return Operation::run<QString>(db, { "moveDeck", "数据出错" }, [&](DbService& tx) {
        ResultOf<QString> result;
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
            const auto current = nameOfId(edit.decks, deckId);
            const auto target = nameOfId(edit.decks, targetId);
            if (!current || !target) {
                result = refusal<QString>(kDeckMissing, ErrorKind::NotFound);
                return false;
            }
            // Refuses a target that is the deck itself or lies below it, since either would make
            // the deck its own ancestor.
            if (DeckNameOrder::inSubtree(*target, *current)) {
                result = refusal<QString>(kMoveIntoItself);
                return false;
            }
            // E.g. deck "A::B" under target "X" gives "X::B"; each moved name keeps its tail past
            // the old root, so "A::B::C" becomes "X::B" + "::C".
            const QString movedRoot = *target + DeckNameOrder::kSeparator + leafOf(*current);
            // Holds only names outside the moved subtree, so a moved name may take a name the
            // subtree itself held before the move.
            QSet<QString> otherNames;
            for (auto it = edit.decks.begin(); it != edit.decks.end(); ++it)
                if (const auto name = nameOf(it.value()); name && !DeckNameOrder::inSubtree(*name, *current))
                    otherNames.insert(*name);

            OJson moved = OJson::object();
            for (auto it = edit.decks.begin(); it != edit.decks.end(); ++it) {
                OJson deck = it.value();
                const auto name = nameOf(deck);
                if (name && DeckNameOrder::inSubtree(*name, *current)) {
                    const QString newName = movedRoot + name->mid(current->size());
                    // Moving a deck under its own parent lands on its own name.
                    if (otherNames.contains(newName) || newName == *name) {
                        result = refusal<QString>(kNameTaken);
                        return false;
                    }
                    deck["name"] = newName.toStdString();
                }
                const auto id = idOf(deck);
                // The rebuilt object is keyed by the id's text when the record has an id, and
                // otherwise by its old key.
                moved[id ? QString::number(*id).toStdString() : it.key()] = deck;
            }
            edit.decks = std::move(moved);
            // Besides the records, "ls" takes the row's "mod" as read before this write, and "scm"
            // takes the current time in milliseconds.
            edit.alsoWrite = { { "ls", edit.col.value("mod") }, { "scm", TimeUtil::nowMilliseconds() } };
            result = ResultOf<QString>::success(movedRoot);
            return true;
        });
        return result;
    });
}

std::optional<QVariantMap> DeckMaintenance::deckRecord(DbService& db, qint64 deckId)
{
    // Reads the snapshot, not a transaction: nothing when there is no snapshot or no decoded deck
    // records, otherwise the first record with the id, as a map.
    const auto col = ColSnapshot::current(db);
    if (!col || !col->decks)
        return std::nullopt;
    for (auto it = col->decks->begin(); it != col->decks->end(); ++it)
        if (idOf(it.value()) == deckId)
            return OrderedJson::toVariant(it.value()).toMap();
    return std::nullopt;
}

ResultOf<std::optional<QVariantMap>> DeckMaintenance::readDeckRecord(DbService& db, qint64 deckId)
{
    return Operation::read<std::optional<QVariantMap>>({ "deck record", "数据出错" }, [&] { return deckRecord(db, deckId); });
}
