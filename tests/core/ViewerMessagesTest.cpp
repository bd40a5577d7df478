/*
 * Checks the parsers for messages that the card viewer sends, and the resolver that turns a file
 * name into a path in the media folder. Each is given one input it must accept and a list it must
 * refuse. Image messages are JSON objects holding a list of names and a current name. Sound
 * messages are bare names. Card-link messages carry an id together with the list it must belong
 * to. Alerts are bounded by length. The resolver accepts only names that sit directly in the
 * folder.
 */
#include "common/ViewerFileAccess.h"
#include "common/ViewerMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ViewerMessagesTest, ImageMessages)
{
    // Accepted because "current" is one of "all"; names may hold non-ASCII letters and spaces.
    const auto ok = ViewerMessages::parseImageMessage(R"({"all":["a.png","图 2.jpg"],"current":"图 2.jpg"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->all, QStringList({ "a.png", "图 2.jpg" }));
    EXPECT_EQ(ok->current, "图 2.jpg");

    // Each entry breaks one rule: no JSON, not an object, "all" not an array, no "current", a
    // "current" outside "all", a non-text entry, a path that climbs out, an absolute path, a
    // subfolder, a URL, and a message pushed past 300 KB by an extra field.
    const QStringList refused {
        "",
        "not json",
        R"(["a.png"])",
        R"({"all":"a.png","current":"a.png"})",
        R"({"all":["a.png"]})",
        R"({"all":["a.png"],"current":"b.png"})",
        R"({"all":["a.png", 3],"current":"a.png"})",
        R"({"all":["../secret.png"],"current":"../secret.png"})",
        R"({"all":["/etc/passwd"],"current":"/etc/passwd"})",
        R"({"all":["backup/1.anki2"],"current":"backup/1.anki2"})",
        R"({"all":["file:///etc/passwd"],"current":"file:///etc/passwd"})",
        R"({"all":["a.png"],"current":"a.png","x":")" + QString(300 * 1024, 'x') + "\"}",
    };
    // left(80) keeps the failure output short for the 300 KB message.
    for (const QString& message : refused)
        EXPECT_FALSE(ViewerMessages::parseImageMessage(message)) << message.left(80).toStdString();
}

TEST(ViewerMessagesTest, SoundMessages)
{
    // The characters #, ? and % pass through unchanged, so the name is not read as a URL.
    for (const QString& name : QStringList { "a.mp3", "图 2.ogg", "a#b?.wav", "50%.m4a" }) {
        const auto ok = ViewerMessages::parseSoundMessage(name);
        ASSERT_TRUE(ok) << name.toStdString();
        EXPECT_EQ(*ok, name);
    }
    // Beyond paths and URLs, names starting with a dot and the collection's database file and its
    // -wal companion are refused.
    const QStringList refused {
        "",
        "../secret.mp3",
        "/etc/passwd",
        "backup/1.mp3",
        "file:///etc/passwd",
        ".hidden.mp3",
        "collection.anki2",
        "collection.anki2-wal",
        QString(300 * 1024, 'x') + ".mp3",
    };
    for (const QString& message : refused)
        EXPECT_FALSE(ViewerMessages::parseSoundMessage(message)) << message.left(80).toStdString();
}

TEST(ViewerMessagesTest, CardLinkMessages)
{
    // Duplicate ids are kept, so allIds has 3 entries, and startPage is the zero-based position of
    // card_Id in all_Id: "…002" sits at index 1.
    const auto ok = ViewerMessages::parseCardLinkMessage(
        R"({"card_Id":"1700000000002","all_Id":["1700000000001","1700000000002","1700000000001"]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->cardId, "1700000000002");
    EXPECT_EQ(ok->startPage, 1);
    EXPECT_EQ(ok->allIds.size(), 3);

    // Ids must be texts of ASCII digits, above zero, and small enough: twenty nines exceed what a
    // 64-bit integer holds.
    const QStringList refused {
        R"({"card_Id":"5","all_Id":["6"]})", // not among the links
        R"({"card_Id":5,"all_Id":[5]})", // numbers, not texts
        R"({"card_Id":"5 or 1=1","all_Id":["5 or 1=1"]})",
        R"({"card_Id":"-5","all_Id":["-5"]})",
        R"({"card_Id":"0","all_Id":["0"]})",
        R"({"card_Id":"99999999999999999999","all_Id":["99999999999999999999"]})",
        R"({"card_Id":"１２","all_Id":["１２"]})", // full-width digits
        R"({"card_Id":"5"})",
        R"({"card_Id":"5","all_Id":"5"})",
        "[]",
    };
    for (const QString& message : refused)
        EXPECT_FALSE(ViewerMessages::parseCardLinkMessage(message)) << message.toStdString();

    // Builds kMaxListLength + 1 ids "1", "2", … in a JSON array, one past the limit; card "1" is
    // among them, so only the length can cause the refusal.
    QString manyIds = "[";
    for (int i = 1; i <= ViewerMessages::kMaxListLength + 1; ++i)
        manyIds += (i > 1 ? ",\"" : "\"") + QString::number(i) + "\"";
    EXPECT_FALSE(ViewerMessages::parseCardLinkMessage("{\"card_Id\":\"1\",\"all_Id\":" + manyIds + "]}"));
}

TEST(ViewerMessagesTest, AlertLength)
{
    // An empty alert passes; the limit is counted in QString characters.
    EXPECT_TRUE(ViewerMessages::isAcceptableAlert(""));
    EXPECT_TRUE(ViewerMessages::isAcceptableAlert("答对了"));
    EXPECT_FALSE(ViewerMessages::isAcceptableAlert(QString(ViewerMessages::kMaxAlertLength + 1, 'x')));
}

TEST(ViewerFileAccessTest, OnlyTopLevelMediaFilesOfTheFolder)
{
    // Lays out user/a.mp3, a user/backup folder, link.txt pointing outside the folder, and
    // inner-link.mp3 pointing at a.mp3 inside it.
    QTemporaryDir root;
    const QString folder = root.filePath("user");
    QDir().mkpath(folder + "/backup");
    QFile(folder + "/a.mp3").open(QIODevice::WriteOnly);
    QFile(root.filePath("outside.txt")).open(QIODevice::WriteOnly);
    QFile::link(root.filePath("outside.txt"), folder + "/link.txt");
    QFile::link(folder + "/a.mp3", folder + "/inner-link.mp3");

    EXPECT_EQ(ViewerFileAccess::resolve(folder, "a.mp3"), folder + "/a.mp3");
    // The file need not exist yet; only the name is judged.
    EXPECT_EQ(ViewerFileAccess::resolve(folder, "not yet there.png"), folder + "/not yet there.png");
    // A link whose target stays in the folder resolves, while link.txt, whose target lies outside,
    // is refused below.
    EXPECT_EQ(ViewerFileAccess::resolve(folder, "inner-link.mp3"), folder + "/inner-link.mp3");

    // Also refused are backslashes, drive prefixes, dot names, database and write-ahead-log names,
    // and an embedded NUL character.
    const QStringList refused { "", "..", ".", "../outside.txt", "backup/1.anki2", "backup", "/etc/passwd",
        "a\\b.png", "C:x.png", ".hidden", "collection.anki2", "libCachedImageData.db", "x.sqlite", "x-wal",
        "link.txt", QString("a") + QChar(0) + "b" };
    for (const QString& name : refused)
        EXPECT_FALSE(ViewerFileAccess::resolve(folder, name)) << name.toStdString();
    // An empty folder path resolves nothing.
    EXPECT_FALSE(ViewerFileAccess::resolve("", "a.mp3"));
}
