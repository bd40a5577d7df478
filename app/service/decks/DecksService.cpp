/*
 * Serves the deck list and single deck records from the collection row, read as a ColSnapshot.
 * topDecks does the repairs: inside one transaction it sets the connection's study day, normalises
 * each deck record (id, conf, today's counters, mod), and adds any options group a deck names but
 * lacks. It writes the decks text back only when the text changed and was not damaged.
 * loadDeckListWithNotice calls it first and then counts today's cards for every deck in one pass.
 * reDeckMap and getAllDecks treat a damaged decks text as holding no decks, the read* methods wrap
 * each read in Operation::read, and edits are passed on to DeckEditor.
 */
#include "service/decks/DecksService.h"

#include "common/Log.h"
#include "common/LogValues.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/CollectionFile.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckJson.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DeckNameOrder.h"
#include "service/collection/DefaultCollection.h"
#include "service/notes/DefaultModels.h"
#include "service/files/FileService.h"
#include "service/study/TodayQueues.h"
#include "service/collection/Operation.h"

#include <QDateTime>
#include <QtDebug>
#include <stdexcept>

namespace {

using deckjson::idOf;
using deckjson::nameOf;

// A [day index, count] pair whose two members are numbers.
bool isCounter(const OJson& value)
{
    // Each member must read as a number; a shorter array or a non-numeric member makes the caller
    // replace the counter.
    return value.is_array() && value.size() >= 2 && OrderedJson::toInt(value[0])
        && OrderedJson::toInt(value[1]);
}

OJson todayCounter(int day)
{
    return OJson::array({ day, 0 });
}

} // namespace

DecksService::DecksService(DbService& db, NoticeSink notice)
    : m_db(&db)
    , m_notice(std::move(notice))
{
}

DbService& DecksService::db() const
{
    return *m_db;
}

void DecksService::tellUser(const QString& text) const
{
    // Without a notice sink the text is only logged.
    if (m_notice)
        m_notice(text);
    else
        applog::i(QStringLiteral("not shown, no one to tell: %1").arg(text));
}

QString DecksService::damagedDecksNotice()
{
    return changeLangeString(QStringLiteral("记忆库记录已损坏，只列出了能读出的记忆库。较早的备份在数据文件夹的 backup 文件夹中：%1"))
        .arg(FileService::getUserFilePath() + QStringLiteral("/backup"));
}

int DecksService::computeTodayIndex(qint64 crtSeconds, qint64 nowMilliseconds)
{
    // Calendar days between the two study days, so a day that is 23 or 25 hours long
    // (daylight-saving changes) still counts as one.
    auto studyDay = [](const QDateTime& time) {
        QDate day = time.date();
        // A study day starts at 4:00 local time, so 03:30 on the 11th belongs to the 10th.
        if (time.time() < QTime(4, 0))
            day = day.addDays(-1);
        return day;
    };
    const QDate created = studyDay(QDateTime::fromSecsSinceEpoch(crtSeconds));
    const QDate today = studyDay(QDateTime::fromMSecsSinceEpoch(nowMilliseconds));
    // Example: created at 10:00 on the 1st, now 02:00 on the 4th, gives study days the 1st and the
    // 3rd, so index 2.
    return int(created.daysTo(today));
}

QVariantList DecksService::getAllTopDecks()
{
    // The damaged flag is dropped here; loadDeckListWithNotice calls topDecks itself to turn the
    // flag into a notice.
    bool damaged = false;
    return topDecks(damaged);
}

QVariantList DecksService::topDecks(bool& damaged)
{
    DbService& db = this->db();
    damaged = false;
    // A read-only connection is never replaced; a writable one with no collection row has its file
    // moved aside and recreated before the transaction reads the row again.
    if (!db.isReadOnly() && !ColSnapshot::current(db)) {
        // The query worked and found no row: keep the file in the backups, start a new one.
        const QString backup = db.moveToBackupsAndRecreate();
        tellUser(CollectionFile::setAsideNotice(backup, false));
        applog::i(QStringLiteral("collection replaced; the old file is %1").arg(backup));
    }

    return db.transaction([&](DbService& tx) {
        const auto snapshot = ColSnapshot::current(tx);
        if (!snapshot)
            throw DbError(QStringLiteral("the collection row is missing"));
        const QVariantMap& col = snapshot->row;
        CollectionChanges::keep(col);
        const int today = computeTodayIndex(col.value("crt").toLongLong(), TimeUtil::nowMilliseconds());
        db.studyDay().index = today;

        if (!snapshot->decks) {
            // Nothing is written back: the text may still be repaired by hand.
            applog::e("the decks of the collection row are not readable");
            damaged = true;
            return QVariantList();
        }
        // With a damaged text the recovered decks are still listed, but the early return below
        // keeps the damaged text from being overwritten.
        damaged = snapshot->decksDamaged;
        if (damaged)
            applog::e(QStringLiteral("the decks of the collection row are damaged; %1 record(s) recovered")
                      .arg(snapshot->decks->size()));
        const OJson& decks = *snapshot->decks;
        if (!snapshot->dconf)
            applog::e("the options groups of the collection row are not readable");
        // An unreadable dconf counts as empty and never gets groups added, because the check below
        // also requires snapshot->dconf.
        OJson dconf = snapshot->dconf.value_or(OJson::object());
        bool dconfChanged = false;

        OJson newDecks = OJson::object();
        QStringList topNames;
        QVariantList topDecks;
        for (auto it = decks.begin(); it != decks.end(); ++it) {
            OJson deck = it.value();
            const auto name = nameOf(deck);
            const auto id = idOf(deck);
            // A record without a readable name or id is kept as it was under its own key, unless
            // something is already stored there, and it is not listed.
            if (!name || !id) {
                applog::e(QStringLiteral("deck record %1 skipped: %2")
                          .arg(QString::fromStdString(it.key()), OrderedJson::dump(deck).left(200)));
                if (!newDecks.contains(it.key()))
                    newDecks[it.key()] = deck;
                continue;
            }
            // The id is rewritten as the number idOf read.
            deck["id"] = *id;

            // A missing or null conf means group 1.
            if (!deck.contains("conf") || deck["conf"].is_null())
                deck["conf"] = 1;
            const std::string confKey = OrderedJson::keyText(deck["conf"]).toStdString();
            if (snapshot->dconf && !dconf.contains(confKey)) {
                // A missing group is copied from the first existing group, or from the default
                // when there is none, with its id set to the deck's conf. Example: conf 5 with
                // only group "1" present adds "5", a copy of "1" whose id is 5.
                OJson group = dconf.empty() ? DefaultCollection::deckConf() : dconf.begin().value();
                group["id"] = deck["conf"];
                dconf[confKey] = group;
                dconfChanged = true;
            }

            for (const char* counter : { "newToday", "revToday" }) {
                // A counter of another day, or a malformed one, becomes [today, 0]; a counter of
                // today keeps its count.
                if (!isCounter(deck[counter]) || *OrderedJson::toInt(deck[counter][0]) != today)
                    deck[counter] = todayCounter(today);
            }

            const auto mod = deck.contains("mod") ? OrderedJson::toInt(deck["mod"]) : std::nullopt;
            if (!mod) {
                applog::e(QStringLiteral("deck %1 had no readable mod").arg(*name));
                deck["mod"] = TimeUtil::nowSecond();
            } else if (*mod > 1000000000000LL) {
                applog::i(QStringLiteral("deck mod in milliseconds: %1 %2").arg(*mod).arg(*name));
                deck["mod"] = *mod / 1000;
            } else if (!deck["mod"].is_number_integer()) {
                deck["mod"] = *mod;
            }

            // Only the first record of each top-level name is returned; sub-decks are stored but
            // not listed.
            if (!name->contains(DeckNameOrder::kSeparator) && !topNames.contains(*name)) {
                topNames.append(*name);
                topDecks.append(OrderedJson::toVariant(deck));
            }
            // Valid records are stored under their id, so a record under a wrong key moves, and of
            // two records with one id the later one stays.
            newDecks[QString::number(*id).toStdString()] = deck;
        }

        // Damaged text is never written over; an unchanged result is not written again.
        if (damaged)
            return topDecks;
        const QString decksText = OrderedJson::dump(newDecks);
        // Comparing the dumped text with the stored text avoids a write, and a new col mod, when
        // nothing was normalised.
        if (decksText == col.value("decks").toString() && !dconfChanged)
            return topDecks;
        QVariantMap values { { "decks", decksText }, { "mod", TimeUtil::nowMilliseconds() } };
        if (dconfChanged)
            values["dconf"] = OrderedJson::dump(dconf);
        // On a read-only connection the repaired row becomes only the cached copy, so screens
        // still see today's counters.
        if (tx.isReadOnly()) {
            // Shown as today's state; nothing can be stored.
            QVariantMap shown = col;
            shown.insert(values);
            CollectionChanges::keep(shown);
            return topDecks;
        }
        // The col mod is written in milliseconds, while deck mods are kept in seconds above.
        tx.update("col", values, "id = 1");
        return topDecks;
    });
}

QVariantList DecksService::getAllDecks()
{
    const auto snapshot = ColSnapshot::current(db());
    QVariantList list;
    // Records that are not objects are left out of the list.
    if (!snapshot || !snapshot->decks || snapshot->decksDamaged)
        return list;
    for (auto it = snapshot->decks->begin(); it != snapshot->decks->end(); ++it)
        if (it.value().is_object())
            list.append(OrderedJson::toVariant(it.value()));
    return list;
}

std::optional<QVariantMap> DecksService::reDeckMap(qint64 deckId) const
{
    // A damaged text names no deck here: only the deck list shows what could be recovered.
    const auto snapshot = ColSnapshot::current(db());
    if (!snapshot || !snapshot->decks || snapshot->decksDamaged)
        return std::nullopt;
    const OJson& decks = *snapshot->decks;
    std::optional<QVariantMap> found;
    // The loop does not stop at a match, so when two records share an id the later one wins.
    for (auto it = decks.begin(); it != decks.end(); ++it)
        if (idOf(it.value()) == deckId)
            found = OrderedJson::toVariant(it.value()).toMap();
    return found;
}

QList<qint64> DecksService::getChildrenId(qint64 deckId)
{
    const auto deck = reDeckMap(deckId);
    // An unknown id throws invalid_argument, not DbError.
    if (!deck)
        throw std::invalid_argument("no deck with the id " + std::to_string(deckId));
    const QString root = deck->value("name").toString();
    QList<QPair<qint64, QString>> taken;
    for (const QVariant& record : getAllDecks()) {
        const QVariantMap map = record.toMap();
        const QString name = map.value("name").toString();
        bool ok = false;
        const qint64 id = map.value("id").toLongLong(&ok);
        // Records whose id does not read as a number are left out; the ids come back in the order
        // DeckNameOrder::sort gives.
        if (ok && DeckNameOrder::inSubtree(name, root))
            taken.append({ id, name });
    }
    DeckNameOrder::sort(taken);
    QList<qint64> ids;
    for (const auto& [id, name] : taken) {
        applog::i("deck", id, name);
        ids.append(id);
    }
    return ids;
}

QString DecksService::getChildrenIdsString(qint64 deckId)
{
    const auto deck = reDeckMap(deckId);
    if (!deck)
        throw std::invalid_argument("no deck with the id " + std::to_string(deckId));
    const QString root = deck->value("name").toString();
    QStringList ids;
    for (const QVariant& record : getAllDecks()) {
        // Unlike getChildrenId, this keeps record order and turns an unreadable id into 0.
        const QVariantMap map = record.toMap();
        if (DeckNameOrder::inSubtree(map.value("name").toString(), root))
            ids.append(QString::number(map.value("id").toLongLong()));
    }
    return ids.join(',');
}

DecksModel DecksService::todayDeckInfoMap(QVariantMap& deckMap)
{
    DbService& db = this->db();
    const auto col = ColSnapshot::current(db);
    if (!col)
        throw DbError(QStringLiteral("the collection row is missing"));
    CollectionChanges::keep(col->row);
    return TodayQueues::forDeck(db, *col, deckMap);
}

bool DecksService::ensureDefaultModels() { return DefaultModels::ensure(db()); }

QList<DecksModel> DecksService::loadDeckList() { return loadDeckListWithNotice().decks; }

DecksService::DeckList DecksService::loadDeckListWithNotice()
{
    ensureDefaultModels();
    DeckList list;
    bool damaged = false;
    const QVariantList tops = topDecks(damaged);
    if (damaged)
        list.notice = damagedDecksNotice();
    // With no top-level deck, the counting pass is skipped and only the notice, if any, comes
    // back.
    if (tops.isEmpty())
        return list;
    DbService& db = this->db();
    const auto col = ColSnapshot::current(db);
    if (!col)
        throw DbError(QStringLiteral("the collection row is missing"));
    CollectionChanges::keep(col->row);
    // Every deck counted in one pass; each top-level deck sums its tree. Today's lists are read
    // when a deck's study starts.
    const auto counts = TodayQueues::countsByDeck(db, TodayQueues::learningCutoff(*col));
    for (const QVariant& top : tops) {
        QVariantMap deck = top.toMap();
        list.decks.append(TodayQueues::forDeck(db, *col, deck, &counts, TodayQueues::Lists::Skip));
    }
    return list;
}

ResultOf<QVariantMap> DecksService::createDecks(const QString& name, const QString& parentName)
{
    return DeckEditor::createDecks(db(), name, parentName);
}

ResultOf<bool> DecksService::renamedecks(const QString& fullName, const QString& newName)
{
    return DeckEditor::renamedecks(db(), fullName, newName);
}

ResultOf<bool> DecksService::deletedecks(const QString& fullName, const Progress& progress)
{
    return DeckEditor::deletedecks(
        db(), fullName, { progress.show, progress.dismiss, progress.languageCode });
}

int DecksService::compareDecks(const QString& a, const QString& b) { return DeckNameOrder::compareDecks(a, b); }

int DecksService::compareNatural(const QString& a, const QString& b) { return DeckNameOrder::compareNatural(a, b); }

QStringList DecksService::deckSortKey(const QString& name) { return DeckNameOrder::deckSortKey(name); }

int DecksService::compareDeckSortKeys(const QStringList& a, const QStringList& b)
{
    return DeckNameOrder::compareDeckSortKeys(a, b);
}

QString DecksService::chineseNumberToArabic(const QString& text) { return DeckNameOrder::chineseNumberToArabic(text); }

qint64 DecksService::parseChineseNumber(const QString& text) { return DeckNameOrder::parseChineseNumber(text); }

ResultOf<QVariantList> DecksService::readAllTopDecks()
{
    return Operation::read<QVariantList>({ "top deck list", "数据出错" }, [&] { return getAllTopDecks(); });
}

ResultOf<QVariantList> DecksService::readAllDecks()
{
    return Operation::read<QVariantList>({ "deck list", "数据出错" }, [&] { return getAllDecks(); });
}

ResultOf<std::optional<QVariantMap>> DecksService::readDeckMap(qint64 deckId) const
{
    return Operation::read<std::optional<QVariantMap>>({ "deck record", "数据出错" }, [&] { return reDeckMap(deckId); });
}

ResultOf<QList<qint64>> DecksService::readChildrenId(qint64 deckId)
{
    return Operation::read<QList<qint64>>({ "deck and sub-decks", "数据出错" }, [&] { return getChildrenId(deckId); });
}

ResultOf<DecksModel> DecksService::readTodayDeckInfo(QVariantMap& deckMap)
{
    return Operation::read<DecksModel>({ "deck counts", "数据出错" }, [&] { return todayDeckInfoMap(deckMap); });
}
