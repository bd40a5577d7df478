#include "service/CardLinkIndex.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class CardLinkIndexTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = testenv::rootPath() + "/links.db";
        QFile::remove(m_path);
        m_db = open();
        run(m_db, "CREATE TABLE notes (id INTEGER PRIMARY KEY, flds TEXT NOT NULL)");
    }
    void TearDown() override
    {
        sqlite3_close_v2(m_db);
        QFile::remove(m_path);
    }

    sqlite3* open()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(
                      m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
        return db;
    }
    static void run(sqlite3* db, const QString& sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    static QString link(qint64 cardId)
    {
        return QString("<span class=\"qv-card\" data-card-id=\"%1\">@card</span>").arg(cardId);
    }
    void addNote(sqlite3* db, qint64 id, const QString& flds)
    {
        run(db, QString("INSERT INTO notes VALUES (%1, '%2')").arg(id).arg(flds));
    }
    QList<qint64> linking(sqlite3* db, qint64 cardId)
    {
        auto notes = CardLinkIndex::notesLinkingTo(db, cardId);
        EXPECT_TRUE(notes.has_value());
        return notes.value_or(QList<qint64> {});
    }

    QString m_path;
    sqlite3* m_db = nullptr;
};

TEST_F(CardLinkIndexTest, OnlyLinkMarkupCounts)
{
    addNote(m_db, 3, link(123) + "\x1f" + link(123));
    addNote(m_db, 1, "x" + link(123) + link(9));
    // The id's digits elsewhere (a media name, a longer id, a span without "@") are no link.
    addNote(
        m_db, 2, "[sound:123.mp3] " + link(1234) + "<span class=\"qv-card\" data-card-id=\"123\">x</span>");
    EXPECT_EQ(linking(m_db, 123), (QList<qint64> { 1, 3 }));
    EXPECT_EQ(linking(m_db, 9), QList<qint64> { 1 });
    EXPECT_EQ(linking(m_db, 12), QList<qint64>());
}

TEST_F(CardLinkIndexTest, FollowsNoteWritesOnThisConnection)
{
    addNote(m_db, 1, link(5));
    EXPECT_EQ(linking(m_db, 5), QList<qint64> { 1 });
    addNote(m_db, 2, link(5));
    EXPECT_EQ(linking(m_db, 5), (QList<qint64> { 1, 2 }));
    run(m_db, "UPDATE notes SET flds = 'plain' WHERE id = 1");
    EXPECT_EQ(linking(m_db, 5), QList<qint64> { 2 });
    run(m_db, "DELETE FROM notes WHERE id = 2");
    EXPECT_EQ(linking(m_db, 5), QList<qint64>());
}

TEST_F(CardLinkIndexTest, FollowsOtherConnectionsAndRollbacks)
{
    addNote(m_db, 1, link(5));
    EXPECT_EQ(linking(m_db, 5), QList<qint64> { 1 });

    sqlite3* other = open();
    addNote(other, 2, link(5));
    sqlite3_close_v2(other);
    EXPECT_EQ(linking(m_db, 5), (QList<qint64> { 1, 2 }));

    // Links read inside a transaction that rolls back are not kept.
    run(m_db, "BEGIN");
    addNote(m_db, 3, link(5));
    EXPECT_EQ(linking(m_db, 5), (QList<qint64> { 1, 2, 3 }));
    run(m_db, "ROLLBACK");
    EXPECT_EQ(linking(m_db, 5), (QList<qint64> { 1, 2 }));
    addNote(m_db, 4, "none");
    EXPECT_EQ(linking(m_db, 5), (QList<qint64> { 1, 2 }));
}

TEST_F(CardLinkIndexTest, ReopenedFileIsReadAgain)
{
    addNote(m_db, 1, link(5));
    EXPECT_EQ(linking(m_db, 5), QList<qint64> { 1 });
    sqlite3_close_v2(m_db);

    // The file is replaced (a restored backup); the new connection may get the same address.
    QFile::remove(m_path);
    m_db = open();
    run(m_db, "CREATE TABLE notes (id INTEGER PRIMARY KEY, flds TEXT NOT NULL)");
    addNote(m_db, 7, link(5));
    EXPECT_EQ(linking(m_db, 5), QList<qint64> { 7 });
}

TEST_F(CardLinkIndexTest, MissingTableIsAnError)
{
    run(m_db, "DROP TABLE notes");
    EXPECT_FALSE(CardLinkIndex::notesLinkingTo(m_db, 5).has_value());
}

} // namespace
