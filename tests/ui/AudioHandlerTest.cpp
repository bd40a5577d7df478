#include "AudioClip.h"
#include "service/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "component/LxAudioHandler.h"
#include "component/MprisService.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QMediaPlayer>
#include <QProcess>
#include <gtest/gtest.h>

// Collects the PropertiesChanged signals of the player, seen from a second bus connection.
class PropertiesWatcher : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> changes;
public slots:
    void onChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == MprisService::kPlayerInterface)
            changes << changed;
    }
};

class AudioHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        clipA = writeTone(testenv::rootPath() + "/a.mp3", 4.0);
        clipB = writeTone(testenv::rootPath() + "/b.mp3", 4.0);
        // Long enough that a slow bus call still finds it playing.
        clipLong = writeTone(testenv::rootPath() + "/long.mp3", 60.0);
        ASSERT_FALSE(toneMp3(4.0).isEmpty()) << "ffmpeg made no clip";
    }
    void TearDown() override
    {
        log.reset();
        testenv::resetAppState();
    }

    static bool hasSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

    // Runs dbus-send against the handler's bus name and returns what it printed.
    QString busCall(const QString& service, const QStringList& args)
    {
        QProcess process;
        process.start("dbus-send",
            QStringList { "--session", "--print-reply", "--reply-timeout=20000", "--dest=" + service,
                MprisService::kObjectPath }
                + args);
        // The handler answers from this event loop: keep it running while dbus-send waits.
        EXPECT_TRUE(testsupport::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30000));
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }
    QString property(const QString& service, const QString& name)
    {
        return busCall(service,
            { "org.freedesktop.DBus.Properties.Get", "string:org.mpris.MediaPlayer2.Player", "string:" + name });
    }

    std::unique_ptr<testsupport::LogCapture> log;
    QString clipA;
    QString clipB;
    QString clipLong;
};

TEST_F(AudioHandlerTest, SystemControlsShowTheStatusAndTheClipInTheInterfaceLanguage)
{
    if (!hasSessionBus())
        GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    AppCore::instance().sp().setString(ServiceConfig::kFileHostKey, "https://files.example.org/");
    const struct
    {
        const char* language;
        const char* title;
    } cases[] = { { "zh", "Nerava朗读" }, { "en", "Tolvane" } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.language);
        globals::uiLanguageCode = row.language;
        LxAudioHandler handler;
        ASSERT_TRUE(handler.startSystemControls(QDBusConnection::sessionBus()));
        const QString service = handler.systemControls()->serviceName();
        EXPECT_TRUE(service.startsWith("org.mpris.MediaPlayer2.brilo")) << service.toStdString();

        PropertiesWatcher watcher;
        QDBusConnection watcherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "watcher");
        ASSERT_TRUE(watcherBus.connect(service, MprisService::kObjectPath, "org.freedesktop.DBus.Properties",
            "PropertiesChanged", &watcher, SLOT(onChanged(QString, QVariantMap, QStringList))));

        EXPECT_TRUE(property(service, "PlaybackStatus").contains("\"Stopped\""));
        handler.setUrl(clipLong);
        handler.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));
        // The bus reports the player's own state, which follows a moment later on a busy machine.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return property(service, "PlaybackStatus").contains("\"Playing\""); }, 20000));
        ASSERT_TRUE(testsupport::waitUntil([&] { return handler.mediaItem().durationMs > 0; }, 20000));

        const QString metadata = property(service, "Metadata");
        EXPECT_TRUE(metadata.contains(QStringLiteral("\"%1\"").arg(row.title))) << metadata.toStdString();
        EXPECT_TRUE(metadata.contains("\"https://files.example.org/images/2025032515455367e25f318afdf.png\""))
            << metadata.toStdString();
        EXPECT_TRUE(metadata.contains("\"xesam:album\"")) << metadata.toStdString();
        EXPECT_TRUE(metadata.contains("\"Nerava\""));
        EXPECT_TRUE(metadata.contains("\"mpris:length\"")) << metadata.toStdString();
        EXPECT_EQ(handler.mediaItem().title, row.title);
        EXPECT_EQ(handler.mediaItem().album, "Nerava");
        EXPECT_EQ(handler.mediaItem().artist, "Nerava");
        EXPECT_NEAR(double(handler.mediaItem().durationMs), 60000.0, 300.0);

        busCall(service, { "org.mpris.MediaPlayer2.Player.Pause" });
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return handler.player()->playbackState() == QMediaPlayer::PausedState; }, 20000));
        EXPECT_TRUE(property(service, "PlaybackStatus").contains("\"Paused\""));
        EXPECT_FALSE(handler.playbackState().playing);

        // The desktop learns of each change without asking.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                QStringList statuses;
                for (const QVariantMap& change : watcher.changes)
                    if (change.contains("PlaybackStatus"))
                        statuses << change.value("PlaybackStatus").toString();
                return statuses.contains("Playing") && statuses.last() == "Paused";
            },
            20000));
        EXPECT_TRUE(std::any_of(watcher.changes.begin(), watcher.changes.end(),
            [](const QVariantMap& change) { return change.contains("Metadata"); }));
        handler.stop();
        QDBusConnection::disconnectFromBus("watcher");
    }
}

TEST_F(AudioHandlerTest, NextEndsTheClipAndPreviousGoesBackThroughThePlayedClips)
{
    if (!hasSessionBus())
        GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    LxAudioHandler handler;
    ASSERT_TRUE(handler.startSystemControls(QDBusConnection::sessionBus()));
    const QString service = handler.systemControls()->serviceName();

    // Next with no play bar: nothing happens. With one: its end-of-clip step runs.
    busCall(service, { "org.mpris.MediaPlayer2.Player.Next" });
    int completions = 0;
    handler.onComplete = [&] { ++completions; };
    busCall(service, { "org.mpris.MediaPlayer2.Player.Next" });
    EXPECT_EQ(completions, 1);

    handler.setUrl(clipA);
    handler.setUrl(clipB);
    busCall(service, { "org.mpris.MediaPlayer2.Player.Previous" });
    EXPECT_EQ(handler.currentIndex(), 0);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));

    // Seeking from the desktop: only for the clip it names.
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.mediaItem().durationMs > 0; }, 20000));
    const QString track = handler.systemControls()->trackPath();
    handler.pause();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return handler.player()->playbackState() == QMediaPlayer::PausedState; }, 20000));
    busCall(service, { "org.mpris.MediaPlayer2.Player.SetPosition", "objpath:/org/brilo/track/tother", "int64:3000000" });
    EXPECT_LT(handler.player()->position(), 2500);
    busCall(service, { "org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + track, "int64:3000000" });
    EXPECT_GE(handler.playbackState().positionMs, 3000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.player()->position() >= 2900; }, 20000));
    const QString position = property(service, "Position");
    EXPECT_TRUE(position.contains("int64 3000000") || position.contains("int64 29")) << position.toStdString();

    busCall(service, { "org.mpris.MediaPlayer2.Player.Previous" });
    EXPECT_EQ(handler.currentIndex(), -1);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    handler.stop();
    handler.setUrl(clipB);
    EXPECT_EQ(handler.currentIndex(), 2);
}

TEST_F(AudioHandlerTest, PlayedPathsAreBoundedAndPreviousRepeatsARepeatedClip)
{
    LxAudioHandler handler;
    handler.setUrl(clipA);
    handler.setUrl(clipA);
    handler.skipToPrevious();
    EXPECT_EQ(handler.currentIndex(), 0);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    handler.stop();

    for (int i = 0; i < LxAudioHandler::kMaxPlayedPaths + 50; ++i)
        handler.setUrl(QStringLiteral("%1/clip-%2.mp3").arg(testenv::rootPath()).arg(i));
    EXPECT_EQ(handler.playedPaths().size(), LxAudioHandler::kMaxPlayedPaths);
    EXPECT_EQ(handler.currentIndex(), LxAudioHandler::kMaxPlayedPaths - 1);
    EXPECT_TRUE(handler.playedPaths().last().endsWith(
        QStringLiteral("clip-%1.mp3").arg(LxAudioHandler::kMaxPlayedPaths + 49)));
}

TEST_F(AudioHandlerTest, WithoutASessionBusTheHandlerStillPlays)
{
    QDBusConnection broken = QDBusConnection::connectToBus("unix:path=/nonexistent/brilo-bus", "nobus");
    LxAudioHandler handler;
    EXPECT_FALSE(handler.startSystemControls(broken));
    EXPECT_TRUE(log->contains("system media controls unavailable"));
    handler.setUrl(clipA);
    handler.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));
    EXPECT_EQ(handler.playbackState().controls,
        (QStringList { "Previous", "Play", "Pause", "Stop", "Next" }));
    EXPECT_EQ(handler.playbackState().processingState, "ready");
    handler.stop();
    QDBusConnection::disconnectFromBus("nobus");
}

#include "AudioHandlerTest.moc"
