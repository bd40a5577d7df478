/*
 * Edits the deck list that the collection row (id 1) keeps as JSON. editColDecks reads the decks,
 * and the option groups when asked, inside the caller's transaction. It lets a callback change
 * them and writes them back with a new mod, or writes nothing when the callback declines.
 * createDecks, renamedecks and deletedecks each run in Operation::run and report refusals through
 * a result the callback sets, because declining returns false instead of throwing. Each accepted
 * change also writes ls from the mod just read and a new scm. deletedecks also removes the
 * subtree's cards, their review-log rows and the notes left without cards.
 */
#include "service/decks/DeckEditor.h"

#include "common/Log.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckJson.h"
#include "service/decks/DeckNameOrder.h"
#include "service/collection/DefaultCollection.h"
#include "service/collection/Operation.h"
#include "service/study/TodayQueues.h"

#include <QSet>

namespace {

bool inSubtree(const QString& name, const QString& root) { return DeckNameOrder::inSubtree(name, root); }

using deckjson::idOf;
using deckjson::nameOf;

// [study-day index, 0], the form DeckCounters treats as today's counter.
OJson todayCounter(const DbService& db)
{
    return OJson::array({ db.studyDay().index, 0 });
}

// Trims first and then turns newlines into spaces. A "::" inside the typed name is kept, so it
// splits into further levels when the full name is split.
QString cleanDeckName(const QString& name)
{
    QString cleaned = name.trimmed();
    cleaned.replace('\n', ' ');
    return cleaned;
}

// A member that does not parse to an object throws DbError before the callback sees the row.
OJson decodeMember(const QVariantMap& col, const char* member)
{
    auto parsed = OrderedJson::parseObject(col.value(member).toString());
    if (!parsed)
        throw DbError(QStringLiteral("the collection member %1 is not a JSON object").arg(member));
    return *parsed;
}

} // namespace

// mod is read along with the decks so the callback can copy the old value into ls. dconf is
// written back only when the callback set dconfChanged.
bool DeckEditor::editColDecks(DbService& tx, const std::function<bool(ColDecksEdit& edit)>& change, Read read)
{
    const bool withGroups = read == Read::DecksAndOptionGroups;
    const std::optional<QVariantMap> col = tx.queryOne("col", "id = 1", {},
        withGroups ? QList<SqlText> { "decks", "dconf", "mod" } : QList<SqlText> { "decks", "mod" });
    if (!col)
        throw DbError(QStringLiteral("the collection row is missing"));
    ColDecksEdit edit;
    edit.col = *col;
    edit.decks = decodeMember(edit.col, "decks");
    if (withGroups)
        edit.dconf = decodeMember(edit.col, "dconf");
    if (!change(edit))
        return false;
    QVariantMap values = edit.alsoWrite;
    values["decks"] = OrderedJson::dump(edit.decks);
    if (withGroups && edit.dconfChanged)
        values["dconf"] = OrderedJson::dump(edit.dconf);
    values["mod"] = TimeUtil::nowMilliseconds();
    // Exactly one row must change; anything else throws, and the surrounding operation handles the
    // error.
    if (tx.update("col", values, "id = 1") != 1)
        throw DbError(QStringLiteral("the collection row was not updated"));
    return true;
}

ResultOf<QVariantMap> DeckEditor::createDecks(DbService& db, const QString& name, const QString& parentName)
{
    const QString cleaned = cleanDeckName(name);
    if (cleaned.isEmpty() || QString(cleaned).remove(' ').isEmpty())
        return ResultOf<QVariantMap>::error(QStringLiteral("最少1个有效字符"));
    // Parent "Lang" and name "French" give "Lang::French".
    const QString fullName = parentName.isEmpty() ? cleaned : parentName + DeckNameOrder::kSeparator + cleaned;

    return Operation::run<QVariantMap>(db, { "createDecks", "数据错误了" }, [&](DbService& tx) {
        // Read fresh inside the transaction: the cached row may predate an edit or an import.
        ResultOf<QVariantMap> result = ResultOf<QVariantMap>::success();
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
        OJson& decks = edit.decks;
        OJson& dconf = edit.dconf;
        // A record already holding the full name rejects the request, and declining writes
        // nothing.
        for (auto it = decks.begin(); it != decks.end(); ++it)
            if (nameOf(it.value()) == fullName) {
                result = ResultOf<QVariantMap>::error(QStringLiteral("已经存在同名记忆库"));
                return false;
            }

        // The deck and its option group share one new id, used as the decimal member key in both
        // objects.
        const qint64 id = tx.newId("decks");
        const std::string key = QString::number(id).toStdString();
        OJson group;
        // The option group is a copy of group "1" if that is an object, else of the first member
        // if that is an object, else the default. Its id and name are then the new deck's.
        if (dconf.contains("1") && dconf["1"].is_object())
            group = dconf["1"];
        else if (!dconf.empty() && dconf.begin().value().is_object())
            group = dconf.begin().value();
        else
            group = DefaultCollection::deckConf();
        group["id"] = id;
        group["name"] = cleaned.toStdString();
        dconf[key] = group;
        edit.dconfChanged = true;

        OJson deck = DefaultCollection::deck();
        // The record is built the same way from deck "1", the first object record or the default.
        // The four counters are then reset to today so that counts copied from the template do not
        // carry over.
        if (decks.contains("1") && decks["1"].is_object()) {
            deck = decks["1"];
        } else {
            for (auto it = decks.begin(); it != decks.end(); ++it)
                if (it.value().is_object()) {
                    deck = it.value();
                    break;
                }
        }
        deck["id"] = id;
        deck["mod"] = TimeUtil::nowSecond();
        deck["conf"] = id;
        deck["name"] = fullName.toStdString();
        for (const char* counter : { "newToday", "revToday", "lrnToday", "timeToday" })
            deck[counter] = todayCounter(tx);
        decks[key] = deck;

        edit.alsoWrite = { { "ls", edit.col.value("mod") }, { "scm", TimeUtil::nowMilliseconds() } };
        result = ResultOf<QVariantMap>::success(OrderedJson::toVariant(deck).toMap());
        return true;
        }, Read::DecksAndOptionGroups);
        return result;
    });
}

ResultOf<bool> DeckEditor::renamedecks(DbService& db, const QString& fullName, const QString& newName)
{
    const QString cleaned = cleanDeckName(newName);
    if (cleaned.isEmpty() || QString(cleaned).remove(' ').isEmpty())
        return ResultOf<bool>::error(QStringLiteral("最少1个字符"));
    QStringList levels = fullName.split(DeckNameOrder::kSeparator);
    levels.removeLast();
    // Only the last level changes: renaming "A::B" to "C" gives "A::C", and a name without "::"
    // becomes just the new name.
    const QString newFullName
        = fullName.contains(DeckNameOrder::kSeparator) ? levels.join(DeckNameOrder::kSeparator) + DeckNameOrder::kSeparator + cleaned : cleaned;

    return Operation::run<bool>(db, { "renamedecks", "数据出错" }, [&](DbService& tx) {
        ResultOf<bool> result = ResultOf<bool>::success(true);
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
        // The decks are copied because renamed is built from this copy and then replaces
        // edit.decks.
        const OJson decks = edit.decks;
        bool found = false;
        QSet<QString> otherNames;
        for (auto it = decks.begin(); it != decks.end(); ++it) {
            const auto name = nameOf(it.value());
            if (!name)
                continue;
            if (*name == newFullName) {
                result = ResultOf<bool>::error(QStringLiteral("有同名记忆库了"));
                return false;
            }
            // Every record in the renamed subtree sets found. The rest are collected so that a
            // moved sub-deck cannot land on one of their names.
            if (inSubtree(*name, fullName))
                found = true;
            else
                otherNames.insert(*name);
        }
        if (!found) {
            result = ResultOf<bool>::error(QStringLiteral("数据出错"));
            return false;
        }

        const qint64 nowSecond = TimeUtil::nowSecond();
        OJson renamed = OJson::object();
        for (auto it = decks.begin(); it != decks.end(); ++it) {
            OJson deck = it.value();
            const auto name = nameOf(deck);
            if (name && inSubtree(*name, fullName)) {
                // The suffix after the old name is kept: renaming "A::B" to "A::C" moves "A::B::X"
                // to "A::C::X".
                const QString moved = newFullName + name->mid(fullName.size());
                // A sub-deck must not land on the name of a deck outside the renamed tree.
                if (otherNames.contains(moved)) {
                    result = ResultOf<bool>::error(QStringLiteral("有同名记忆库了"));
                    return false;
                }
                deck["name"] = moved.toStdString();
                deck["mod"] = nowSecond;
            }
            const auto id = idOf(deck);
            // Each record is keyed again by its id when it has one; otherwise it keeps its old
            // key.
            renamed[id ? QString::number(*id).toStdString() : it.key()] = deck;
        }

        edit.decks = std::move(renamed);
        edit.alsoWrite = { { "ls", edit.col.value("mod") }, { "scm", TimeUtil::nowMilliseconds() } };
        return true;
        });
        return result;
    });
}

ResultOf<bool> DeckEditor::deletedecks(DbService& db, const QString& fullName, const Progress& progress)
{
    // progress.dismiss, when set, runs on every way out of this method, including refusals and
    // thrown errors.
    struct DismissOnExit {
        const std::function<void()>& dismiss;
        ~DismissOnExit()
        {
            if (dismiss)
                dismiss();
        }
    } dismissOnExit { progress.dismiss };
    // An empty language code counts as Chinese.
    const bool chinese = progress.languageCode.isEmpty() || progress.languageCode == QLatin1String("zh");
    if (progress.show)
        progress.show(0, chinese ? QStringLiteral("删除记忆库") : QStringLiteral("Deleteing"));

    return Operation::run<bool>(db, { "deletedecks", "数据出错" }, [&](DbService& tx) {
        // Rows and the deck list change together or not at all.
        ResultOf<bool> result = ResultOf<bool>::success(true);
        DeckEditor::editColDecks(tx, [&](ColDecksEdit& edit) {
        const OJson& decks = edit.decks;
        OJson kept = OJson::object();
        QList<qint64> removed;
        for (auto it = decks.begin(); it != decks.end(); ++it) {
            const auto name = nameOf(it.value());
            if (name && inSubtree(*name, fullName)) {
                auto id = idOf(it.value());
                if (!id)
                    id = OrderedJson::toInt(OJson(it.key()));
                if (id)
                    removed.append(*id);
                continue;
            }
            kept[it.key()] = it.value();
        }
        if (removed.isEmpty()) {
            result = ResultOf<bool>::error(QStringLiteral("数据出错"));
            return false;
        }

        const QString ids = TodayQueues::idsJson(removed);
        // The file-check step is shown only for more than 100 cards.
        if (tx.count("cards", "did IN (SELECT value FROM json_each(?))", { ids }) > 100 && progress.show)
            progress.show(0.1, chinese ? QStringLiteral("检查媒体文件") : QStringLiteral("Check Files"));
        // Only notes left without any card go: a note with cards in other decks stays.
        const int notes = tx.rawDelete(
            "DELETE FROM notes WHERE id IN (SELECT nid FROM cards WHERE did IN (SELECT value FROM "
            "json_each(?1))) AND NOT EXISTS (SELECT 1 FROM cards AS other WHERE other.nid = "
            "notes.id AND other.did NOT IN (SELECT value FROM json_each(?1)))",
            { ids });
        // The note and review-log deletions run before the cards are deleted because both find
        // their rows through the cards still present.
        const int reviews = tx.rawDelete("DELETE FROM revlog WHERE cid IN (SELECT id FROM cards "
                                         "WHERE did IN (SELECT value FROM json_each(?)))",
            { ids });
        const int cards
            = tx.rawDelete("DELETE FROM cards WHERE did IN (SELECT value FROM json_each(?))", { ids });
        applog::i(QStringLiteral("deletedecks: %1 notes, %2 review-log rows, %3 cards")
                  .arg(notes)
                  .arg(reviews)
                  .arg(cards));

        // Only the records outside the subtree are written back.
        edit.decks = std::move(kept);
        edit.alsoWrite = { { "ls", edit.col.value("mod") }, { "scm", TimeUtil::nowMilliseconds() } };
        return true;
        });
        return result;
    });
}

