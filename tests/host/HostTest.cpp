#include "ApplePlugin.h"
#include "MainWindow.h"
#include "OpenFileForwarder.h"
#include "PluginRegistry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MainWindow, NeverSmallerThan600By400AndKeepsItsFrame)
{
    {
        MainWindow window;
        EXPECT_EQ(window.minimumSize(), QSize(600, 400));
        window.resize(300, 200);
        EXPECT_GE(window.width(), 600);
        EXPECT_GE(window.height(), 400);
        window.resize(700, 500); // within the offscreen screen: a larger frame is fitted to it
        window.show();
        window.close();
    }
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(700, 500));
    ASSERT_NE(again.engineView(), nullptr);
}

TEST(MainWindow, OpensAtASizeThatSuitsTheScreenAndKeepsAKeptFrameOnIt)
{
    const struct {
        QSize available;
        QSize size;
    } screens[] = {
        { { 800, 600 }, { 800, 600 } }, // a small screen is used whole
        { { 1280, 800 }, { 1024, 720 } },
        { { 1920, 1080 }, { 1440, 918 } },
        { { 3840, 2160 }, { 1440, 960 } }, // not wider than reads well
        { { 560, 380 }, { 560, 380 } }, // never larger than the screen
    };
    for (const auto& screen : screens)
        EXPECT_EQ(MainWindow::initialSize(screen.available), screen.size) << screen.available.width();

    const QRect available(0, 0, 1280, 800);
    const struct {
        QRect kept;
        QRect shown;
    } frames[] = {
        { { 100, 50, 900, 650 }, { 100, 50, 900, 650 } }, // fits: kept as it was
        { { 1800, 900, 900, 650 }, { 380, 150, 900, 650 } }, // saved on a screen to the right
        { { -500, -300, 900, 650 }, { 0, 0, 900, 650 } },
        { { 0, 0, 1920, 1080 }, { 0, 0, 1280, 800 } }, // saved on a larger screen
    };
    for (const auto& frame : frames)
        EXPECT_EQ(MainWindow::fitted(frame.kept, available), frame.shown) << frame.kept.x();
}

TEST(ApplePlugin, OffersTheHostMethodsAndNothingElse)
{
    for (const char* method :
        { "apple_one", "apple_two", "apple_recognize", "stop_recognize", "clean_recognize", "getNativeMessage" }) {
        const engine::MethodResult result = ApplePlugin::handle({ method, QVariant() });
        EXPECT_EQ(result.kind, engine::MethodResult::Kind::Error) << method;
        EXPECT_EQ(result.errorCode, "unavailable") << method;
    }
    EXPECT_EQ(ApplePlugin::handle({ "openUrl", QString("file:///x") }).kind, engine::MethodResult::Kind::NotImplemented);
}

TEST(PluginRegistry, RegistersEveryPluginOnTheMessenger)
{
    PluginRegistry registry;
    QStringList registered;
    registry.add("a", [&](engine::BinaryMessenger*) { registered << "a"; });
    registry.add("b", [&](engine::BinaryMessenger*) { registered << "b"; });
    engine::Messenger messenger;
    registry.registerAll(messenger.hostSide());
    EXPECT_EQ(registered, (QStringList { "a", "b" }));
    EXPECT_EQ(registry.names(), (QStringList { "a", "b" }));
}

namespace {
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
}

TEST(OpenFileForwarder, TakesFileArgumentsAsAbsolutePaths)
{
    const QStringList files = OpenFileForwarder::filesFromArguments(
        { "mirelo", "deck.apkg", "--verbose", "file:///tmp/a%20b.colpkg", "https://example.com/x.apkg", "/abs/c.apkg" });
    EXPECT_EQ(files, (QStringList { QDir::current().absoluteFilePath("deck.apkg"), "/tmp/a b.colpkg", "/abs/c.apkg" }));
    EXPECT_TRUE(OpenFileForwarder::filesFromArguments({ "mirelo" }).isEmpty());
}

TEST(OpenFileForwarder, OffersEachFileUntilTheApplicationAnswersThenTheNextInOrder)
{
    engine::Messenger messenger;
    engine::MethodChannel hostChannel("plugin_apple", messenger.hostSide());
    engine::MethodChannel appChannel("plugin_apple", messenger.appSide());
    OpenFileForwarder forwarder(&hostChannel);
    forwarder.retryIntervalMs = 1;
    forwarder.forward({ "/x/a.apkg", "/x/b 2.apkg" });
    // No handler yet (the application is still starting): the first file is offered again.
    ASSERT_TRUE(waitUntil([&] { return forwarder.attempts() >= 3; }));
    EXPECT_EQ(forwarder.pendingCount(), 2);

    QList<engine::MethodCall> received;
    appChannel.setMethodCallHandler([&](const engine::MethodCall& call) {
        received.append(call);
        return engine::MethodResult::success();
    });
    ASSERT_TRUE(waitUntil([&] { return forwarder.pendingCount() == 0; }));
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].method, "openUrl");
    EXPECT_EQ(received[0].arguments.toString(), "file:///x/a.apkg");
    EXPECT_EQ(received[1].arguments.toString(), "file:///x/b 2.apkg");
}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("BriloTest");
    QCoreApplication::setApplicationName("BriloHostTest");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
