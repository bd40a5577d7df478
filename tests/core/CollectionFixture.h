#pragma once

#include "service/collection/SqlStatement.h"

#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/decks/DeckEditor.h"
#include "service/decks/DecksService.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

// A collection made by the program itself in the test's private folders, with a clock the
// test moves by hand.
class CollectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30)).toMSecsSinceEpoch());
    }
    void TearDown() override { testenv::resetAppState(); }

    void setNow(qint64 milliseconds)
    {
        *m_now = milliseconds;
        TimeUtil::setClock([now = m_now] { return *now; });
    }
    qint64 now() const { return *m_now; }

    DbService& openCollection()
    {
        AppCore::instance().init();
        EXPECT_TRUE(AppCore::instance().hasDb()) << AppCore::instance().dbOpenError().toStdString();
        return AppCore::instance().db();
    }
    DbService& db() { return AppCore::instance().db(); }

    // The program's new collection without its guide cards, `day` days after the day it was
    // made, with the day index and the cached collection row read as the home list reads them.
    void openEmptyCollection(int day = 0)
    {
        openCollection();
        db().deleteRows("cards");
        setNow(now() + day * 24 * 3600 * 1000LL);
        DecksService(AppCore::instance().db()).getAllTopDecks();
        ASSERT_EQ(db().studyDay().index, day);
    }
    // A deck made as the user makes one (with its own options group); its id.
    qint64 createDeck(const QString& name, const QString& parent = {})
    {
        const ResultOf<QVariantMap> r = DeckEditor::createDecks(db(), name, parent);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.data.value("id").toLongLong();
    }
    // The card's row as stored now; empty when the card is gone.
    QVariantMap card(qint64 id) { return db().queryOne("cards", "id = ?", { id }).value_or(QVariantMap()); }
    // The numbers i = 0 .. count - 1 as the table n(i), to start a statement with.
    static SqlStatement numberSeries(qint64 count)
    {
        return SqlStatement("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ")
            .addNumber(count - 1)
            .add(") ");
    }
    // `count` notes and one card each, made by two statements over i = 0 .. count - 1: the
    // selects give the columns of notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags,
    // data) and of cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, factor, reps, lapses,
    // left, odue, odid, flags, data) from `i`.
    void addGeneratedCards(qint64 count, const SqlText& noteColumns, const SqlText& cardColumns,
        const QVariantList& cardArgs = {})
    {
        db().execute(numberSeries(count)
                .add("INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data) SELECT ")
                .add(noteColumns)
                .add(" FROM n"));
        SqlStatement cards = numberSeries(count)
                                 .add("INSERT INTO cards (id, nid, did, ord, mod, usn, type, queue, due, ivl, "
                                      "factor, reps, lapses, left, odue, odid, flags, data) SELECT ")
                                 .add(cardColumns)
                                 .add(" FROM n");
        for (const QVariant& value : cardArgs)
            cards.bind(value);
        db().execute(cards);
    }

    QVariantMap colRow() { return db().queryOne("col", "id = 1").value_or(QVariantMap()); }
    OJson colMember(const char* member) { return *OrderedJson::parse(colRow().value(member).toString()); }
    void setColMember(const char* member, const OJson& value)
    {
        db().update("col", { { member, OrderedJson::dump(value) } }, "id = 1");
    }

    // A note with one card; returns the card id.
    qint64 addCard(qint64 did, int queue, int type = 0, qint64 due = 0, int ivl = 0, const QString& data = "")
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 },
                { "usn", 0 }, { "tags", "" },
                { "flds",
                    QStringLiteral("q%1\x1f"
                                   "a")
                        .arg(nid) },
                { "sfld", "q" }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });
        return addCardOfNote(nid, did, queue, type, due, ivl, data);
    }
    qint64 addCardOfNote(qint64 nid, qint64 did, int queue, int type = 0, qint64 due = 0, int ivl = 0,
        const QString& data = "")
    {
        const qint64 cid = db().newId("cards");
        db().insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", did }, { "ord", 0 }, { "mod", 0 }, { "usn", 0 },
                { "type", type }, { "queue", queue }, { "due", due }, { "ivl", ivl }, { "factor", 2500 },
                { "reps", 0 }, { "lapses", 0 }, { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 },
                { "data", data } });
        return cid;
    }

private:
    std::shared_ptr<qint64> m_now = std::make_shared<qint64>(0);
};
