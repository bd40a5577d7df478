/*
 * Drives AudioRecordFlow, the state machine behind recording and playing one voice note, against
 * fake recorder and player devices. The tests read and steer the fakes through shared state
 * objects. The clock is fixed so that file names are predictable, and each test works in a
 * temporary user folder. The cases cover recording, clearing and re-recording, playback with its
 * late callbacks, failing or silent starts, a recorder that stops taking in sound, a recording
 * handed in by the opener, and names that would lead outside the user folder.
 */
#include "service/speech/AudioRecordFlow.h"

#include "support/FakeAudioDevices.h"

#include "common/TimeUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace testsupport;

class AudioRecordFlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        userFolder = folder.filePath("user");
        QDir().mkpath(userFolder);
        // Every name taken from the clock would be 1715304600000.m4a, so the tests that start
        // twice show that the flow still picks distinct names.
        TimeUtil::setClock([] { return qint64(1715304600000); });
    }
    // An empty clock restores the real one, so later tests are not frozen.
    void TearDown() override { TimeUtil::setClock({}); }

    // The fakes share the fixture's state objects, so a test can read what was started or played
    // and change how the devices behave after the flow is built.
    std::unique_ptr<AudioRecordFlow> makeFlow(const QString& recordFileName = {})
    {
        return std::make_unique<AudioRecordFlow>(userFolder, recordFileName,
            std::make_unique<FakeRecorder>(recorder), std::make_unique<FakePlayer>(player));
    }
    QString inUser(const QString& name) const { return QDir(userFolder).filePath(name); }
    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir folder;
    QString userFolder;
    std::shared_ptr<FakeRecorderState> recorder = std::make_shared<FakeRecorderState>();
    std::shared_ptr<FakePlayerState> player = std::make_shared<FakePlayerState>();
};

TEST_F(AudioRecordFlowTest, RecordClearRecordMakesTwoFilesAndDeletesTheFirst)
{
    auto flow = makeFlow();
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);

    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recording);
    const QString first = flow->recordFilePath();
    EXPECT_EQ(first, inUser("1715304600000.m4a"));
    // Each tick counts one second while recording.
    flow->tick();
    flow->tick();
    EXPECT_EQ(flow->seconds(), 2);

    // Clear while recording: back to nothing, the file gone, the counter reset.
    flow->stopRecord(false);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    EXPECT_EQ(flow->seconds(), 0);
    EXPECT_FALSE(QFileInfo::exists(first));
    // A tick after clearing changes nothing, since the flow is no longer recording.
    flow->tick();
    EXPECT_EQ(flow->seconds(), 0);

    // Same millisecond on the clock, yet a file of its own.
    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    const QString second = flow->recordFilePath();
    EXPECT_NE(second, first);
    EXPECT_EQ(QFileInfo(second).absolutePath(), QFileInfo(userFolder).absoluteFilePath());
    EXPECT_TRUE(second.endsWith(".m4a"));
    flow->tick();
    flow->stopRecord(true);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
    EXPECT_EQ(flow->seconds(), 1); // kept: the counter stays
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(flow->savedPath(), second);
    // The recorder saw both paths, the cleared one first.
    EXPECT_EQ(recorder->started, QStringList({ first, second }));
}

TEST_F(AudioRecordFlowTest, ClearAfterStoppingDiscardsTheRecording)
{
    auto flow = makeFlow();
    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    flow->stopRecord(true);
    const QString path = flow->recordFilePath();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(flow->clearNeedsConfirmation());
    flow->stopRecord(false);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(flow->recordFilePath().isEmpty());
    EXPECT_TRUE(flow->savedPath().isEmpty());
}

TEST_F(AudioRecordFlowTest, PlaybackShowsThePositionAndReturnsToRecorded)
{
    auto flow = makeFlow();
    int changes = 0;
    flow->setChangedCallBack([&] { ++changes; });
    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    for (int i = 0; i < 5; ++i)
        flow->tick();
    flow->stopRecord(true);
    // The recorder reported the file complete.
    EXPECT_EQ(changes, 1);
    changes = 0;

    flow->playAudio();
    EXPECT_EQ(flow->status(), AudioRecordFlow::Playing);
    EXPECT_EQ(player->playing, flow->recordFilePath());
    // A position of 2600 ms shows as 2 seconds: it is truncated, not rounded.
    player->onPosition(2600);
    EXPECT_EQ(flow->seconds(), 2);
    player->onFinished();
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
    EXPECT_FALSE(flow->playing());
    EXPECT_EQ(changes, 2);

    // Stopped by the centre button: a late report of that playback changes nothing.
    flow->playAudio();
    // The callbacks of the playback about to be stopped are kept so they can be fired after the
    // stop.
    auto late = player->onFinished;
    auto latePosition = player->onPosition;
    // A second playAudio while playing stops the player once and returns to Recorded.
    flow->playAudio();
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
    EXPECT_EQ(player->stops, 1);
    latePosition(4000);
    late();
    // The late position of 4000 ms is ignored, so the shown seconds stay at 2.
    EXPECT_EQ(flow->seconds(), 2);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
}

TEST_F(AudioRecordFlowTest, NoMicrophoneOrAFailedStartChangesNothing)
{
    recorder->hasInput = false;
    auto flow = makeFlow();
    EXPECT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::NoInput);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    EXPECT_TRUE(recorder->started.isEmpty());

    recorder->hasInput = true;
    recorder->startFails = true;
    EXPECT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Failed);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    EXPECT_FALSE(flow->recording());
    EXPECT_TRUE(flow->recordFilePath().isEmpty());
}

TEST_F(AudioRecordFlowTest, AStartThatNeverRanIsDiscardedByTheNext)
{
    // The fake accepts the start but never reports running, so the flow stays Empty although a
    // file path is already assigned.
    recorder->reportsRunning = false;
    auto flow = makeFlow();
    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    const QString first = flow->recordFilePath();
    recorder->reportsRunning = true;
    ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recording);
    // The next start deletes that orphaned file and takes a new path.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_NE(flow->recordFilePath(), first);
}

// A recorder that says it runs while no sound comes in is ended after a while of ticks: with
// nothing recorded the file goes and the sheet asks for another try; what came in before is
// kept; a recorder whose sound still grows, however slowly, is never ended.
TEST_F(AudioRecordFlowTest, ARecorderThatTakesNoMoreSoundInIsEnded)
{
    struct Case {
        const char* name;
        // The sound the recorder holds after each tick.
        std::function<qint64(int tick)> heldAfter;
        bool ended;
        bool kept;
    };
    // The never-sound case below ends on exactly this many ticks, and the other cases are built
    // around the same figure.
    const int still = AudioRecordFlow::kStillSeconds;
    const Case cases[] = {
        { "never any sound", [](int) { return qint64(0); }, true, false },
        { "sound, then none", [](int tick) { return qint64(std::min(tick, 3) * 1000); }, true, true },
        { "sound growing a little every few ticks",
            [still](int tick) { return qint64(tick / (still - 1) * 40); }, false, false },
        { "a recorder that does not tell", [](int) { return qint64(-1); }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since every flow in the loop shares one recorder state.
        recorder->recordedMs = 0;
        auto flow = makeFlow();
        ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
        const QString path = flow->recordFilePath();
        int ticks = 0;
        // Four still periods is an upper bound that every ending case reaches well before; the
        // loop stops as soon as the flow ends.
        for (; ticks < 4 * still && flow->recording(); ++ticks) {
            recorder->recordedMs = c.heldAfter(ticks + 1);
            flow->tick();
        }
        EXPECT_EQ(!flow->recording(), c.ended);
        if (!c.ended) {
            // Cases that must not end are cleared so their file does not linger into the next
            // case.
            flow->stopRecord(false);
            continue;
        }
        EXPECT_FALSE(recorder->recording);
        EXPECT_FALSE(flow->finishing());
        if (c.kept) {
            EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
            EXPECT_EQ(flow->seconds(), 3);
            EXPECT_TRUE(flow->problem().isEmpty());
            EXPECT_EQ(flow->savedPath(), path);
            EXPECT_TRUE(QFileInfo::exists(path));
            // Removed by hand, since a kept recording stays on disk.
            QFile::remove(path);
        } else {
            // With no sound from the first tick on, the recording ends on exactly the still-th
            // tick.
            EXPECT_EQ(ticks, still);
            EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
            EXPECT_EQ(flow->seconds(), 0);
            EXPECT_EQ(flow->problem(), QString::fromUtf8(AudioRecordFlow::kNotWritten));
            EXPECT_TRUE(flow->savedPath().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(path));
            // Another try starts afresh.
            recorder->recordedMs = 0;
            ASSERT_EQ(flow->startRecord(), AudioRecordFlow::StartResult::Started);
            EXPECT_TRUE(flow->problem().isEmpty());
            EXPECT_EQ(flow->status(), AudioRecordFlow::Recording);
            flow->stopRecord(false);
        }
    }
}

TEST_F(AudioRecordFlowTest, OpenersRecordingIsShownAndDeletedOnlyWhenCleared)
{
    touch(inUser("1700000000000.m4a"));
    // The opener names an existing file inside the user folder, so the flow starts as Recorded and
    // clearing it needs confirmation.
    auto flow = makeFlow("1700000000000.m4a");
    EXPECT_EQ(flow->status(), AudioRecordFlow::Recorded);
    EXPECT_TRUE(flow->clearNeedsConfirmation());
    EXPECT_EQ(flow->savedPath(), inUser("1700000000000.m4a"));
    ASSERT_TRUE(flow->clearExisting());
    EXPECT_FALSE(QFileInfo::exists(inUser("1700000000000.m4a")));
    EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
    EXPECT_FALSE(flow->clearNeedsConfirmation());
    // A second clear has nothing left to delete.
    EXPECT_FALSE(flow->clearExisting());
}

TEST_F(AudioRecordFlowTest, NamesThatLeaveTheUserFolderAreNeverTakenOver)
{
    const QString outside = folder.filePath("keep.m4a");
    touch(outside);
    const QString absolute = outside;
    // Parent steps, an absolute path, a path that climbs back out after a subfolder, and ".."
    // alone all point outside the user folder.
    for (const QString& name : { QStringLiteral("../keep.m4a"), absolute, QStringLiteral("sub/../../keep.m4a"),
             QStringLiteral("..") }) {
        SCOPED_TRACE(name.toStdString());
        auto flow = makeFlow(name);
        EXPECT_EQ(flow->status(), AudioRecordFlow::Empty);
        EXPECT_FALSE(flow->clearExisting());
        // Even a clear must leave the outside file in place.
        flow->stopRecord(false);
        EXPECT_TRUE(QFileInfo::exists(outside));
    }
}

}
