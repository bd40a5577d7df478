#include "component/ClipPlayer.h"
#include "AudioClip.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QAudioDecoder>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>

namespace clip_player_test {

// A minute's tone at `frequency` Hz as plain MP3 frames (mono, 16 kHz), made once per process.
QByteArray minuteOfTone(int frequency)
{
    static QHash<int, QByteArray> made;
    if (made.contains(frequency))
        return made.value(frequency);
    const QString path = testenv::rootPath() + QStringLiteral("/minute-%1.mp3").arg(frequency);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
        { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=%1:duration=60").arg(frequency), "-ac", "1", "-ar", "16000",
            "-b:a", "32k", "-id3v2_version", "0", "-write_xing", "0", path });
    ffmpeg.waitForFinished(180000);
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    made.insert(frequency, bytes);
    return bytes;
}

// A long tone: `minutes` minutes of 440 Hz, then `higherMinutes` of 880 Hz, a minute's MP3
// repeated byte by byte (plain frames join into one stream), so that a two-hour file takes a
// moment to make. Heard through a sound device, the pitch tells where a seek landed.
QString longTone(const QString& path, int minutes, int higherMinutes = 0)
{
    const QByteArray low = minuteOfTone(440);
    const QByteArray high = higherMinutes > 0 ? minuteOfTone(880) : QByteArray("-");
    QFile file(path);
    if (low.isEmpty() || high.isEmpty() || !file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < minutes; ++i)
        file.write(low);
    for (int i = 0; i < higherMinutes; ++i)
        file.write(high);
    return path;
}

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
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    EXPECT_EQ(heard, !QMediaDevices::audioOutputs().isEmpty());

    EXPECT_EQ(statuses(status),
        (QList<ClipPlayer::MediaStatus> {
            ClipPlayer::LoadingMedia, ClipPlayer::LoadedMedia, ClipPlayer::EndOfMedia }));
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
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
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
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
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
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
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
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::InvalidMedia; }, 30000));
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).value<ClipPlayer::Error>(), c.error);
        EXPECT_FALSE(errors.at(0).at(1).toString().isEmpty());
        EXPECT_EQ(player.playbackState(), ClipPlayer::StoppedState);
        EXPECT_EQ(player.duration(), 0);
        player.play();
        EXPECT_EQ(player.playbackState(), ClipPlayer::StoppedState);

        player.setSource(QUrl::fromLocalFile(shortClip));
        player.play();
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
        EXPECT_EQ(player.error(), ClipPlayer::NoError);
        EXPECT_EQ(errors.count(), 1);

        player.setSource(QUrl());
        EXPECT_EQ(player.mediaStatus(), ClipPlayer::NoMedia);
        EXPECT_EQ(player.duration(), 0);
    }
}

// A clip of any length starts from its first decoded samples, plays past the half hour the
// whole-file decoding kept, and a seek plays from the place asked, to the end.
TEST_F(ClipPlayerTest, ATwoHourFileStartsAtOnceAndASeekNearItsEndPlaysFromThere)
{
    const QString twoHours = longTone(testenv::rootPath() + "/two-hours.mp3", 105, 15);
    ASSERT_FALSE(twoHours.isEmpty());
    ClipPlayer player;
    player.setSource(QUrl::fromLocalFile(twoHours));
    player.play();
    // Playing within seconds (a whole decoding takes most of a minute).
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return player.position() >= 300 && player.outputPosition() >= 300; }, 8000))
        << "status " << player.mediaStatus() << ", position " << player.position();
    EXPECT_EQ(player.playbackState(), ClipPlayer::PlayingState);
    // Each minute's MP3 ends in a few padding frames.
    EXPECT_NEAR(double(player.duration()), 7200000.0, 20000.0);

    const qint64 seekTo = (60 + 45) * 60 * 1000;
    QList<qint64> positions;
    QObject::connect(&player, &ClipPlayer::positionChanged, [&](qint64 ms) { positions << ms; });
    player.setPosition(seekTo);
    // What goes out next is the sound from there on, and the clock runs on from there.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return player.outputPosition() >= seekTo + 300 && player.position() >= seekTo + 300; }, 8000))
        << "output at " << player.outputPosition() << ", position " << player.position();
    EXPECT_LT(player.outputPosition(), seekTo + 5000);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_GE(*std::min_element(positions.begin(), positions.end()), seekTo);
    EXPECT_TRUE(player.isDecoding());

    // Its last second plays to its end.
    player.setPosition(player.duration() - 1000);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 15000));
    EXPECT_NEAR(double(player.duration()), 7200000.0, 20000.0);
    EXPECT_EQ(player.position(), player.duration());
    EXPECT_EQ(positions.last(), player.duration());
    EXPECT_FALSE(player.isDecoding());
}

// A stop or a new file ends the decoding of the clip at once, whether it was playing, paused
// or still loading.
TEST_F(ClipPlayerTest, AStopOrANewFileEndsTheDecoding)
{
    const QString longFile = longTone(testenv::rootPath() + "/long-minutes.mp3", 40);
    ASSERT_FALSE(longFile.isEmpty());
    enum class When { Loading, Playing, Paused };
    const struct {
        const char* name;
        When when;
        std::function<void(ClipPlayer&)> end;
    } cases[] = {
        { "stop while playing", When::Playing, [](ClipPlayer& p) { p.stop(); } },
        { "stop while paused", When::Paused, [](ClipPlayer& p) { p.stop(); } },
        { "stop while loading", When::Loading, [](ClipPlayer& p) { p.stop(); } },
        { "another file while playing", When::Playing,
            [this](ClipPlayer& p) { p.setSource(QUrl::fromLocalFile(shortClip)); } },
        { "no file while loading", When::Loading, [](ClipPlayer& p) { p.setSource(QUrl()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlayer player;
        player.setSource(QUrl::fromLocalFile(longFile));
        player.play();
        if (c.when != When::Loading) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 100; }, 8000));
        }
        if (c.when == When::Paused)
            player.pause();
        EXPECT_TRUE(player.isDecoding());
        c.end(player);
        // A clip loading learns its length (a few frames), then decodes no further until it plays.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return player.mediaStatus() != ClipPlayer::LoadingMedia; }, 8000));
        EXPECT_FALSE(player.isDecoding());
        EXPECT_NE(player.playbackState(), ClipPlayer::PlayingState);
        ASSERT_TRUE(testsupport::waitForQueued());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(player.findChildren<QAudioDecoder*>().isEmpty());
        // Stopped, it plays again from its start.
        if (player.source() == QUrl::fromLocalFile(longFile)) {
            EXPECT_EQ(player.position(), 0);
            player.play();
            ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 100; }, 8000));
            EXPECT_TRUE(player.isDecoding());
            EXPECT_LT(player.outputPosition(), 30000);
            player.stop();
            EXPECT_FALSE(player.isDecoding());
        }
    }
}

// One sound at a time: a clip that starts stops the one that plays, whoever owns either.
TEST_F(ClipPlayerTest, ASecondSoundStopsTheFirst)
{
    const struct {
        const char* name;
        bool firstStillLoading;
        bool secondStartsLoaded;
    } cases[] = {
        { "both playing", false, false },
        { "the first still loading", true, false },
        { "the second loaded before it plays", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlayer first;
        ClipPlayer second;
        second.setSource(QUrl::fromLocalFile(shortClip));
        if (c.secondStartsLoaded) {
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return second.mediaStatus() == ClipPlayer::LoadedMedia; }, 8000));
        }
        first.setSource(QUrl::fromLocalFile(longClip));
        first.play();
        if (!c.firstStillLoading) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return first.position() >= 100; }, 8000));
        }
        second.play();
        EXPECT_EQ(first.playbackState(), ClipPlayer::StoppedState);
        EXPECT_EQ(second.playbackState(), ClipPlayer::PlayingState);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return second.mediaStatus() == ClipPlayer::EndOfMedia; }, 15000));
        // The first stayed stopped: nothing of it went on after the second started.
        EXPECT_EQ(first.playbackState(), ClipPlayer::StoppedState);
        EXPECT_EQ(first.position(), 0);
        EXPECT_FALSE(first.isDecoding());

        // Playing the first again stops nothing that is not playing, and plays.
        first.play();
        EXPECT_EQ(first.playbackState(), ClipPlayer::PlayingState);
        ASSERT_TRUE(testsupport::waitUntil([&] { return first.position() >= 100; }, 8000));
    }
}

// A faster or slower clip still plays all of it: the samples handed out reach its end.
TEST_F(ClipPlayerTest, AClipAtAnotherRatePlaysWhole)
{
    for (const qreal rate : { 0.5, 2.0 }) {
        SCOPED_TRACE(rate);
        ClipPlayer player;
        player.setPlaybackRate(rate);
        player.setSource(QUrl::fromLocalFile(otherClip));
        player.play();
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 15000));
        EXPECT_NEAR(double(player.duration()), 1000.0, 150.0);
        EXPECT_EQ(player.position(), player.duration());
    }
}

}

namespace clip_player_test {

// A WAV file of a 440 Hz tone of `seconds` (16 kHz mono), made with ffmpeg; its path.
QString waveTone(const QString& path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
        { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-ac", "1", "-ar", "16000",
            path });
    ffmpeg.waitForFinished(180000);
    return QFileInfo(path).size() > 0 ? path : QString();
}

// A sound server of the test's own whose one output plays into nothing, and a recording of what
// that output played (8 kHz mono samples), to hear how long a clip really sounded.
class HeardSound {
public:
    ~HeardSound()
    {
        for (QProcess* process : { &m_recorder, &m_server }) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000))
                    process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // Starts the server; why not, if it cannot.
    QString start()
    {
        if (QStandardPaths::findExecutable("pulseaudio").isEmpty()
            || QStandardPaths::findExecutable("parec").isEmpty())
            return QStringLiteral("pulseaudio and parec are not installed");
        m_runtime = testenv::rootPath() + "/sound-server";
        QDir().mkpath(m_runtime);
        QFile::setPermissions(
            m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtime);
        env.insert("HOME", m_runtime);
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start("pulseaudio",
            { "--daemonize=no", "-n", "--use-pid-file=no", "--exit-idle-time=-1", "--log-target=stderr",
                "--log-level=error", "--load=module-native-protocol-unix auth-anonymous=1",
                "--load=module-null-sink sink_name=heard" });
        if (!m_server.waitForStarted(30000))
            return QStringLiteral("pulseaudio does not start");
        m_address = "unix:" + m_runtime + "/pulse/native";
        const bool up = testsupport::waitUntil(
            [&] {
                return m_server.state() == QProcess::Running
                    && QProcess::execute("pactl", { "--server=" + m_address, "info" }) == 0;
            },
            30000);
        if (!up)
            return QStringLiteral("pulseaudio did not come up");
        qputenv("PULSE_SERVER", m_address.toUtf8());
        // The sound system of this process starts at its first use, with the server named then.
        if (!QMediaDevices::defaultAudioOutput().id().contains("heard"))
            return QStringLiteral("this process's sound output started before the test's sound server: "
                                  "run the case in a process of its own");
        m_recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput,
            [this] { m_recorded += m_recorder.readAllStandardOutput(); });
        m_recorder.start("parec",
            { "--server=" + m_address, "-d", "heard.monitor", "--format=s16le", "--rate=8000", "--channels=1",
                "--raw", "--latency-msec=20" });
        if (!m_recorder.waitForStarted(30000))
            return QStringLiteral("parec does not start");
        if (!testsupport::waitUntil([&] { return recordedMs() >= 200; }, 30000))
            return QStringLiteral("parec records nothing");
        return {};
    }

    qint64 recordedMs() const { return m_recorded.size() / 2 / 8; }

    // Waits until the recording runs `ms` past where it is now, so that what was played is in it.
    bool recordOn(qint64 ms)
    {
        const qint64 until = recordedMs() + ms;
        return testsupport::waitUntil([&] { return recordedMs() >= until; }, 30000);
    }

    // How long the output sounded: its hundredths of a second with a loud enough sample.
    qint64 heardMs() const { return 10 * loudHundredths(0).count(true); }

    // The longest stretch without sound, in hundredths of a second, between the first and the
    // last sound recorded after `fromMs` of the recording.
    qint64 longestGapMs(qint64 fromMs) const
    {
        qint64 longest = 0;
        qint64 silent = -1; // -1: no sound yet
        for (const bool loud : loudHundredths(fromMs)) {
            if (loud) {
                if (silent > 0)
                    longest = std::max(longest, silent);
                silent = 0;
            } else if (silent >= 0) {
                silent += 10;
            }
        }
        return longest;
    }

private:
    QString m_runtime;
    QString m_address;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_recorded;

    // For each hundredth of a second (80 samples) recorded after `fromMs`: whether one of its
    // samples is loud enough to count as sound.
    QList<bool> loudHundredths(qint64 fromMs) const
    {
        const auto* samples = reinterpret_cast<const qint16*>(m_recorded.constData());
        const qsizetype count = m_recorded.size() / 2;
        QList<bool> loud;
        for (qsizetype from = fromMs * 8; from + 80 <= count; from += 80)
            loud << std::any_of(
                samples + from, samples + from + 80, [](qint16 s) { return std::abs(int(s)) > 800; });
        return loud;
    }
};

// Through a sound device a clip is heard to its very end, at any rate, and a clip moved soon
// after its start is heard from its start until the move: the player ends a clip only once the
// device has played the sound it was given.
TEST_F(ClipPlayerTest, ThroughASoundDeviceEveryClipIsHeardWhole)
{
    HeardSound sound;
    if (const QString why = sound.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Tones that sound to the last sample of their files (an MP3 ends in a few silent frames).
    const QString oneSecond = waveTone(testenv::rootPath() + "/one-second.wav", 1);
    const QString threeSeconds = waveTone(testenv::rootPath() + "/three-seconds.wav", 3);
    ASSERT_FALSE(oneSecond.isEmpty() || threeSeconds.isEmpty());
    const struct {
        const char* name;
        qreal rate;
        // Moved to this place once it has played a moment (0: not moved).
        qint64 moveToMs;
    } cases[] = {
        { "at its own speed", 1.0, 0 },
        { "at half speed", 0.5, 0 },
        { "at twice the speed", 2.0, 0 },
        { "moved near its end just after its start", 1.0, 2000 },
        { "moved near its end just after its start, at twice the speed", 2.0, 2000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlayer player;
        player.setPlaybackRate(c.rate);
        const qint64 toneMs = c.moveToMs > 0 ? 3000 : 1000;
        player.setSource(QUrl::fromLocalFile(c.moveToMs > 0 ? threeSeconds : oneSecond));
        const qint64 heardBefore = sound.heardMs();
        player.play();
        qint64 playedBeforeMove = 0;
        if (c.moveToMs > 0) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 150; }, 30000));
            playedBeforeMove = player.position();
            player.setPosition(c.moveToMs);
        }
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return player.mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
        ASSERT_TRUE(sound.recordOn(800));
        const qint64 heard = sound.heardMs() - heardBefore;
        // All of it from the place moved to, and, before the move, at least as far as the
        // position had said (the device may have been given a little more by then).
        const qint64 expected = qint64(double(playedBeforeMove + toneMs - c.moveToMs) / c.rate);
        if (c.moveToMs > 0) {
            EXPECT_GE(heard, expected - 30);
            EXPECT_LE(heard, expected + 500);
            continue;
        }
        EXPECT_NEAR(double(heard), double(expected), 30.0);
    }
}

// The sound device is fed from a thread of its own: a window's thread held for a second in the
// middle of a clip leaves no gap in what was heard, on a short WAV and on a two-hour MP3.
TEST_F(ClipPlayerTest, AWindowHeldForASecondLeavesNoGapInTheSound)
{
    HeardSound sound;
    if (const QString why = sound.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString wave = waveTone(testenv::rootPath() + "/four-seconds.wav", 4);
    const QString twoHours = longTone(testenv::rootPath() + "/two-hours.mp3", 120);
    ASSERT_FALSE(wave.isEmpty() || twoHours.isEmpty());
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        { "a WAV", wave },
        { "a two-hour MP3", twoHours },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipPlayer player;
        player.setSource(QUrl::fromLocalFile(c.file));
        const qint64 from = sound.recordedMs();
        const qint64 heardBefore = sound.heardMs();
        player.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 1000; }, 30000));
        ASSERT_TRUE(player.isAudible());
        // Busy with something else for a second: no events, no timers.
        QThread::msleep(1000);
        ASSERT_TRUE(testsupport::waitUntil([&] { return player.position() >= 3000; }, 30000));
        player.stop();
        ASSERT_TRUE(sound.recordOn(500));
        const qint64 gap = sound.longestGapMs(from);
        std::cout << c.name << ": longest gap " << gap << " ms\n";
        EXPECT_LT(gap, 150);
        // The three seconds played, less what the device still held at the stop.
        EXPECT_GE(sound.heardMs() - heardBefore, 2500);
    }
}

}
