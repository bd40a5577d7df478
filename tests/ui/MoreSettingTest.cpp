/*
 * Tests the study "more settings" sheet and the remark sheet, each opened as a modal route on a
 * plain window. open() wires every sheet callback to append a short name to log, so a test sees
 * exactly which actions ran. The tests flip each switch and check its global, its stored
 * preference and what the opener hears. Tiles that destroy data must go through a confirm dialog
 * first. resetAppState runs before and after each test so globals and stored preferences start
 * clean.
 */
#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/Translations.h"
#include "component/OverlayRoute.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyNoteAddWidget.h"
#include "service/study/StudyPreferences.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// route tracks the sheet's modal, so tests can see when the sheet closes. withUndo decides whether
// open() supplies an undo callback.
class MoreSettingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Called in both SetUp and TearDown so globals and preferences set by one test do not leak
        // into the next.
        testenv::resetAppState();
        window.resize(800, 900);
        window.show();
    }
    void TearDown() override { testenv::resetAppState(); }

    // The default card row has queue 2. The modal is 576 high. The route is stored in a QPointer
    // that turns null once the sheet closes.
    LxStudyMoreSettingWidget* open(QVariantMap cardRow = { { "queue", 2 } })
    {
        LxStudyMoreSettingWidget::Callbacks c;
        c.shareCallBack = [this] { log << "share"; };
        c.deleteCallBack = [this] { log << "delete"; };
        c.suspendCallBack = [this] { log << "suspend"; };
        c.resetCallBack = [this] { log << "reset"; };
        c.readSettingCallBack = [this] { log << "read"; };
        c.styleSettingCallBack = [this] { log << "style"; };
        c.refreshCallBack = [this] { log << "refresh"; };
        c.showMediaCallBack = [this](bool v) { log << QStringLiteral("media:%1").arg(v ? "true" : "false"); };
        // Left unset when withUndo is false, which is how PlainTilesCloseTheSheetAndRunTheirAction
        // tests an undo tile with nothing to call.
        if (withUndo)
            c.cancelCallBack = [this] { log << "undo"; };
        auto* sheet = new LxStudyMoreSettingWidget(c, cardRow);
        App::ModalOptions options;
        options.height = 576;
        route = app().modalPage(&window, sheet, options);
        return sheet;
    }

    QPushButton* tile(LxStudyMoreSettingWidget* sheet, const char* name)
    {
        return sheet->findChild<QPushButton*>(QString("tile_") + name);
    }

    // Returns the named button from the first visible route other than the sheet's own, which is
    // the confirm dialog; null when no dialog is shown.
    QPushButton* dialogButton(const char* name)
    {
        for (auto* r : window.findChildren<OverlayRoute*>()) {
            if (r != route && r->isVisible())
                return r->findChild<QPushButton*>(name);
        }
        return nullptr;
    }

    QWidget window;
    QPointer<OverlayRoute> route;
    QStringList log;
    bool withUndo = true;
};

TEST_F(MoreSettingTest, EverySwitchWritesItsGlobalAndPreference)
{
    struct Case
    {
        const char* name;
        bool (*value)(); // what the switch stands for; null: the sheet's own state
        const char* preference; // null: not stored
        const char* logged; // what the opener hears
    };
    const Case cases[] = {
        { "splitDrawBoard", [] { return globals::splitDrawBoardMode; }, nullptr, nullptr },
        { "showMediaPlayControl", [] { return StudyPreferences(app().sp()).showMediaPlayControl(); },
            "showMediaPlayControl", "media:true" },
        { "backShowsFront", [] { return globals::backShowsFront; }, "changeBackToFront", nullptr },
        { "cardAudioAutoPlay", nullptr, "audioAutoPlayEnable", nullptr },
        { "doubleTapFlip", [] { return globals::doubleTapFlipEnabled; }, "doubleChangeFront", nullptr },
        { "fullScreen", [] { return globals::fullScreenStudyMode; }, nullptr, "refresh" },
        { "flipAnimation", [] { return StudyPreferences(app().sp()).flipAnimation(); }, "fanZhuanAnimation",
            nullptr },
        { "backCoverShow", [] { return StudyPreferences(app().sp()).backCoverShow(); }, "backCoverShow",
            nullptr },
    };
    LxStudyMoreSettingWidget* sheet = open();
    for (const Case& c : cases) {
        log.clear();
        auto* box = sheet->findChild<QCheckBox*>(QString("switch_") + c.name);
        ASSERT_NE(box, nullptr) << c.name;
        const bool before = box->isChecked();
        // Audio autoplay has no global, so its state is read from the sheet.
        EXPECT_EQ(before, c.value ? c.value() : sheet->cardAudioAutoPlay()) << c.name;
        box->click();
        const bool after = !before;
        EXPECT_EQ(c.value ? c.value() : sheet->cardAudioAutoPlay(), after) << c.name;
        if (c.preference) {
            EXPECT_EQ(app().sp().getBool(c.preference), after) << c.name;
        }
        // Only the media switch and full screen notify the opener. The media entry follows the new
        // state, so "media:true" becomes "media:false" when the switch is turned off.
        EXPECT_EQ(log, c.logged ? QStringList { QString(c.logged).replace("true", after ? "true" : "false") }
                                : QStringList())
            << c.name;
    }
    // Only the six switches with a preference stored anything.
    QStringList stored;
    // Keys starting with service. are not switch settings and are not counted.
    for (const QString& key : app().sp().getKeys()) {
        if (!key.startsWith("service."))
            stored << key;
    }
    // Six cases name a preference; the split draw board and full-screen switches store nothing.
    EXPECT_EQ(stored.size(), 6) << stored.join(",").toStdString();
}

TEST_F(MoreSettingTest, OpeningTheSheetOnlyEverSwitchesStoredFlagsOn)
{
    // Stored true flags turn their globals on when the sheet opens. The stored false for
    // changeBackToFront does not turn off a global that is already on.
    app().sp().setBool("doubleChangeFront", true);
    app().sp().setBool("changeBackToFront", false);
    app().sp().setBool("audioAutoPlayEnable", true);
    globals::backShowsFront = true;
    LxStudyMoreSettingWidget* sheet = open();
    EXPECT_TRUE(globals::doubleTapFlipEnabled);
    EXPECT_TRUE(globals::backShowsFront);
    EXPECT_TRUE(sheet->cardAudioAutoPlay());
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("switch_doubleTapFlip")->isChecked());
}

TEST_F(MoreSettingTest, SuspendOrResumeByTheCardsQueue)
{
    // Queue 1 is an active card and offers pause; queue -1 is suspended and offers resume, with
    // matching wording in the confirm dialog.
    LxStudyMoreSettingWidget* active = open({ { "queue", 1 } });
    EXPECT_EQ(tile(active, "suspend")->text(), changeLangeString("暂停学习"));
    // Closes the first sheet before opening the second, so dialogButton cannot find a button from
    // the wrong route.
    route->close();
    LxStudyMoreSettingWidget* suspended = open({ { "queue", -1 } });
    EXPECT_EQ(tile(suspended, "suspend")->text(), changeLangeString("恢复学习"));
    tile(suspended, "suspend")->click();
    auto* title = dialogButton("confirmOk")->parentWidget()->findChild<QLabel*>("confirmTitle");
    EXPECT_EQ(title->text(), changeLangeString("恢复学习此卡？"));
    EXPECT_EQ(dialogButton("confirmOk")->text(), changeLangeString("确认恢复"));
}

TEST_F(MoreSettingTest, DestructiveTilesAskFirstAndCancelChangesNothing)
{
    // For each destructive tile, a cancel must leave log empty and keep the sheet. A confirm must
    // then run exactly that tile's action and close the sheet.
    for (const char* name : { "delete", "suspend", "reset" }) {
        LxStudyMoreSettingWidget* sheet = open();
        log.clear();
        tile(sheet, name)->click();
        QPushButton* cancel = dialogButton("confirmCancel");
        ASSERT_NE(cancel, nullptr) << name;
        // The dialog route is looked up from its cancel button, so its deletion can be awaited.
        QPointer<OverlayRoute> dialog = OverlayRoute::of(cancel);
        cancel->click();
        // Once the dialog is gone, a late action would have run.
        ASSERT_TRUE(testsupport::waitUntil([&] { return dialog.isNull(); })) << name;
        EXPECT_TRUE(log.isEmpty()) << name;
        ASSERT_FALSE(route.isNull()) << name;

        tile(sheet, name)->click();
        dialogButton("confirmOk")->click();
        EXPECT_EQ(log, QStringList { name }) << name;
        ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    }
}

TEST_F(MoreSettingTest, PlainTilesCloseTheSheetAndRunTheirAction)
{
    // Pairs each tile's object name with the name its callback writes to log.
    const std::pair<const char*, const char*> tiles[] = {
        { "undo", "undo" }, { "share", "share" }, { "readSettings", "read" }, { "styleSettings", "style" } };
    for (const auto& [name, logged] : tiles) {
        LxStudyMoreSettingWidget* sheet = open();
        log.clear();
        tile(sheet, name)->click();
        EXPECT_EQ(log, QStringList { logged }) << name;
        ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    }
    withUndo = false;
    LxStudyMoreSettingWidget* sheet = open();
    log.clear();
    // Without an undo callback the tile still closes the sheet but logs nothing.
    tile(sheet, "undo")->click();
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
}

TEST_F(MoreSettingTest, RemarkSheetHandsTheTextOverOnlyFromItsButton)
{
    QStringList saved;
    // The save callback records the text and returns true.
    auto* sheet = new LxStudyNoteAddWidget("旧的笔记", [&](const QString& t) {
        saved << t;
        return true;
    });
    EXPECT_EQ(sheet->textBox()->toPlainText(), "旧的笔记");
    route = app().modalPage(&window, sheet);
    sheet->textBox()->setPlainText("新的笔记\n第二行");
    // The save button hands over the whole text, line break included, and the sheet then closes.
    sheet->findChild<QPushButton*>("remarkSave")->click();
    EXPECT_EQ(saved, QStringList { "新的笔记\n第二行" });
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));

    auto* other = new LxStudyNoteAddWidget("", [&](const QString& t) {
        saved << t;
        return true;
    });
    EXPECT_EQ(other->textBox()->toPlainText(), "");
    route = app().modalPage(&window, other);
    other->textBox()->setPlainText("不会保存");
    // Closing the route directly skips the callback, so saved still holds only the first text.
    route->close(); // closed another way: nothing stored
    EXPECT_EQ(saved.size(), 1);
}
