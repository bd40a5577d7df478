#include "MainWindow.h"
#include "StudyFixture.h"
#include "component/CardView.h"

#include <QGuiApplication>
#include <QLayout>
#include <QOpenGLWidget>
#include <QProcess>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWebEngineView>
#include <QWindow>

// The host window keeps its native window when the first web view appears inside it: a
// recreated window shows black for a moment. Only a platform with GL surfaces recreates
// windows, so without one the test runs itself again on a private X server. The X server there
// draws GL in software, where the window stays raster and web views draw in software; the same
// checks run with the window composed with GL as on a GPU (BRILO_GL_COMPOSITION=1).
class WindowSurfaceTest : public StudyTest {};

struct SurfaceCase {
    const char* name;
    bool glComposition; // the GL path forced on the X server's software rasteriser
};

void PrintTo(const SurfaceCase& surface, std::ostream* out)
{
    *out << surface.name;
}

class WindowSurfaceModeTest : public StudyTest, public testing::WithParamInterface<SurfaceCase> {};

namespace {
constexpr const char* kOnXServer = "BRILO_SURFACE_TEST_ON_X";

bool rerunOnXServer(const QString& filter, bool glComposition)
{
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun.isEmpty())
        return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(kOnXServer, "1");
    if (glComposition)
        env.insert("BRILO_GL_COMPOSITION", "1");
    else
        env.remove("BRILO_GL_COMPOSITION");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, { "-a", "-s", "-screen 0 1280x860x24", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=" + filter });
    EXPECT_TRUE(child.waitForFinished(180000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return true;
}

// The full name of the running test, for running it again in a child.
QString runningTestFilter()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + "." + QString::fromUtf8(info->name());
}

// Whether the window's picture of the view's area shows a drawn page (the card's text on its
// background): more than one colour.
bool viewAreaDrawn(QWidget& window, QWidget* view)
{
    const QImage shot = window.grab(QRect(view->mapTo(&window, QPoint(0, 0)), view->size())).toImage();
    if (shot.isNull())
        return false;
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y) & 0xffffff);
    return colours.size() > 1;
}
}

TEST_P(WindowSurfaceModeTest, OpeningTheFirstStudyPageKeepsTheNativeWindowAndShowsTheCard)
{
    if (QGuiApplication::platformName() == "offscreen" && !qEnvironmentVariableIsSet(kOnXServer)) {
        if (!rerunOnXServer(runningTestFilter(), GetParam().glComposition))
            GTEST_SKIP() << "xvfb-run is missing";
        return;
    }
    ASSERT_TRUE(MainWindow::platformDrawsWithGl()) << "the X server has no GL";
    addNew(deckId);
    MainWindow mainWindow;
    // Xvfb draws GL with a software rasteriser: the window is composed with GL only when asked.
    EXPECT_EQ(MainWindow::windowComposesWithGl(), GetParam().glComposition);
    EXPECT_EQ(QQuickWindow::sceneGraphBackend() == "software", !GetParam().glComposition);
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
    // The card's page is drawn into the window, not left blank or black.
    QWidget* view = page->findChildren<QWebEngineView*>().first();
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewAreaDrawn(mainWindow, view); }, 30000));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, WindowSurfaceModeTest,
    testing::Values(SurfaceCase { "software_rasteriser", false }, SurfaceCase { "gl_composition", true }),
    [](const testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

// The hidden texture widget is there only to give the window its GL surface before the first
// show; kept afterwards, it holds a GL context and framebuffer of its own (its first resize, on
// the first card flip, makes them) for nothing.
TEST_F(WindowSurfaceTest, TheShownWindowHoldsNoTextureWidgetOfItsOwn)
{
    if (QGuiApplication::platformName() == "offscreen" && !qEnvironmentVariableIsSet(kOnXServer)) {
        if (!rerunOnXServer("WindowSurfaceTest.TheShownWindowHoldsNoTextureWidgetOfItsOwn", true))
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

// On a software rasteriser every frame of a GL-composed window costs a tenth of a second: the
// window is a raster window from the start, with no texture widget at any time.
TEST_F(WindowSurfaceTest, OnASoftwareRasteriserTheWindowStaysRaster)
{
    if (QGuiApplication::platformName() == "offscreen" && !qEnvironmentVariableIsSet(kOnXServer)) {
        if (!rerunOnXServer("WindowSurfaceTest.OnASoftwareRasteriserTheWindowStaysRaster", false))
            GTEST_SKIP() << "xvfb-run is missing";
        return;
    }
    ASSERT_TRUE(MainWindow::platformDrawsWithGl()) << "the X server has no GL";
    ASSERT_TRUE(MainWindow::rendererIsSoftware()) << "Xvfb's GL is drawn in software";
    MainWindow mainWindow;
    EXPECT_EQ(mainWindow.findChild<QOpenGLWidget*>(), nullptr);
    mainWindow.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed(); }));
    EXPECT_EQ(mainWindow.windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_EQ(QQuickWindow::sceneGraphBackend(), "software");
}
