#include "MainWindow.h"
#include "StudyFixture.h"
#include "component/CardView.h"

#include <QGuiApplication>
#include <QLayout>
#include <QOpenGLWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWebEngineView>
#include <QWindow>

// The host window keeps its native window when the first web view appears inside it: a
// recreated window shows black for a moment. Only a platform with GL surfaces recreates
// windows, so without one the test runs itself again on a private X server.
class WindowSurfaceTest : public StudyTest {};

namespace {
constexpr const char* kOnXServer = "BRILO_SURFACE_TEST_ON_X";

bool rerunOnXServer(const QString& testName)
{
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun.isEmpty())
        return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(kOnXServer, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, { "-a", "-s", "-screen 0 1280x860x24", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=WindowSurfaceTest." + testName });
    EXPECT_TRUE(child.waitForFinished(180000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return true;
}
}

TEST_F(WindowSurfaceTest, OpeningTheFirstStudyPageKeepsTheNativeWindow)
{
    if (QGuiApplication::platformName() == "offscreen" && !qEnvironmentVariableIsSet(kOnXServer)) {
        if (!rerunOnXServer("OpeningTheFirstStudyPageKeepsTheNativeWindow"))
            GTEST_SKIP() << "xvfb-run is missing";
        return;
    }
    addNew(deckId);
    MainWindow mainWindow;
    auto* pages = new Navigator;
    mainWindow.engineView()->layout()->addWidget(pages);
    pages->push(new QWidget);
    mainWindow.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed(); }));
    const WId before = mainWindow.winId();
    const QWindow* handle = mainWindow.windowHandle();

    auto* page = new LxStudyWidget(model(deckId), [] {}, {});
    ASSERT_NE(page->cardView(), nullptr);
    QSignalSpy loaded(page->cardView(), &CardView::pageLoaded);
    app().routerPush(pages->top(), page);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto views = page->findChildren<QWebEngineView*>();
        return !views.isEmpty() && views.first()->isVisible();
    }));
    // By the card's first page the view draws on its own surface; a window made again for it
    // would have been made by then.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.count() > 0; }, 60000));
    ASSERT_TRUE(testsupport::waitForQueued());

    EXPECT_EQ(mainWindow.winId(), before);
    EXPECT_EQ(mainWindow.windowHandle(), handle);
}

// The hidden texture widget is there only to give the window its GL surface before the first
// show; kept afterwards, it holds a GL context and framebuffer of its own (its first resize, on
// the first card flip, makes them) for nothing.
TEST_F(WindowSurfaceTest, TheShownWindowHoldsNoTextureWidgetOfItsOwn)
{
    if (QGuiApplication::platformName() == "offscreen" && !qEnvironmentVariableIsSet(kOnXServer)) {
        if (!rerunOnXServer("TheShownWindowHoldsNoTextureWidgetOfItsOwn"))
            GTEST_SKIP() << "xvfb-run is missing";
        return;
    }
    ASSERT_TRUE(MainWindow::platformDrawsWithGl()) << "the X server has no GL";
    MainWindow mainWindow;
    EXPECT_NE(mainWindow.findChild<QOpenGLWidget*>(), nullptr);
    mainWindow.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed(); }));

    EXPECT_EQ(mainWindow.findChild<QOpenGLWidget*>(), nullptr);
}
