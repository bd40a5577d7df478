/*
 * Drives LxAudioHandler with real MP3 tones and, where a session bus exists, through its MPRIS
 * service, calling it over a separate named connection as a desktop panel would. The fixture
 * writes the clips, captures the log and resets app state around each test; busCall builds a
 * method call from text arguments, waits for it while the event loop runs, and turns the reply
 * into text through describe, so tests match on substrings. The tests cover reported status and
 * metadata per interface language, Next, Previous and SetPosition from the bus, the bounded list
 * of played paths, and playing when no bus can be reached.
 */
#include "AudioClip.h"
#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "component/ClipPlayer.h"
#include "component/LxAudioHandler.h"
#include "component/MprisService.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <algorithm>
#include <gtest/gtest.h>

// Collects the PropertiesChanged signals of the player, seen from a second bus connection.
class PropertiesWatcher : public QObject
{
    Q_OBJECT
public:
    // Changed-property maps in the order the signals arrived; invalidated property names are
    // dropped.
    QList<QVariantMap> changes;
public slots:
    void onChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        // Signals for any interface other than the player's are ignored.
        if (interface == MprisService::kPlayerInterface)
            changes << changed;
    }
};

class AudioHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset before and after each test, so no state one test leaves reaches the next.
        testenv::resetAppState();
        log = std::make_unique<testsupport::LogCapture>();
        clipA = writeTone(testenv::rootPath() + "/a.mp3", 4.0);
        clipB = writeTone(testenv::rootPath() + "/b.mp3", 4.0);
        // Long enough that a slow bus call still finds it playing.
        clipLong = writeTone(testenv::rootPath() + "/long.mp3", 60.0);
        // toneMp3 caches by length, so this reads the bytes just written; empty means ffmpeg
        // failed and nothing can play.
        ASSERT_FALSE(toneMp3(4.0).isEmpty()) << "ffmpeg made no clip";
    }
    void TearDown() override
    {
        // The caller connection is opened by name in busCall and shared by every call of a test,
        // so it is closed once here.
        QDBusConnection::disconnectFromBus("caller");
        log.reset();
        testenv::resetAppState();
    }

    static bool hasSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

    // Calls the handler over a second connection to the session bus, as the desktop would, and
    // returns the reply as text (strings quoted, int64 values as "int64 <n>"). Arguments are
    // written as "string:…", "objpath:…" or "int64:…". The call is asynchronous because the
    // handler answers from this thread's event loop, which keeps running while we wait.
    QString busCall(const QString& service, const QStringList& args)
    {
        QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");
        const QString method = args.value(0);
        // Splits at the last dot: "org.mpris.MediaPlayer2.Player.Pause" gives interface
        // "org.mpris.MediaPlayer2.Player" and member "Pause".
        const int dot = method.lastIndexOf('.');
        QDBusMessage message = QDBusMessage::createMethodCall(
            service, MprisService::kObjectPath, method.left(dot), method.mid(dot + 1));
        QVariantList arguments;
        for (const QString& arg : args.mid(1)) {
            // Everything after the first colon, so "objpath:/a/b" gives "/a/b" and a string value
            // may itself hold colons.
            const QString value = arg.section(':', 1);
            if (arg.startsWith("string:"))
                arguments << value;
            else if (arg.startsWith("objpath:"))
                arguments << QVariant::fromValue(QDBusObjectPath(value));
            else if (arg.startsWith("int64:"))
                arguments << QVariant::fromValue(value.toLongLong());
            else
                ADD_FAILURE() << "unknown argument " << arg.toStdString();
        }
        message.setArguments(arguments);
        QDBusPendingCall call = caller.asyncCall(message, 60000);
        EXPECT_TRUE(testsupport::waitUntil([&] { return call.isFinished(); }, 60000));
        const QDBusMessage reply = call.reply();
        // An error reply is returned as its name and message, so a failed call shows in the text
        // the test checks.
        if (reply.type() == QDBusMessage::ErrorMessage)
            return reply.errorName() + " " + reply.errorMessage();
        QStringList parts;
        for (const QVariant& value : reply.arguments())
            parts << describe(value);
        return parts.join(' ');
    }
    // Recursively turns one reply value into text: variants are unwrapped, marshalled maps are
    // read into QVariantMap and other marshalled values as a string list; maps print as { "key"
    // value, … }, lists as [ "a", … ], int64 as "int64 n", strings quoted, and anything else
    // through QVariant::toString.
    static QString describe(const QVariant& value)
    {
        if (value.userType() == qMetaTypeId<QDBusVariant>())
            return describe(value.value<QDBusVariant>().variant());
        if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            const QDBusArgument argument = value.value<QDBusArgument>();
            if (argument.currentType() == QDBusArgument::MapType) {
                QVariantMap map;
                argument >> map;
                return describe(map);
            }
            QStringList list;
            argument >> list;
            return describe(list);
        }
        if (value.userType() == qMetaTypeId<QDBusObjectPath>())
            return "objpath \"" + value.value<QDBusObjectPath>().path() + "\"";
        switch (value.typeId()) {
        case QMetaType::QVariantMap: {
            QStringList entries;
            const QVariantMap map = value.toMap();
            for (auto it = map.begin(); it != map.end(); ++it)
                entries << "\"" + it.key() + "\" " + describe(it.value());
            return "{ " + entries.join(", ") + " }";
        }
        case QMetaType::QStringList: {
            QStringList quoted;
            for (const QString& item : value.toStringList())
                quoted << "\"" + item + "\"";
            return "[ " + quoted.join(", ") + " ]";
        }
        case QMetaType::LongLong:
            return "int64 " + QString::number(value.toLongLong());
        case QMetaType::QString:
            return "\"" + value.toString() + "\"";
        default:
            return value.toString();
        }
    }
    // Reads one player property through the standard Properties.Get on the same caller connection.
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
    // The expected artwork address in the metadata below starts with this file host.
    AppCore::instance().sp().setString(ServiceConfig::kFileHostKey, "https://files.example.org/");
    const struct
    {
        const char* language;
        const char* title;
    } cases[] = { { "zh", "Nerava朗读" }, { "en", "Tolvane" } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.language);
        // Set before each handler is built; the metadata title is then expected in that language.
        globals::uiLanguageCode = row.language;
        LxAudioHandler handler;
        ASSERT_TRUE(handler.startSystemControls(QDBusConnection::sessionBus()));
        const QString service = handler.systemControls()->serviceName();
        EXPECT_TRUE(service.startsWith("org.mpris.MediaPlayer2.brilo")) << service.toStdString();

        PropertiesWatcher watcher;
        // A second named connection, so the signals arrive as an outside listener would see them.
        QDBusConnection watcherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "watcher");
        ASSERT_TRUE(watcherBus.connect(service, MprisService::kObjectPath, "org.freedesktop.DBus.Properties",
            "PropertiesChanged", &watcher, SLOT(onChanged(QString, QVariantMap, QStringList))));

        EXPECT_TRUE(property(service, "PlaybackStatus").contains("\"Stopped\""));
        handler.setUrl(clipLong);
        handler.play();
        ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));
        // The bus reports the player's own state, which follows a moment later on a busy machine and,
        // with no sound device, may already have moved on: the announced changes are what count.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] {
                return std::any_of(watcher.changes.begin(), watcher.changes.end(), [](const QVariantMap& change) {
                    return change.value("PlaybackStatus").toString() == "Playing";
                });
            },
            20000));
        // Metadata is read only once the length is known, so mpris:length can be in it.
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
        // Within 300 ms of the 60 s tone.
        EXPECT_NEAR(double(handler.mediaItem().durationMs), 60000.0, 300.0);

        busCall(service, { "org.mpris.MediaPlayer2.Player.Pause" });
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return handler.player()->playbackState() == ClipPlayer::PausedState; }, 20000));
        EXPECT_TRUE(property(service, "PlaybackStatus").contains("\"Paused\""));
        EXPECT_FALSE(handler.playbackState().playing);

        // The desktop learns of each change without asking.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                QStringList statuses;
                for (const QVariantMap& change : watcher.changes)
                    if (change.contains("PlaybackStatus"))
                        statuses << change.value("PlaybackStatus").toString();
                // The last announced status must be Paused with Playing earlier, so the order is
                // checked and not only the presence.
                return statuses.contains("Playing") && statuses.last() == "Paused";
            },
            20000));
        EXPECT_TRUE(std::any_of(watcher.changes.begin(), watcher.changes.end(),
            [](const QVariantMap& change) { return change.contains("Metadata"); }));
        handler.stop();
        // Closed at the end of each row; the next row opens it again under the same name.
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
    // Counts runs of the end-of-clip step; the first Next above came before it was set.
    int completions = 0;
    handler.onComplete = [&] { ++completions; };
    busCall(service, { "org.mpris.MediaPlayer2.Player.Next" });
    EXPECT_EQ(completions, 1);

    // Clips A and B take indexes 0 and 1; Previous from 1 goes back to A and plays it.
    handler.setUrl(clipA);
    handler.setUrl(clipB);
    busCall(service, { "org.mpris.MediaPlayer2.Player.Previous" });
    EXPECT_EQ(handler.currentIndex(), 0);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));

    // Seeking from the desktop: only for the clip it names.
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.mediaItem().durationMs > 0; }, 20000));
    // Track path of the loaded clip, the only one SetPosition may act on.
    const QString track = handler.systemControls()->trackPath();
    handler.pause();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return handler.player()->playbackState() == ClipPlayer::PausedState; }, 20000));
    // A path other than the current track's: the position must not move to 3 s (3000000 µs).
    busCall(service, { "org.mpris.MediaPlayer2.Player.SetPosition", "objpath:/org/brilo/track/tother", "int64:3000000" });
    EXPECT_LT(handler.player()->position(), 2500);
    busCall(service, { "org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + track, "int64:3000000" });
    // The handler reports the requested 3000 ms at once, before the player has finished seeking.
    EXPECT_GE(handler.playbackState().positionMs, 3000);
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.player()->position() >= 2900; }, 20000));
    const QString position = property(service, "Position");
    // Position is in microseconds: exactly 3000000, or 29xxxxx when the player settled just short
    // of 3 s.
    EXPECT_TRUE(position.contains("int64 3000000") || position.contains("int64 29")) << position.toStdString();

    // No clip lies before index 0: the index becomes -1 while the source stays A.
    busCall(service, { "org.mpris.MediaPlayer2.Player.Previous" });
    EXPECT_EQ(handler.currentIndex(), -1);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    handler.stop();
    handler.setUrl(clipB);
    // The played list was kept as A, B, so B added again takes index 2.
    EXPECT_EQ(handler.currentIndex(), 2);
}

TEST_F(AudioHandlerTest, PlayedPathsAreBoundedAndPreviousRepeatsARepeatedClip)
{
    LxAudioHandler handler;
    handler.setUrl(clipA);
    handler.setUrl(clipA);
    handler.skipToPrevious();
    // The same path played twice is kept twice, so Previous from index 1 lands on index 0, still
    // A.
    EXPECT_EQ(handler.currentIndex(), 0);
    EXPECT_EQ(handler.player()->source().toLocalFile(), clipA);
    handler.stop();

    // kMaxPlayedPaths + 50 new paths after the two above: only the newest kMaxPlayedPaths stay,
    // oldest dropped first, and the last added is current.
    for (int i = 0; i < LxAudioHandler::kMaxPlayedPaths + 50; ++i)
        handler.setUrl(QStringLiteral("%1/clip-%2.mp3").arg(testenv::rootPath()).arg(i));
    EXPECT_EQ(handler.playedPaths().size(), LxAudioHandler::kMaxPlayedPaths);
    EXPECT_EQ(handler.currentIndex(), LxAudioHandler::kMaxPlayedPaths - 1);
    EXPECT_TRUE(handler.playedPaths().last().endsWith(
        QStringLiteral("clip-%1.mp3").arg(LxAudioHandler::kMaxPlayedPaths + 49)));
}

TEST_F(AudioHandlerTest, WithoutASessionBusTheHandlerStillPlays)
{
    // A bus address with no socket behind it, so the connection never connects.
    QDBusConnection broken = QDBusConnection::connectToBus("unix:path=/nonexistent/brilo-bus", "nobus");
    LxAudioHandler handler;
    EXPECT_FALSE(handler.startSystemControls(broken));
    // The failure is only logged; playback below must work regardless.
    EXPECT_TRUE(log->contains("system media controls unavailable"));
    handler.setUrl(clipA);
    handler.play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler.playbackState().playing; }, 20000));
    // All five controls are reported while playing, in this order.
    EXPECT_EQ(handler.playbackState().controls,
        (QStringList { "Previous", "Play", "Pause", "Stop", "Next" }));
    EXPECT_EQ(handler.playbackState().processingState, "ready");
    handler.stop();
    QDBusConnection::disconnectFromBus("nobus");
}

#include "AudioHandlerTest.moc"
