#include "AudioClip.h"
#include "component/ClipPlayer.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QAudioDecoder>
#include <QCoreApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace clip_player_test {

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        ASSERT_FALSE(toneMp3(0.5).isEmpty()) << "ffmpeg made no clip";
        shortClip = writeTone(testenv::rootPath() + "/short.mp3", 0.5);
        otherClip = writeTone(testenv::rootPath() + "/other.mp3", 1.0);
        longClip = writeTone(testenv::rootPath() + "/long.mp3", 3.0);
    }
    void TearDown() override
    {
        log.reset();
        testenv::resetAppState();
    }

    static QList<ClipPlayer::MediaStatus> statuses(const QSignalSpy& spy)
    {
        QList<ClipPlayer::MediaStatus> seen;
        for (const QList<QVariant>& call : spy)
            seen << call.at(0).value<ClipPlayer::MediaStatus>();
        return seen;
    }

    std::unique_ptr<testsupport::LogCapture> log;
    QString shortClip;
    QString otherClip;
    QString longClip;
};

TEST_F(ClipPlayerTest, AClipAskedToPlayWhileLoadingPlaysToItsEndAndThenAgainFromItsStart)
{
    ClipPlayer player;
    QSignalSpy status(&player, &ClipPlayer::mediaStatusChanged);
    QSignalSpy state(&player, &ClipPlayer::playbackStateChanged);
    QList<qint64> positions;
    QObject::connect(&player, &ClipPlayer::positionChanged, [&](qint64 ms) { positions << ms; });

    player.setSource(QUrl::fromLocalFile(shortClip));
    EXPECT_EQ(player.mediaStatus(), ClipPlayer::LoadingMedia);
    player.play();
    EXPECT_EQ(player.playbackState(), ClipPlayer::PlayingState);
    // With a sound device the clip is heard; without one it runs its time silently.
    bool heard = false;
    QObject::connect(&player, &ClipPlayer::positionChanged, [&] { heard = heard || player.isAudible(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    EXPECT_EQ(heard, !QMediaDevices::audioOutputs().isEmpty());

    EXPECT_EQ(statuses(status),
        (QList<ClipPlayer::MediaStatus> { ClipPlayer::LoadingMedia, ClipPlayer::LoadedMedia, ClipPlayer::EndOfMedia }));
    EXPECT_NEAR(double(player.duration()), 500.0, 100.0);
    EXPECT_EQ(player.position(), player.duration());
    EXPECT_EQ(player.playbackState(), ClipPlayer::StoppedState);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(positions.last(), player.duration());

    // Played again: from the start, to the end once more.
    positions.clear();
    player.play();
    EXPECT_EQ(player.mediaStatus(), ClipPlayer::LoadedMedia);
    EXPECT_LT(player.position(), player.duration());
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    EXPECT_EQ(statuses(status).count(ClipPlayer::EndOfMedia), 2);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(state.count(), 4); // playing, stopped, playing, stopped
}

// Reading aloud swaps the file for every card and every repeat: however quickly that happens,
// the player neither stalls nor keeps what an earlier file left behind.
TEST_F(ClipPlayerTest, ManyQuickChangesOfTheFileEndWithTheLastOnePlayed)
{
    ClipPlayer player;
    int ends = 0;
    QObject::connect(&player, &ClipPlayer::mediaStatusChanged, [&](ClipPlayer::MediaStatus status) {
        if (status == ClipPlayer::EndOfMedia)
            ++ends;
    });
    for (int i = 0; i < 120; ++i) {
        player.stop();
        player.setPlaybackRate(i % 3 == 0 ? 2.0 : 1.0);
        player.setSource(QUrl::fromLocalFile(i % 2 == 0 ? shortClip : otherClip));
        player.play();
        // Now and then the loading gets under way, or the clip is already playing, before the next change.
        if (i % 7 == 0)
            testsupport::waitUntil([&] { return player.mediaStatus() != ClipPlayer::LoadingMedia; }, 30000);
        else if (i % 3 == 0)
            QCoreApplication::processEvents();
    }
    player.setPlaybackRate(1.0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    EXPECT_EQ(player.source(), QUrl::fromLocalFile(otherClip));
    EXPECT_NEAR(double(player.duration()), 1000.0, 150.0);
    ASSERT_TRUE(testsupport::waitForQueued());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(player.findChildren<QAudioDecoder*>().isEmpty());
    EXPECT_GE(ends, 1);
}

TEST_F(ClipPlayerTest, PauseKeepsThePlaceAndASeekMovesIt)
{
    ClipPlayer player;
    player.setSource(QUrl::fromLocalFile(longClip));
    player.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 300; }, 30000));
    player.pause();
    EXPECT_EQ(player.playbackState(), ClipPlayer::PausedState);
    const qint64 paused = player.position();
    EXPECT_GE(paused, 300);
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(player.position(), paused);

    player.setPosition(2500);
    EXPECT_EQ(player.position(), 2500);
    QList<qint64> positions;
    QObject::connect(&player, &ClipPlayer::positionChanged, [&](qint64 ms) { positions << ms; });
    player.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_GE(*std::min_element(positions.begin(), positions.end()), 2500);

    // Past the end is the end; stop goes back to the start.
    player.setPosition(60000);
    EXPECT_EQ(player.position(), player.duration());
    player.stop();
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.mediaStatus(), ClipPlayer::LoadedMedia);
}

TEST_F(ClipPlayerTest, AFileWithNoSoundIsInvalidAndTheNextFilePlays)
{
    QFile text(testenv::rootPath() + "/words.mp3");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound at all, only words\n");
    text.close();
    QFile empty(testenv::rootPath() + "/empty.mp3");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const struct {
        QString path;
        ClipPlayer::Error error;
    } cases[] = {
        { testenv::rootPath() + "/missing.mp3", ClipPlayer::ResourceError },
        { text.fileName(), ClipPlayer::FormatError },
        { empty.fileName(), ClipPlayer::FormatError },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ClipPlayer player;
        QSignalSpy errors(&player, &ClipPlayer::errorOccurred);
        player.setSource(QUrl::fromLocalFile(c.path));
        player.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::InvalidMedia; }, 30000));
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<ClipPlayer::Error>(), c.error);
        EXPECT_FALSE(errors.at(0).at(1).toString().isEmpty());
        EXPECT_EQ(player.playbackState(), ClipPlayer::StoppedState);
        EXPECT_EQ(player.duration(), 0);
        player.play();
        EXPECT_EQ(player.playbackState(), ClipPlayer::StoppedState);

        player.setSource(QUrl::fromLocalFile(shortClip));
        player.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
        EXPECT_EQ(player.error(), ClipPlayer::NoError);
        EXPECT_EQ(errors.count(), 1);

        player.setSource(QUrl());
        EXPECT_EQ(player.mediaStatus(), ClipPlayer::NoMedia);
        EXPECT_EQ(player.duration(), 0);
    }
}

}
