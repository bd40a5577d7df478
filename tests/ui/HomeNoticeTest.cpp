#include "App.h"
#include "core/CollectionFixture.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "service/decks/DecksService.h"
#include "service/files/FileService.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>

namespace {

QByteArray fileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Opening and closing in write-ahead-log mode bumps the header's change counters (bytes
    // 24-27 and 92-95) without touching a page: every other byte must stay.
    if (bytes.size() >= 100) {
        bytes.replace(24, 4, QByteArray(4, '\0'));
        bytes.replace(92, 4, QByteArray(4, '\0'));
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

class HomeNoticeTest : public CollectionTest { };

} // namespace

TEST_F(HomeNoticeTest, DamagedDeckRecordsShowTheReadableDecksAndALastingNotice)
{
    openCollection();
    const QString defaultDeck = OrderedJson::dump(colMember("decks")["1"]);
    db().update("col",
        { { "decks", "{\"1\":" + defaultDeck + ",\"7\":{\"id\":7,\"name\":\"Words\",\"conf\":1,\"mod\":1},\"8\":{\"i" } },
        "id = 1");
    AppCore::instance().resetForTesting(); // closed: everything on disk, one file at rest
    const QString path = DbService::getUserDatabasePath();
    const QByteArray before = fileChecksum(path);
    ASSERT_FALSE(before.isEmpty());
    AppCore::instance().init();

    auto* home = new Sarvi_HomeWidget;
    home->resize(480, 800);
    home->show();
    ASSERT_EQ(home->decks().size(), 2);
    EXPECT_EQ(home->decks()[0].deckMap.value("name").toString(), "Default");
    EXPECT_EQ(home->decks()[1].deckMap.value("name").toString(), "Words");

    auto* notice = home->findChild<QLabel*>("decksNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
        // The test process shows the English texts.
        QStringLiteral("The deck records are damaged; only the decks that could be read are listed. Earlier "
                       "copies are in the backup folder of the data folder: ")
            + FileService::getUserFilePath() + "/backup");

    // It stays: another load (back from a study page) shows it again.
    home->loadDecks();
    EXPECT_EQ(home->notice(), notice->text());
    delete home;

    AppCore::instance().resetForTesting();
    EXPECT_EQ(fileChecksum(path), before);
}

TEST_F(HomeNoticeTest, ReadableDeckRecordsShowNoNotice)
{
    openCollection();
    Sarvi_HomeWidget home;
    EXPECT_EQ(home.decks().size(), 1);
    EXPECT_TRUE(home.notice().isEmpty());
    EXPECT_TRUE(home.findChild<QLabel*>("decksNotice")->isHidden());
}
