/*
 * Reads cards aloud from the study page of a sub-deck, against a fake speech service that answers
 * every POST with code 3000 and a base64 MP3 tone. SetUp opens the page with no read delay and
 * waits for reading text, so each test starts on the front with no speech request sent. The first
 * test follows the voice from the default through the read settings sheet, which edits the
 * top-level deck's voices, and shows that a repeated read uses a cached clip. The other two turn
 * on media controls, directly or through the more-settings sheet, and check that P then toggles a
 * play bar instead of sending speech requests.
 */
#include "AudioClip.h"
#include "StudyFixture.h"
#include "common/ServiceConfig.h"
#include "component/LxAudioHandler.h"
#include "component/LxPlayAudioSectionWidget.h"
#include "component/LxPlayAudioWidget.h"
#include "component/OverlayRoute.h"
#include "page/study/LxStudyMoreSettingWidget.h"
#include "page/study/LxStudyReadSettingWidget.h"
#include "service/study/StudyPreferences.h"
#include "support/FakeServer.h"

#include <QCheckBox>
#include <QToolButton>

using testsupport::FakeReply;

// A card of a sub-deck read aloud from the study page by a fake speech service.
class StudyReadAloudTest : public StudyTest {
protected:
    void SetUp() override
    {
        StudyTest::SetUp();
        // The tone is made with ffmpeg; an empty clip stops here rather than failing later in a
        // less clear way.
        ASSERT_FALSE(toneMp3().isEmpty()) << "ffmpeg made no clip";
        app().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
        server.on("POST", "/api/v1/tts",
            FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(toneMp3().toBase64()) } }));
        sub = createDeck("Sub", "Words");
        addNew(sub);
        LxStudyWidget::Options options;
        // No delay before reading, so the clips start without waiting.
        options.readDelayMs = 0;
        page = open(sub, options);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->readingText().isEmpty(); }));
    }

    // Finds the overlay route holding the read-settings sheet; null once it has closed and gone.
    OverlayRoute* sheetRoute()
    {
        for (auto* route : window.findChildren<OverlayRoute*>()) {
            if (route->findChild<LxStudyReadSettingWidget*>())
                return route;
        }
        return nullptr;
    }

    testsupport::FakeServer server;
    qint64 sub = 0;
    QPointer<LxStudyWidget> page;
};

TEST_F(StudyReadAloudTest, TheVoiceChosenForTheTopLevelDeckReadsTheCardAndPReadsAgain)
{
    int clips = 0;
    // Counts each clip that starts playing, whether fetched or cached.
    QObject::connect(page->playAudioWidget(), &LxPlayAudioWidget::clipStarted, [&] { ++clips; });
    // Pulls voice_type and text from the request at the given index.
    auto spoken = [&](int index) {
        const QVariantMap request = server.requests().value(index).json().toMap();
        return QStringList { request["audio"].toMap()["voice_type"].toString(),
            request["request"].toMap()["text"].toString() };
    };
    // P reads the front with the default voice.
    tapKey(page, Qt::Key_P);
    ASSERT_TRUE(testsupport::waitUntil([&] { return clips == 1; }));
    // The default voice is BV001_streaming.
    EXPECT_EQ(spoken(0), QStringList({ "BV001_streaming", page->readingText() }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->playAudioWidget()->isPlaying(); }));

    // The settings sheet of a sub-deck's study sets the voices the cards are read with: the
    // top-level deck's.
    page->openReadSettings();
    OverlayRoute* route = sheetRoute();
    ASSERT_NE(route, nullptr);
    auto* sheet = route->findChild<LxStudyReadSettingWidget*>();
    // The sheet edits the parent deck Words, not the sub-deck being studied.
    EXPECT_EQ(sheet->deckId(), deckId);
    sheet->setVoice(false, "BV115_streaming");
    route->close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheetRoute() == nullptr; }));

    // The side still shown is read with the new voice, not the clip of the old one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->readingVoice() == "BV115_streaming"; }));
    tapKey(page, Qt::Key_P);
    ASSERT_TRUE(testsupport::waitUntil([&] { return clips == 2; }));
    // The new voice needs a second speech request.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(spoken(1), QStringList({ "BV115_streaming", page->readingText() }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->playAudioWidget()->isPlaying(); }));

    // P again: the same clip from the cache.
    tapKey(page, Qt::Key_P);
    ASSERT_TRUE(testsupport::waitUntil([&] { return clips == 3; }));
    // The third clip starts with no new request.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(StudyReadAloudTest, WithTheMediaControlsOnPOpensThePlayBarWhichHoldsTheHandlerWhileShown)
{
    LxAudioHandler handler;
    // The handler is a local, so the global is set back to null before the test ends.
    globals::audioHandler = &handler;
    StudyPreferences(app().sp()).setShowMediaPlayControl(true);
    tapKey(page, Qt::Key_P);
    ASSERT_NE(page->playBar(), nullptr);
    EXPECT_TRUE(page->playBarVisible());
    // The shown play bar holds a completion callback on the handler.
    EXPECT_TRUE(handler.onComplete);
    // Opening the bar sends no speech request.
    EXPECT_EQ(server.requestCount(), 0);

    // A second P closes the bar and clears the callback.
    tapKey(page, Qt::Key_P);
    EXPECT_EQ(page->playBar(), nullptr);
    EXPECT_FALSE(handler.onComplete);
    globals::audioHandler = nullptr;
}

TEST_F(StudyReadAloudTest, TheMediaControlsSwitchedOnInTheSettingsSheetServeTheOpenScreen)
{
    LxAudioHandler handler;
    globals::audioHandler = &handler;
    // The more button opens the sheet in an overlay route; only a visible route holding the sheet
    // is taken.
    QTest::mouseClick(page->findChild<QToolButton*>("moreButton"), Qt::LeftButton);
    LxStudyMoreSettingWidget* sheet = nullptr;
    for (auto* route : window.findChildren<OverlayRoute*>())
        if (route->isVisible() && route->findChild<LxStudyMoreSettingWidget*>())
            sheet = route->findChild<LxStudyMoreSettingWidget*>();
    ASSERT_NE(sheet, nullptr);
    // The switch writes the setting; closing the sheet returns to the study page, already open.
    sheet->findChild<QCheckBox*>("switch_showMediaPlayControl")->click();
    OverlayRoute::of(sheet)->close();

    // P now opens the play bar instead of reading.
    tapKey(page, Qt::Key_P);
    ASSERT_NE(page->playBar(), nullptr);
    EXPECT_TRUE(page->playBarVisible());
    // P opened the bar without sending speech.
    EXPECT_EQ(server.requestCount(), 0);
    tapKey(page, Qt::Key_P);
    EXPECT_EQ(page->playBar(), nullptr);
    globals::audioHandler = nullptr;
}
