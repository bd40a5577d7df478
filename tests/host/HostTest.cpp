#include "ApplePlugin.h"
#include "MainWindow.h"
#include "PluginRegistry.h"

#include <QApplication>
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
        window.resize(900, 650);
        window.show();
        window.close();
    }
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(900, 650));
    ASSERT_NE(again.engineView(), nullptr);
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
