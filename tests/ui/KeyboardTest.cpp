#include "StudyFixture.h"
#include "component/AppLook.h"
#include "component/OverlayRoute.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/study/LxSelectedStudyWidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// The program driven by the keyboard alone: going back from every pushed page, Enter on the
// focused control, and the study screen's ratings.
class KeyboardTest : public StudyTest {
protected:
    static void SetUpTestSuite() { AppLook::apply(*qApp); }
    void SetUp() override
    {
        StudyTest::SetUp();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }, 60000));
    }

    // Sends the key to whatever has the focus in the window, as a user's key press goes.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &window)
            target = navigator->top();
        QTest::keyClick(target, key, modifiers);
    }
    bool backAtRoot() { return testsupport::waitUntil([&] { return navigator->count() == 1; }, 60000); }
    std::shared_ptr<QList<QVariantMap>> cards()
    {
        auto list = std::make_shared<QList<QVariantMap>>();
        list->append(card(addNew(deckId)));
        list->append(card(addNew(deckId)));
        return list;
    }
};

TEST_F(KeyboardTest, EscAndAltLeftLeaveEveryPushedPage)
{
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } pages[] = {
        { "study", [&] { return new LxStudyWidget(model(deckId), [this] { ++backCalls; }); } },
        { "deck page", [&] { return new LxDeckDetailWidget(deckId); } },
        { "practice list", [&] { return new LxDeckAnswerTypeWidget(model(deckId), 1); } },
        { "pager", [&] { return new LxReviewCardsWidget(cards(), 0); } },
        { "selected study", [&] { return new LxSelectedStudyWidget(*cards()); } },
        { "search", [&] { return new LxDeckSeachWidget(); } },
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = { { Qt::Key_Escape, Qt::NoModifier }, { Qt::Key_Left, Qt::AltModifier } };
    for (const auto& key : keys) {
        for (const auto& page : pages) {
            SCOPED_TRACE(std::string(page.name) + (key.key == Qt::Key_Escape ? " Esc" : " Alt+Left"));
            QPointer<QWidget> shown(page.make());
            app().routerPush(navigator->top(), shown);
            ASSERT_EQ(navigator->top(), shown.data());
            press(key.key, key.modifiers);
            EXPECT_TRUE(backAtRoot());
            EXPECT_TRUE(testsupport::waitUntil([&] { return shown.isNull(); }, 60000));
        }
    }
    EXPECT_EQ(backCalls, 2) << "the study screen leaves through its own way out";

    // The root page stays whatever is pressed.
    press(Qt::Key_Escape);
    EXPECT_EQ(navigator->count(), 1);
}

TEST_F(KeyboardTest, LeavingTheStudyScreenAfterEditingACardReturnsToTheDeckPage)
{
    addNew(deckId);
    addNew(deckId);
    const struct {
        const char* name;
        bool save;
    } ways[] = { { "saved", true }, { "left with Esc", false } };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QPointer<LxDeckDetailWidget> deckPage(new LxDeckDetailWidget(deckId));
        app().routerPush(navigator->top(), deckPage);
        auto* start = deckPage->findChild<QPushButton*>("startStudy");
        ASSERT_TRUE(start);
        // Asked twice, as a double click asks: one study screen.
        start->click();
        start->click();
        ASSERT_EQ(navigator->count(), 3);
        QPointer<LxStudyWidget> study = qobject_cast<LxStudyWidget*>(navigator->top());
        ASSERT_TRUE(study);

        press(Qt::Key_E);
        QPointer<LxCreatCardsWidget> editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
        ASSERT_TRUE(editor);
        QSignalSpy info(editor, &LxCreatCardsWidget::editorInfoSent);
        ASSERT_TRUE(testsupport::waitUntil([&] { return info.count() >= 1; }, 60000));
        if (way.save)
            editor->findChild<QPushButton*>("editorSave")->click();
        else
            press(Qt::Key_Escape);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == study.data(); }, 60000));
        EXPECT_EQ(navigator->count(), 3);

        press(Qt::Key_Escape);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigator->top() == deckPage.data(); }, 60000));
        EXPECT_EQ(navigator->count(), 2);
        EXPECT_TRUE(deckPage->isVisible());
        EXPECT_TRUE(testsupport::waitUntil([&] { return study.isNull() && editor.isNull(); }, 60000));
        press(Qt::Key_Escape);
        EXPECT_TRUE(backAtRoot());
    }
}

TEST_F(KeyboardTest, APageIsOnTheStackOnceAndAPageDeletedThereLeavesIt)
{
    int closed = 0;
    QPointer<QWidget> first(new QWidget);
    app().routerPush(navigator->top(), first, [&](const QVariant&) { ++closed; });
    QPointer<QWidget> second(new QWidget);
    app().routerPush(navigator->top(), second);
    // Pushed again: it comes back to the top, once, and what was above it goes.
    app().routerPush(navigator->top(), first);
    EXPECT_EQ(navigator->count(), 2);
    EXPECT_EQ(navigator->top(), first.data());
    EXPECT_TRUE(testsupport::waitUntil([&] { return second.isNull(); }, 60000));
    EXPECT_EQ(closed, 0);

    // Deleted on the stack: the page below is shown and the opener hears of it.
    delete first.data();
    EXPECT_EQ(navigator->count(), 1);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(navigator->top());
    EXPECT_TRUE(navigator->top()->isVisible());
    EXPECT_FALSE(navigator->goBack());
}

TEST_F(KeyboardTest, APageThatHasLeftIsNeverShownAgain)
{
    // A study screen with nothing to show closes itself on the next turn of the event loop; an
    // opener that pushes it only after that gets no empty page with a back arrow that leads
    // nowhere: the page is not shown and its opener hears that it closed.
    int closed = 0;
    QPointer<LxStudyWidget> study(new LxStudyWidget(model(deckId), [this] { ++backCalls; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backCalls == 1; }, 60000));
    app().routerPush(navigator->top(), study, [&](const QVariant&) { ++closed; });
    EXPECT_EQ(navigator->count(), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return study.isNull(); }, 60000));
    EXPECT_EQ(backCalls, 1);
    ASSERT_TRUE(navigator->top());
    EXPECT_TRUE(navigator->top()->isVisible());

    // A page that went back stays out of sight until it is gone: shown again by its own code, or
    // pushed again by a callback that still held it.
    QPointer<QWidget> page(new QWidget);
    app().routerPush(navigator->top(), page);
    ASSERT_EQ(navigator->count(), 2);
    navigator->goBack();
    ASSERT_EQ(navigator->count(), 1);
    page->show();
    app().routerPush(navigator->top(), page, [&](const QVariant&) { ++closed; });
    EXPECT_EQ(navigator->count(), 1);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(testsupport::waitUntil([&] { return page.isNull() || !page->isVisible(); }, 60000));
    EXPECT_TRUE(navigator->top()->isVisible());
    EXPECT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }, 60000));
}

TEST_F(KeyboardTest, ASheetOverThePageTakesEscFirst)
{
    auto* page = new LxDeckAnswerTypeWidget(model(deckId), 1);
    app().routerPush(navigator->top(), page);
    QPointer<OverlayRoute> sheet(app().modalPage(page, new QLabel("sheet")));
    press(Qt::Key_Escape);
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }, 60000));
    EXPECT_EQ(navigator->top(), page);
    press(Qt::Key_Escape);
    EXPECT_TRUE(backAtRoot());
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButton)
{
    auto* page = new QWidget;
    auto* push = new QPushButton("push", page);
    auto* tool = new QToolButton(page);
    tool->move(0, 40);
    auto* chip = new QPushButton("chip", page);
    chip->setCheckable(true);
    chip->move(0, 80);
    app().routerPush(navigator->top(), page);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { push, tool, chip }) {
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            SCOPED_TRACE(button->metaObject()->className());
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(testsupport::waitUntil([&] { return button->hasFocus(); }, 60000));
            press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(clicked.count(), 1);
        }
    }
    EXPECT_FALSE(chip->isChecked()) << "checked by the first Enter, unchecked by the second";

    // A button without focus is not pressed by an Enter meant for someone else.
    QSignalSpy clicked(push, &QAbstractButton::clicked);
    tool->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(KeyboardTest, EnterOnTheDeckPageBackButtonGoesBack)
{
    auto* page = new LxDeckDetailWidget(deckId);
    app().routerPush(navigator->top(), page);
    auto* back = page->findChild<QPushButton*>("pageBack");
    ASSERT_NE(back, nullptr);
    back->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::waitUntil([&] { return back->hasFocus(); }, 60000));
    press(Qt::Key_Return);
    EXPECT_TRUE(backAtRoot());
}

TEST_F(KeyboardTest, AnAnswerShownByKeyPutsTheFocusOnTheRatings)
{
    const qint64 first = addNew(deckId);
    addNew(deckId);
    LxStudyWidget* page = open(deckId);
    ASSERT_FALSE(page->isAnswerShown());
    tapKey(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Space);
    ASSERT_TRUE(page->isAnswerShown());
    ASSERT_NE(page->answerBar(), nullptr);
    auto* forget = page->answerBar()->findChild<QPushButton*>("answerButton1");
    ASSERT_NE(forget, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return forget->hasFocus(); }, 60000));

    // Tab walks the ratings; Enter answers with the focused one.
    press(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->objectName().startsWith("answerButton")) << next->objectName().toStdString();
    EXPECT_NE(next, forget);
    press(Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return revlogRows(first) == 1; }, 60000));
    const auto rows = db().rawQuery("SELECT ease FROM revlog WHERE cid = ?", { first });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_GT(rows.first().value("ease").toInt(), 1) << "not the focused-first 忘记, the one Tab reached";

    // Shown by a click, the focus stays where it was.
    ASSERT_FALSE(page->isAnswerShown());
    QTest::mouseClick(page->findChild<QPushButton*>("showAnswerButton"), Qt::LeftButton);
    ASSERT_TRUE(page->isAnswerShown());
    ASSERT_NE(page->answerBar(), nullptr);
    EXPECT_FALSE(page->answerBar()->findChild<QPushButton*>("answerButton1")->hasFocus());
}

} // namespace
