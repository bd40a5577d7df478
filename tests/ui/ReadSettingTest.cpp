/*
 * Tests the read-aloud settings sheet, which opens as a modal route over a window whose navigator
 * holds a placeholder page, and the voice chooser that the sheet pushes onto that navigator. Voice
 * previews are sent to a fake TTS server, so the tests can read the request bodies. The tests
 * check the defaults shown for each interface language, that the switches and the speed slider
 * write their preferences as soon as they change, which input the repeat-count dialog accepts, and
 * that the chooser reports a voice only on confirm. A reported voice is stored under a key for the
 * sheet's deck and side only.
 */
#include "../net/NetTestFixture.h"
#include "App.h"
#include "common/Translations.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/SwitchButton.h"
#include "page/study/LxStudyChoiceReadPersonWidget.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "service/study/StudyPreferences.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using testsupport::FakeReply;

class ReadSettingTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The TTS host points at the fake server, so every voice preview the chooser plays goes
        // there and can be inspected.
        AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
        // A canned reply lets each preview request finish. The tests read only the request, never
        // the audio.
        server.on("POST", "/api/v1/tts", FakeReply::json(R"({"code":3000,"data":""})"));
        window.resize(800, 900);
        // The navigator gets a placeholder page so the chooser has a page beneath it when pushed,
        // and chooser() can find it by reading navigator->top().
        navigator = new Navigator(&window);
        navigator->resize(800, 900);
        navigator->push(new QLabel("page"));
        window.show();
    }

    // The sheet is shown as a modal of the fixed sheet height. The route is held in a QPointer, so
    // it becomes null once the route is destroyed.
    LxStudyReadSettingWidget* open(qint64 deckId = 42)
    {
        auto* sheet = new LxStudyReadSettingWidget(deckId);
        App::ModalOptions options;
        options.height = LxStudyReadSettingWidget::kSheetHeight;
        route = app().modalPage(&window, sheet, options);
        return sheet;
    }

    static QString text(QWidget* sheet, const QString& name)
    {
        auto* label = sheet->findChild<QLabel*>(name);
        // A missing label yields a readable marker instead of a null dereference, so the failing
        // EXPECT_EQ names the label it could not find.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    static QList<bool> switches(QWidget* sheet)
    {
        QList<bool> on;
        // The order here is the order of every QList<bool> the tests compare against: auto read,
        // front with back, flip after reading, repeat.
        for (const char* name : { "autoReadSwitch", "frontWithBackSwitch", "flipAfterReadingSwitch", "repeatSwitch" })
            on << sheet->findChild<SwitchButton*>(name)->isChecked();
        return on;
    }

    // The top-most open route other than the sheet (the count dialog).
    OverlayRoute* dialog()
    {
        // Returns the first visible route that is not the sheet. It returns nullptr once the count
        // dialog has closed, and the wait loops rely on that.
        for (auto* r : window.findChildren<OverlayRoute*>()) {
            if (r != route && r->isVisible())
                return r;
        }
        return nullptr;
    }

    LxStudyChoiceReadPersonWidget* chooser() const
    {
        // Null whenever the navigator's top page is not a chooser, for example after the chooser
        // has popped itself.
        return qobject_cast<LxStudyChoiceReadPersonWidget*>(navigator->top());
    }

    QWidget window;
    Navigator* navigator = nullptr;
    QPointer<OverlayRoute> route;
};

TEST_F(ReadSettingTest, FirstOpeningShowsTheDefaultsOfTheInterfaceLanguage)
{
    const struct
    {
        const char* language;
        const char* voiceName;
    } cases[] = { { "zh", "中文-女声" }, { "en", "English-Female" }, { "ko", "English-Female" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before each open() so that each sheet is built under that language.
        globals::uiLanguageCode = c.language;
        auto* sheet = open();
        EXPECT_EQ(switches(sheet), QList<bool>({ false, false, true, false }));
        EXPECT_EQ(text(sheet, "repeatCountRowValue"), "3");
        EXPECT_EQ(text(sheet, "frontVoiceRowValue"), c.voiceName);
        EXPECT_EQ(text(sheet, "backVoiceRowValue"), c.voiceName);
        EXPECT_EQ(text(sheet, "speedValue"), "1.0X");
        EXPECT_EQ(sheet->findChild<QSlider*>("speedSlider")->value(), 100);
        // Closing the route lets the next case start from a freshly opened sheet.
        route->close();
    }
}

TEST_F(ReadSettingTest, SwitchesAndSpeedAreStoredAtOnce)
{
    // The count is stored before opening, to show that the sheet reads it both through
    // StudyPreferences and in its row label.
    AppCore::instance().sp().setInt("audioReadCyclePlayCount", 6);
    auto* sheet = open();
    EXPECT_EQ(StudyPreferences(AppCore::instance().sp()).readAloudRepeatCount(), 6);
    EXPECT_EQ(text(sheet, "repeatCountRowValue"), "6");
    // Each switch is clicked once, so every value flips from the defaults {false, false, true,
    // false}.
    for (const char* name : { "autoReadSwitch", "frontWithBackSwitch", "flipAfterReadingSwitch", "repeatSwitch" })
        sheet->findChild<SwitchButton*>(name)->click();
    EXPECT_EQ(switches(sheet), QList<bool>({ true, true, false, true }));
    Preferences& sp = AppCore::instance().sp();
    // The keys follow the order of switches(): autoRead maps to audioReadPlayEnable, frontWithBack
    // to audioReadPlayContentBackEnable, flipAfterReading to audioReadAutoToBackEnable, and repeat
    // to audioReadCyclePlayEnable.
    EXPECT_EQ(sp.getBool("audioReadPlayEnable"), true);
    EXPECT_EQ(sp.getBool("audioReadPlayContentBackEnable"), true);
    EXPECT_EQ(sp.getBool("audioReadAutoToBackEnable"), false);
    EXPECT_EQ(sp.getBool("audioReadCyclePlayEnable"), true);
    EXPECT_TRUE(StudyPreferences(AppCore::instance().sp()).readAloudRepeat());

    // The slider stores its value unrounded; the label shows one decimal.
    sheet->findChild<QSlider*>("speedSlider")->setValue(137);
    // The slider value 137 is stored as 137/100 = 1.37 and compared exactly, while the label
    // rounds it to 1.4X.
    EXPECT_EQ(sp.getDouble("ttsSpeed"), 1.37);
    EXPECT_EQ(text(sheet, "speedValue"), "1.4X");
}

TEST_F(ReadSettingTest, TheCountDialogTakesOnlyWholeNumbersAboveZero)
{
    const struct
    {
        const char* typed;
        const char* button;
        int count;
    } cases[] = {
        { "0", "confirmOk", 3 },
        { "-2", "confirmOk", 3 },
        { "abc", "confirmOk", 3 },
        { "", "confirmOk", 3 },
        { "7", "confirmCancel", 3 },
        { "5", "confirmOk", 5 },
    };
    // All cases run in order on one sheet. The zero, negative, non-numeric and empty entries, and
    // a cancelled 7, each leave the default of 3, and only the confirmed 5 changes it.
    auto* sheet = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.button);
        sheet->findChild<QPushButton*>("repeatCountRow")->click();
        OverlayRoute* countDialog = dialog();
        ASSERT_NE(countDialog, nullptr);
        auto* field = countDialog->findChild<QLineEdit*>("repeatCountField");
        ASSERT_NE(field, nullptr);
        // Each time the dialog opens, the field starts empty rather than showing the current
        // count.
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(field->placeholderText(), changeLangeString("请输入数字"));
        field->setText(c.typed);
        countDialog->findChild<QPushButton*>(c.button)->click();
        // The dialog closes asynchronously, so the checks wait until no other route is visible.
        ASSERT_TRUE(testsupport::waitUntil([&] { return dialog() == nullptr; }));
        EXPECT_EQ(StudyPreferences(AppCore::instance().sp()).readAloudRepeatCount(), c.count);
        EXPECT_EQ(text(sheet, "repeatCountRowValue"), QString::number(c.count));
    }
    // The raw integer key holds the last accepted count.
    EXPECT_EQ(AppCore::instance().sp().getInt("audioReadCyclePlayCount"), 5);
}

TEST_F(ReadSettingTest, TheChooserReportsOnlyOnConfirmAndTheSheetStoresTheSidesVoiceOfItsDeck)
{
    // One Azure voice is supplied through globals. In a Chinese interface the chooser names it
    // from the locale, gender and local name.
    globals::micSoftVoice = { QVariantMap { { "ShortName", "zh-CN-XiaoxiaoNeural" }, { "LocalName", "晓晓" },
        { "Gender", "Female" }, { "Locale", "zh-CN" } } };
    // A stored voice for deck 7 must neither show on deck 42 nor be overwritten by deck 42's
    // choice.
    AppCore::instance().sp().setString("huoShanPerson_7_back", "BV021_streaming");
    auto* sheet = open(42);
    // Deck 42 has no stored back voice, so the sheet shows the default and the chooser preselects
    // BV001_streaming.
    EXPECT_EQ(text(sheet, "backVoiceRowValue"), "中文-女声");

    sheet->findChild<QPushButton*>("backVoiceRow")->click();
    ASSERT_NE(chooser(), nullptr);
    EXPECT_FALSE(route->isVisible()) << "the sheet steps aside for the chooser";
    EXPECT_EQ(chooser()->selectedVoiceId(), "BV001_streaming");
    ASSERT_EQ(chooser()->azureVoices().size(), 1);
    EXPECT_EQ(chooser()->azureVoices()[0].name, "中文（简体）-女声-晓晓");
    auto* ancient = chooser()->findChild<QPushButton*>("voice_BV115_streaming");
    ASSERT_NE(ancient, nullptr);
    ASSERT_NE(chooser()->findChild<QPushButton*>("voice_zh-CN-XiaoxiaoNeural"), nullptr);

    // A tap selects and previews the voice; leaving by the back arrow reports nothing.
    ancient->click();
    EXPECT_EQ(chooser()->selectedVoiceId(), "BV115_streaming");
    // Waits up to 20 seconds for the preview POST that tapping a row sends to the fake server.
    ASSERT_TRUE(server.waitForRequests(1, 20000));
    const QVariantMap preview = server.lastRequest().json().toMap();
    EXPECT_EQ(preview["audio"].toMap()["voice_type"], "BV115_streaming");
    EXPECT_EQ(preview["request"].toMap()["text"], "为什么要伤害我？");
    chooser()->findChild<QToolButton*>("chooserBack")->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser() == nullptr; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return route && route->isVisible(); }));
    EXPECT_EQ(text(sheet, "backVoiceRowValue"), "中文-女声");
    // Leaving by the back arrow must leave deck 42's back key unset, not merely unchanged.
    EXPECT_FALSE(AppCore::instance().sp().getString("huoShanPerson_42_back").has_value());

    // 确定 reports the selected row: stored for this deck's back only.
    sheet->findChild<QPushButton*>("backVoiceRow")->click();
    ASSERT_NE(chooser(), nullptr);
    chooser()->findChild<QPushButton*>("voice_BV115_streaming")->click();
    // The tick moved with the selection: one row carries it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(chooser()->findChildren<QToolButton*>("selectedTick").size(), 1);
    EXPECT_NE(chooser()->findChild<QPushButton*>("voice_BV115_streaming")->findChild<QToolButton*>("selectedTick"),
        nullptr);
    chooser()->findChild<QPushButton*>("chooserConfirm")->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser() == nullptr; }));
    EXPECT_EQ(text(sheet, "backVoiceRowValue"), "古风少御");
    // Keys take the form huoShanPerson_<deck>_<side>, so confirming writes only deck 42's back.
    // The checks on the next two lines confirm that the front and the other deck stay untouched.
    EXPECT_EQ(AppCore::instance().sp().getString("huoShanPerson_42_back"), "BV115_streaming");
    EXPECT_FALSE(AppCore::instance().sp().getString("huoShanPerson_42_front").has_value());
    EXPECT_EQ(AppCore::instance().sp().getString("huoShanPerson_7_back"), "BV021_streaming");

    // Opened again, the chooser marks the new voice; an Azure voice is shown by its id.
    sheet->findChild<QPushButton*>("backVoiceRow")->click();
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->selectedVoiceId(), "BV115_streaming");
    chooser()->findChild<QPushButton*>("voice_zh-CN-XiaoxiaoNeural")->click();
    chooser()->findChild<QPushButton*>("chooserConfirm")->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser() == nullptr; }));
    // An Azure voice is displayed by its short name rather than by the chooser's composed name.
    EXPECT_EQ(text(sheet, "backVoiceRowValue"), "zh-CN-XiaoxiaoNeural");
}

TEST_F(ReadSettingTest, TheChooserNamesAzureVoicesInEnglishOutsideChinese)
{
    // In English the zh-CN locale becomes "Chinese (Simplified)", while ta-MY stays as its locale
    // code.
    globals::uiLanguageCode = "en";
    globals::micSoftVoice = { QVariantMap { { "ShortName", "ta-MY-SuryaNeural" }, { "LocalName", "Surya" },
                                  { "Gender", "Male" }, { "Locale", "ta-MY" } },
        QVariantMap { { "ShortName", "zh-CN-YunxiNeural" }, { "LocalName", "云希" }, { "Gender", "Male" },
            { "Locale", "zh-CN" } } };
    QStringList reported;
    // The chooser is built directly with a callback that records every reported id, so the test
    // can prove that none arrives.
    auto* page = new LxStudyChoiceReadPersonWidget("BV503_streaming", [&](const QString& id) { reported << id; });
    app().routerPush(navigator, page);
    ASSERT_EQ(page->azureVoices().size(), 2);
    EXPECT_EQ(page->azureVoices()[0].name, "ta-MY-Male-Surya");
    EXPECT_EQ(page->azureVoices()[1].name, "Chinese (Simplified)-Male-云希");
    // The tick of the selected row closes the page without a choice.
    auto* tick = page->findChild<QPushButton*>("voice_BV503_streaming")->findChild<QToolButton*>("selectedTick");
    ASSERT_NE(tick, nullptr);
    // Tapping the tick on the already selected row closes the page, and the callback is never
    // called.
    tick->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser() == nullptr; }));
    EXPECT_EQ(reported, QStringList());
}
