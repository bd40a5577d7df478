#include "App.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/Toast.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

class DialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        auto* navigator = new Navigator(&window);
        navigator->resize(800, 600);
        navigator->push(new QLabel("root page"));
        window.show();
        app().setToastHost(&window);
        Toast::setDisplayTimeForTesting(kToastMs);
    }
    void TearDown() override
    {
        Toast::setDisplayTimeForTesting(0);
        Toast::setLongestWaitForTesting(0);
    }

    // Toasts shown one after another wait their turn: short in these tests.
    static constexpr int kToastMs = 300;

    // Toasts the text and waits until it is the toast on show.
    QLabel* shownToast(const QString& text)
    {
        app().toast(text);
        QLabel* shown = nullptr;
        testsupport::waitUntil([&] {
            for (QLabel* label : window.findChildren<QLabel*>("toast"))
                if (label->text() == text && label->isVisible())
                    shown = label;
            return shown != nullptr;
        });
        return shown;
    }

    QPushButton* button(OverlayRoute* route, const char* name)
    {
        return route->findChild<QPushButton*>(name);
    }

    // Waits for the route's opening transition to end.
    static bool openedFully(OverlayRoute* route)
    {
        auto* transition = route->findChild<QVariantAnimation*>();
        return transition
            && testsupport::waitUntil([&] { return transition->state() == QAbstractAnimation::Stopped; });
    }
    static bool gone(const QPointer<OverlayRoute>& route)
    {
        return testsupport::waitUntil([&] { return route.isNull(); });
    }

    QWidget window;
};

TEST_F(DialogsTest, ConfirmButtons)
{
    int confirmed = 0;
    int closed = 0;
    App::ConfirmOptions options;
    options.onClosed = [&](const QVariant&) { ++closed; };
    QPointer<OverlayRoute> route = app().confirm(&window, [&] { ++confirmed; }, QString("删除这张卡片?"), "提示", options);
    EXPECT_EQ(button(route, "confirmCancel")->text(), "Cancel"); // test processes run in English
    QTest::mouseClick(button(route, "confirmOk"), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gone(route));

    route = app().confirm(&window, [&] { ++confirmed; }, QString("x"), "t");
    QTest::mouseClick(button(route, "confirmCancel"), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(gone(route));
}

TEST_F(DialogsTest, ConfirmWithCancelPressedStaysOpenUntilTheCallbackClosesIt)
{
    int cancels = 0;
    App::ConfirmOptions options;
    options.cancelText = "稍后";
    options.confirmText = "马上";
    options.cancelPressed = [&] { ++cancels; };
    QPointer<OverlayRoute> route = app().confirm(&window, nullptr, QString("x"), "t", options);
    EXPECT_EQ(button(route, "confirmCancel")->text(), "稍后");
    EXPECT_EQ(button(route, "confirmOk")->text(), "马上");
    // Buttons and the barrier act at once: what has not closed now does not close.
    QTest::mouseClick(button(route, "confirmCancel"), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    ASSERT_FALSE(route.isNull());
    EXPECT_TRUE(route->isVisible());
    // Tapping the barrier does not close a confirm dialog either.
    ASSERT_TRUE(openedFully(route));
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(route.isNull());
    EXPECT_TRUE(route->isVisible());
    route->close();
}

TEST_F(DialogsTest, DialogBarrierClosesOnlyWhenAllowed)
{
    for (bool dismissible : { false, true }) {
        int closed = 0;
        QPointer<OverlayRoute> route
            = app().dialog(&window, new QLabel("content"), dismissible, [&](const QVariant&) { ++closed; });
        ASSERT_TRUE(openedFully(route));
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(route, Qt::Key_Escape);
        EXPECT_EQ(closed, dismissible ? 1 : 0);
        EXPECT_EQ(route && route->isVisible(), !dismissible);
        if (route)
            route->close("done");
    }
}

TEST_F(DialogsTest, ModalPageClosedByADragRunsItsCallbackOnce)
{
    int closedCallbacks = 0;
    App::ModalOptions options;
    options.onTapCloseBefore = [&] { ++closedCallbacks; };
    auto* content = new QLabel("sheet");
    QPointer<OverlayRoute> route = app().modalPage(&window, content, options);
    ASSERT_TRUE(openedFully(route));
    QWidget* sheet = route->content();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->geometry().bottom() == window.height() - 1; }))
        << "the sheet has slid in";
    EXPECT_EQ(sheet->height(), 330);
    EXPECT_EQ(sheet->geometry().bottom(), window.height() - 1);

    QTest::mousePress(sheet, Qt::LeftButton, {}, QPoint(100, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 200), sheet->mapToGlobal(QPointF(100, 200)), Qt::NoButton,
        Qt::LeftButton, {});
    QCoreApplication::sendEvent(sheet, &move);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_TRUE(gone(route));
    EXPECT_EQ(closedCallbacks, 1);
}

TEST_F(DialogsTest, ModalPageOfHeightZeroScrollsItsContent)
{
    App::ModalOptions options;
    options.height = 0;
    QPointer<OverlayRoute> route = app().modalPage(&window, new QLabel("short"), options);
    EXPECT_NE(route->content()->findChild<QScrollArea*>(), nullptr);
    route->close();
}

TEST_F(DialogsTest, ModalPageWithItsOwnKeyboardHandlingTakesTheContentsOwnHeight)
{
    App::ModalOptions options;
    options.defaultKeyBoard = true; // the height option does not apply: the content is the body
    auto* content = new QLabel("own size");
    content->setFixedHeight(120);
    QPointer<OverlayRoute> route = app().modalPage(&window, content, options);
    ASSERT_TRUE(openedFully(route));
    EXPECT_EQ(route->content()->height(), 120);
    EXPECT_EQ(route->content()->geometry().bottom(), window.height() - 1);
    route->close();
}

TEST_F(DialogsTest, RouterPushReturnsTheValueThePageClosesWith)
{
    QVariant result;
    bool closed = false;
    auto* page = new QLabel("pushed");
    app().routerPush(&window, page, [&](const QVariant& v) {
        closed = true;
        result = v;
    });
    auto* navigator = window.findChild<Navigator*>();
    EXPECT_EQ(navigator->top(), page);
    App::routerPop(page, 7);
    EXPECT_TRUE(closed);
    EXPECT_EQ(result.toInt(), 7);
    EXPECT_NE(navigator->top(), page);
}

// A late reply or timer of a page that has gone, or is going, cannot put a page on top: the
// push is refused and logged, the new page goes, and the page below stays shown.
TEST_F(DialogsTest, APageThatHasLeftCannotPushAPage)
{
    auto* navigator = window.findChild<Navigator*>();
    QWidget* root = navigator->top();
    enum class Leaving { Popped, InItsOwnClosing, BeforeItWasPushed };
    const struct {
        const char* name;
        Leaving leaving;
    } cases[] = {
        { "popped, not yet deleted", Leaving::Popped },
        { "while the pages above it close", Leaving::InItsOwnClosing },
        { "closed before its opener pushed it", Leaving::BeforeItWasPushed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        auto* page = new QWidget;
        page->setObjectName("leavingPage");
        auto* button = new QPushButton("a control of the page", page);
        QPointer<QWidget> late = new QLabel("opened late");
        switch (c.leaving) {
        case Leaving::Popped:
            app().routerPush(root, page);
            App::routerPop(page);
            app().routerPush(button, late);
            break;
        case Leaving::InItsOwnClosing: {
            app().routerPush(root, page);
            // The page's own sheet above it reports back as the page goes with it.
            app().routerPush(page, new QLabel("above"), [button, late](const QVariant&) {
                app().routerPush(button, late);
            });
            App::routerPop(page);
            break;
        }
        case Leaving::BeforeItWasPushed:
            App::routerPop(page);
            app().routerPush(button, late);
            app().routerPush(root, page);
            break;
        }
        EXPECT_EQ(navigator->top(), root);
        EXPECT_EQ(navigator->count(), 1);
        EXPECT_TRUE(log.contains("navigation: leavingPage asked to open QLabel after it left; not opened"))
            << log.text().toStdString();
        EXPECT_TRUE(testsupport::waitUntil([&] { return late.isNull(); }));
    }
    // A page still on the stack opens pages as before.
    auto* page = new QWidget;
    app().routerPush(root, page);
    auto* next = new QLabel("next");
    app().routerPush(page, next);
    EXPECT_EQ(navigator->top(), next);
    App::routerPop(page);
}

TEST_F(DialogsTest, ToastShowsTheMessageInTheWindow)
{
    app().toast("已保存");
    auto* toast = window.findChild<QLabel*>("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "已保存");
    EXPECT_TRUE(toast->isVisible());

    // A short message stays on one line; a long one wraps within two thirds of the window.
    const int widest = std::max(200, window.width() * 2 / 3);
    for (const QString& text : { QStringLiteral("当前无可练习卡片"), QString(60, QChar(0x5B57)) }) {
        QLabel* shown = shownToast(text);
        ASSERT_NE(shown, nullptr);
        const int textWidth = shown->fontMetrics().horizontalAdvance(text);
        if (textWidth < widest / 2)
            EXPECT_GT(shown->width(), textWidth) << "one line";
        else
            EXPECT_EQ(shown->width(), widest);
        EXPECT_GE(shown->height(), shown->fontMetrics().height());
    }
}

TEST_F(DialogsTest, AMessageRepeatedWhileShownIsOneToastAndAnotherWaitsItsTurn)
{
    const auto shown = [&](const QString& text) {
        int count = 0;
        for (QLabel* label : window.findChildren<QLabel*>("toast"))
            count += label->text() == text && label->isVisible();
        return count;
    };
    // Three requests failing together: one readable toast, not three stacked into a dark block.
    for (int i = 0; i < 3; ++i)
        app().toast("请求出错～");
    EXPECT_EQ(shown("请求出错～"), 1);
    // Another message waits until the first has been read, then shows alone; the same one again
    // while it waits is still one toast.
    app().toast("已保存");
    app().toast("已保存");
    EXPECT_EQ(shown("已保存"), 0);
    EXPECT_EQ(shown("请求出错～"), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown("已保存") == 1; }, 20000));
    EXPECT_EQ(shown("请求出错～"), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown("已保存") == 0; }, 20000));
    // Once the toasts are gone, the message shows again at once.
    app().toast("请求出错～");
    EXPECT_EQ(shown("请求出错～"), 1);
}

namespace {

// Every toast the window shows, in the order it showed them.
class ShownToasts : public QObject {
public:
    ShownToasts() { qApp->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("toast"))
            if (auto* label = qobject_cast<QLabel*>(watched))
                texts << label->text();
        return false;
    }
};

} // namespace

// A burst of failures says what failed once each, in a short line: a text already waiting is
// that toast again wherever it waits, and the oldest waiting ones give way to newer ones.
TEST_F(DialogsTest, ABurstOfToastsKeepsAShortLineOfDistinctTexts)
{
    const struct {
        const char* name;
        QStringList asked;
        QStringList shown;
    } cases[] = {
        { "forty alternating failures",
            [] {
                QStringList texts;
                for (int i = 0; i < 40; ++i)
                    texts << (i % 2 ? "音频获取失败" : "请求出错～");
                return texts;
            }(),
            { "请求出错～", "音频获取失败" } },
        { "a text waiting behind others", { "一", "二", "三", "二", "一" }, { "一", "二", "三" } },
        { "ten different texts", { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" },
            { "1", "8", "9", "10" } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ShownToasts seen;
        for (const QString& text : row.asked)
            app().toast(text);
        ASSERT_TRUE(testsupport::waitUntil([&] { return seen.texts.size() == row.shown.size(); }, 30000))
            << seen.texts.join('|').toStdString();
        // The last one has gone and nothing came after it.
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return window.findChildren<QLabel*>("toast").isEmpty(); }, 30000));
        ASSERT_TRUE(testsupport::waitForQueued());
        EXPECT_EQ(seen.texts, row.shown);
    }
}

// A toast that waits is about the page it was asked on and about that moment: a page left, or
// a wait longer than the toast's moment, drops it. One failure and its consequence, each of
// their full time, are both read.
TEST_F(DialogsTest, AWaitingToastIsDroppedWithItsPageOrItsMoment)
{
    Navigator* navigator = Navigator::of(window.findChild<QLabel*>());
    ASSERT_NE(navigator, nullptr);

    {
        SCOPED_TRACE("the page was left");
        auto* page = new QLabel("study page");
        navigator->push(page);
        ShownToasts seen;
        app().toast("已保存");
        app().toast("音频获取失败");
        navigator->pop(page);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return window.findChildren<QLabel*>("toast").isEmpty(); }, 30000));
        ASSERT_TRUE(testsupport::waitForQueued());
        EXPECT_EQ(seen.texts, QStringList({ "已保存" }));
    }
    {
        SCOPED_TRACE("waited past its moment");
        // Toasts shown for 300 ms never give one that waited more than 100 ms its turn.
        Toast::setLongestWaitForTesting(100);
        ShownToasts seen;
        app().toast("已保存");
        app().toast("音频获取失败");
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return window.findChildren<QLabel*>("toast").isEmpty(); }, 30000));
        ASSERT_TRUE(testsupport::waitForQueued());
        Toast::setLongestWaitForTesting(0);
        EXPECT_EQ(seen.texts, QStringList({ "已保存" }));
    }
    {
        SCOPED_TRACE("a failure and its consequence, of their own time");
        Toast::setDisplayTimeForTesting(0);
        ShownToasts seen;
        app().toast("网络错误～");
        app().toast("同步失败");
        ASSERT_TRUE(testsupport::waitUntil([&] { return seen.texts.size() == 2; }, 30000))
            << seen.texts.join('|').toStdString();
        EXPECT_EQ(seen.texts, QStringList({ "网络错误～", "同步失败" }));
        // The first was taken down before the second went up.
        int showing = 0;
        for (QLabel* label : window.findChildren<QLabel*>("toast"))
            showing += label->isVisible();
        EXPECT_EQ(showing, 1);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return window.findChildren<QLabel*>("toast").isEmpty(); }, 30000));
        Toast::setDisplayTimeForTesting(kToastMs);
    }
}

TEST_F(DialogsTest, AToastKeepsOffTheDialogsOpenOverTheWindow)
{
    const auto inWindow
        = [&](QWidget* widget) { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); };
    const QRect windowArea = window.rect();

    // With nothing open the toast is in the middle of the window.
    QLabel* plain = shownToast("已保存");
    ASSERT_TRUE(plain);
    EXPECT_EQ(inWindow(plain).center().y(), windowArea.center().y());

    // A confirmation in the middle: the toast that comes with it (a refused action, say) stays
    // clear of its title, text and buttons, whole inside the window.
    QPointer<OverlayRoute> confirm = app().confirm(
        &window, [] {}, QString("确定恢复备份吗？"), "提示");
    ASSERT_TRUE(openedFully(confirm));
    QLabel* overConfirm = shownToast("正在同步，同步结束后再恢复备份");
    ASSERT_TRUE(overConfirm);
    EXPECT_FALSE(inWindow(overConfirm).intersects(inWindow(confirm->content())));
    EXPECT_TRUE(windowArea.contains(inWindow(overConfirm)));
    confirm->close();
    ASSERT_TRUE(gone(confirm));

    // A sheet from the bottom: above it.
    App::ModalOptions options;
    options.height = 400;
    QPointer<OverlayRoute> sheet = app().modalPage(&window, new QLabel("sheet"), options);
    ASSERT_TRUE(openedFully(sheet));
    QLabel* overSheet = shownToast("保存成功～");
    ASSERT_TRUE(overSheet);
    EXPECT_FALSE(inWindow(overSheet).intersects(inWindow(sheet->content())));
    EXPECT_LT(inWindow(overSheet).bottom(), inWindow(sheet->content()).top());
    sheet->close();
}

// Esc is the cancel of every route that can be cancelled, wherever the keyboard focus is in
// the window, and it takes back one route at a time, the topmost first.
TEST_F(DialogsTest, EscapeClosesTheTopmostSheetWhereverTheFocusIs)
{
    auto* field = new QLineEdit(&window);
    field->show();
    field->setFocus();
    int firstClosed = 0;
    int secondClosed = 0;
    App::ModalOptions options;
    QPointer<OverlayRoute> first = app().modalPage(&window, new QLabel("first sheet"), options);
    QObject::connect(first, &OverlayRoute::closed, [&](const QVariant&) { ++firstClosed; });
    QPointer<OverlayRoute> second = app().modalPage(&window, new QLabel("second sheet"), options);
    QObject::connect(second, &OverlayRoute::closed, [&](const QVariant&) { ++secondClosed; });
    field->setFocus(); // the focus left behind in the page under the sheets

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(firstClosed, 0);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : field, Qt::Key_Escape);
    EXPECT_EQ(firstClosed, 1);
    QTRY_VERIFY(first.isNull() && second.isNull());
}

TEST_F(DialogsTest, EscapeIsTheCancelOfAConfirm)
{
    struct Case {
        const char* name;
        bool withCancelCallback;
        bool staysOpen;
    };
    for (const Case& c : { Case { "plain confirm closes", false, false },
             Case { "cancel callback decides", true, true } }) {
        int confirmed = 0;
        int cancels = 0;
        App::ConfirmOptions options;
        if (c.withCancelCallback)
            options.cancelPressed = [&] { ++cancels; };
        QPointer<OverlayRoute> route = app().confirm(&window, [&] { ++confirmed; }, QString("x"), "t", options);
        QTest::keyClick(button(route, "confirmOk"), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(confirmed, 0) << c.name;
        EXPECT_EQ(cancels, c.withCancelCallback ? 1 : 0) << c.name;
        if (c.staysOpen) {
            ASSERT_FALSE(route.isNull()) << c.name;
            EXPECT_TRUE(route->isVisible()) << c.name;
            route->close();
        } else {
            QTRY_VERIFY(route.isNull());
        }
    }
}

// A wrapped confirm text is laid out in lines of even length, never with one character alone
// on its last line.
TEST_F(DialogsTest, ConfirmTextWrapsIntoEvenLines)
{
    for (const char* utf8 : { "重置为新卡会导致此卡之前的学习记录清空", "删除此标签，所有包含此标签的卡片均不再包含此标签" }) {
        const QString text = QString::fromUtf8(utf8);
        SCOPED_TRACE(utf8);
        QPointer<OverlayRoute> route = app().confirm(&window, nullptr, text, "重置为新卡");
        auto* label = route->findChild<QLabel*>("confirmContent");
        ASSERT_NE(label, nullptr);
        route->content()->adjustSize();
        QCoreApplication::processEvents();
        QFont font = label->font();
        font.setPixelSize(16);
        const auto lineLengths = [&](int width) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            QList<int> lengths;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lengths << line.textLength();
            }
            layout.endLayout();
            return lengths;
        };
        const QList<int> lengths = lineLengths(label->width());
        ASSERT_GE(lengths.size(), 1);
        if (lengths.size() > 1) {
            EXPECT_GE(lengths.last(), lengths.first() - 2) << label->width();
        }
        EXPECT_EQ(lengths.size(), lineLengths(320 - 32).size()) << "no more lines than the box needs";
        EXPECT_LE(label->width(), 320 - 32);
        route->close();
    }
}
