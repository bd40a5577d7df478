#include "service/cards/CardLinkIndex.h"

#include "service/collection/DbService.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Notes written straight into collections made by the program; only their fields matter here.
class CardLinkIndexTest : public testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        m_path = testenv::rootPath() + "/links.anki2";
        QFile::remove(m_path);
        m_db = open();
    }
    void TearDown() override
    {
        m_db.reset();
        QFile::remove(m_path);
    }

    std::unique_ptr<DbService> open()
    {
        ResultOf<std::unique_ptr<DbService>> opened = DbService::open(m_path);
        EXPECT_TRUE(opened.data) << opened.message.toStdString();
        return std::move(opened.data);
    }
    static QString link(qint64 cardId)
    {
        return QString("<span class=\"qv-card\" data-card-id=\"%1\">@card</span>").arg(cardId);
    }
    static void addNote(DbService& db, qint64 id, const QString& flds)
    {
        db.insert("notes",
            { { "id", id }, { "guid", db.newGuid() }, { "mid", 1000000000000LL }, { "mod", 0 }, { "usn", 0 },
                { "tags", "" }, { "flds", flds }, { "sfld", "" }, { "csum", 0 }, { "flags", 0 },
                { "data", "" } });
    }
    QList<qint64> linking(qint64 cardId) { return CardLinkIndex::notesLinkingTo(*m_db, cardId); }

    QString m_path;
    std::unique_ptr<DbService> m_db;
};

TEST_F(CardLinkIndexTest, OnlyLinkMarkupCounts)
{
    addNote(*m_db, 3, link(123) + "\x1f" + link(123));
    addNote(*m_db, 1, "x" + link(123) + link(9));
    // The id's digits elsewhere (a media name, a longer id, a span without "@") are no link.
    addNote(
        *m_db, 2, "[sound:123.mp3] " + link(1234) + "<span class=\"qv-card\" data-card-id=\"123\">x</span>");
    EXPECT_EQ(linking(123), (QList<qint64> { 1, 3 }));
    EXPECT_EQ(linking(9), QList<qint64> { 1 });
    EXPECT_EQ(linking(12), QList<qint64>());
}

TEST_F(CardLinkIndexTest, FollowsNoteWritesOnThisConnection)
{
    addNote(*m_db, 1, link(5));
    EXPECT_EQ(linking(5), QList<qint64> { 1 });
    addNote(*m_db, 2, link(5));
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2 }));
    m_db->update("notes", { { "flds", "plain" } }, "id = 1");
    EXPECT_EQ(linking(5), QList<qint64> { 2 });
    m_db->deleteRows("notes", "id = 2");
    EXPECT_EQ(linking(5), QList<qint64>());
}

TEST_F(CardLinkIndexTest, FollowsOtherConnectionsAndRollbacks)
{
    addNote(*m_db, 1, link(5));
    EXPECT_EQ(linking(5), QList<qint64> { 1 });

    addNote(*open(), 2, link(5));
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2 }));

    // Links read inside a transaction that rolls back are not kept.
    EXPECT_THROW(m_db->transaction([&](DbService& tx) {
        addNote(tx, 3, link(5));
        EXPECT_EQ(linking(5), (QList<qint64> { 1, 2, 3 }));
        throw std::runtime_error("roll back");
    }),
        std::runtime_error);
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2 }));
    addNote(*m_db, 4, "none");
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2 }));
}

TEST_F(CardLinkIndexTest, ReopenedFileIsReadAgain)
{
    addNote(*m_db, 1, link(5));
    EXPECT_EQ(linking(5), QList<qint64> { 1 });

    // The file is replaced (a restored backup) and the connection opened again.
    m_db->close();
    QFile::remove(m_path);
    m_db->reConnect();
    addNote(*m_db, 7, link(5));
    EXPECT_EQ(linking(5), QList<qint64> { 7 });
}

TEST_F(CardLinkIndexTest, FollowsNoteWritesAmongOtherCommits)
{
    addNote(*m_db, 1, link(5));
    EXPECT_EQ(linking(5), QList<qint64> { 1 });
    // Commits that write no note (a card studied) leave the links as they are.
    m_db->execute("UPDATE col SET mod = mod + 1");
    EXPECT_EQ(linking(5), QList<qint64> { 1 });
    m_db->execute("UPDATE col SET mod = mod + 1");
    addNote(*m_db, 2, link(5));
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2 }));
    {
        const auto other = open();
        other->execute("UPDATE col SET mod = mod + 1");
        addNote(*other, 3, link(5));
    }
    EXPECT_EQ(linking(5), (QList<qint64> { 1, 2, 3 }));
    // Right after a read of rows (as the card view does), the same holds with no extra look.
    open()->update("notes", { { "flds", "plain" } }, "id = 2");
    EXPECT_GE(m_db->count("notes"), 3); // a read of rows
    EXPECT_EQ(CardLinkIndex::notesLinkingTo(*m_db, 5, true), (QList<qint64> { 1, 3 }));
    m_db->execute("UPDATE col SET mod = mod + 1");
    EXPECT_GE(m_db->count("notes"), 3); // a read of rows
    EXPECT_EQ(CardLinkIndex::notesLinkingTo(*m_db, 5, true), (QList<qint64> { 1, 3 }));

    // A note changed while this connection was closed, by another one.
    m_db->close();
    open()->update("notes", { { "flds", "plain" } }, "id = 1");
    m_db->reConnect();
    EXPECT_EQ(linking(5), QList<qint64> { 3 });
}

TEST_F(CardLinkIndexTest, UnreadableNotesAreAnError)
{
    m_db->execute("DROP TABLE notes");
    EXPECT_THROW(linking(5), DbError);
}

} // namespace
