/*
 * Exercises the read-aloud button and the play bar against a fake speech server built on NetTest.
 * Each test points the service host setting at the fake server and answers requests with
 * base64-encoded tone clips. It then follows the widgets through preparing, playing, repeating and
 * finishing, checking request counts and cache files named after the MD5 of the text and the
 * voice. Failure cases check that the button returns to idle with one toast and that the next side
 * still reads. The play bar tests put a real LxAudioHandler in the global slot and check speed,
 * callbacks and background reading through a card list.
 */
#include "../net/NetTestFixture.h"
#include "AudioClip.h"
#include "common/CryptoUtil.h"
#include "common/Translations.h"
#include "component/ClipPlayer.h"
#include "component/LxAudioHandler.h"
#include "component/LxPlayAudioSectionWidget.h"
#include "component/LxPlayAudioWidget.h"
#include "component/LxPlaySpeedWidget.h"
#include "service/cards/CardActions.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/speech/SpeechSynthesizer.h"
#include "service/study/StudyPreferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace play_audio_test {

using testsupport::FakeReply;

namespace {
// The voice sent with every request; it is also part of every cache file name.
const QString kVoice = QStringLiteral("BV002_streaming");

// Builds the success reply the widgets accept: code 3000 with the audio as base64 text in data. An
// empty clip gives an empty data string.
FakeReply volcanoReply(const QByteArray& audio)
{
    return FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(audio.toBase64()) } });
}

// Mirrors the cache naming: user folder, content_play_cache, MD5 of the text, an underscore, the
// voice, then .mp3. Tests compare the widget's current path against it.
QString cacheFile(const QString& text, const QString& voice = kVoice)
{
    return FileService::getUserFilePath() + "/content_play_cache/" + CryptoUtil::generateMd5(text) + "_" + voice + ".mp3";
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, so comparisons fail instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString requestedText(const testsupport::RecordedRequest& request)
{
    // Pulls request.text out of the JSON body; a body without that field yields an empty string.
    return request.json().toMap()["request"].toMap()["text"].toString();
}

QStringList cachedFiles()
{
    // Hidden entries are listed too, so no file left in the cache folder escapes the check.
    return QDir(SpeechSynthesizer::cacheFolder()).entryList(QDir::Files | QDir::Hidden);
}
}

class PlayAudioTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Every test needs the generated tone clip; an empty clip stops the test during setup.
        ASSERT_FALSE(toneMp3().isEmpty()) << "ffmpeg made no clip";
        // Routes speech requests to the fake server for the whole test; single cases may point the
        // setting elsewhere.
        AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
    }
};

TEST_F(PlayAudioTest, RepeatedReadingPlaysTheClipAgainAfterTheGapAndFinishesOnce)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // The default count: 3 repeats after the first play.
    StudyPreferences(AppCore::instance().sp()).setReadAloudRepeat(true);
    int finished = 0;
    LxPlayAudioWidget button("repeat me", kVoice, true, [&] { ++finished; }, [] {});
    QList<qint64> starts;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&button, &LxPlayAudioWidget::clipStarted, [&] { starts << clock.elapsed(); });

    button.playAction();
    // The long limit is needed because four clips and three gaps play in real time.
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
    // Four starts are expected: the first play plus three repeats, each at least 500 ms after the
    // one before.
    ASSERT_EQ(starts.size(), 4);
    for (int i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 500) << "gap before play " << i + 1;
    // Only one request: the repeats replay the clip already fetched.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(button.isPlaying());
    EXPECT_EQ(button.statusText(), "");

    // A tap plays the prepared clip once: the repeats were all played.
    starts.clear();
    button.playAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 2; }, 60000));
    EXPECT_EQ(starts.size(), 1);

    // Stopped by a tap while reading: no end is reported.
    button.getVoiceData();
    // Waits until playback has really begun, so the following tap counts as a stop rather than a
    // start.
    ASSERT_TRUE(testsupport::waitUntil([&] { return button.isPlaying(); }, 30000));
    button.playAction();
    EXPECT_FALSE(button.isPlaying());
    // Any queued completion would have arrived by now; finished staying at 2 shows the stop
    // reported no end.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(finished, 2);
}

TEST_F(PlayAudioTest, ASideIsCachedOnlyWhenEveryPieceBroughtSpeech)
{
    // The emoji is one character stored as two UTF-16 code units.
    const QString smile = QString::fromUtf8("😀");
    // The emoji's two code units sit at indexes 299 and 300, followed by four letters, 305 units
    // in all.
    const QString text = QString(299, 'a') + smile + "tail";
    struct Case
    {
        const char* name;
        FakeReply secondPiece;
    };
    // Three ways the second piece can fail: a service error code, a success carrying no audio, and
    // an HTTP 500.
    const Case cases[] = {
        { "service error", FakeReply::json(R"({"code":3050})") },
        { "no audio", volcanoReply(QByteArray()) },
        { "http failure", FakeReply::json(R"({"error":"busy"})", 500) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        log->clear();
        // Pieces starting with 'a' get speech and the other piece gets the case's failure, so only
        // the second request fails.
        server.setHandler([&](const testsupport::RecordedRequest& request) {
            return requestedText(request).startsWith('a') ? volcanoReply(toneMp3()) : c.secondPiece;
        });
        LxPlayAudioWidget button(text, kVoice, true, [] {}, [] {});
        button.playAction();
        // The log line marks the point where the side gives up; waiting for it ensures both
        // requests have run before the asserts.
        ASSERT_TRUE(testsupport::waitUntil([&] { return log->contains("read-aloud piece without speech"); }, 30000));
        // The pair is never cut: the pieces are whole text, 299 and 6 code units.
        const QList<testsupport::RecordedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(requestedText(requests[0]), QString(299, 'a'));
        EXPECT_EQ(requestedText(requests[1]), smile + "tail");
        // No partial clip is cached when any piece fails.
        EXPECT_EQ(cachedFiles(), QStringList());
        EXPECT_FALSE(button.isPlaying());
        EXPECT_TRUE(button.currentPath().isEmpty());
    }

    // All pieces well: one file of the joined speech, named after the whole text.
    server.clearRequests();
    server.setHandler([&](const testsupport::RecordedRequest&) { return volcanoReply(toneMp3()); });
    int finished = 0;
    LxPlayAudioWidget button(text, kVoice, true, [&] { ++finished; }, [] {});
    button.playAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 30000));
    // The cached file is the two clips' bytes joined in order, stored under the whole text's name
    // rather than as one file per piece.
    EXPECT_EQ(readFile(cacheFile(text)), toneMp3() + toneMp3());
    EXPECT_EQ(cachedFiles().size(), 1);
}

TEST_F(PlayAudioTest, TheBackIsReadWithoutTheFrontUnlessAskedFor)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // read is the expected current text. By default, and when the setting is stored off, the
    // back's leading front text is cut, leaving " Hello" with its space. When front reading is on,
    // or the back equals the front, nothing is cut.
    const struct
    {
        const char* name;
        std::optional<bool> frontWithBack;
        QString front;
        QString back;
        QString read;
    } cases[] = {
        { "front dropped", std::nullopt, "Bonjour", "Bonjour Hello", " Hello" },
        { "front kept", true, "Bonjour", "Bonjour Hello", "Bonjour Hello" },
        { "stored off", false, "Bonjour", "Bonjour Hello", " Hello" },
        { "back equal to the front", std::nullopt, "Same", "Same", "Same" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // nullopt leaves whatever an earlier row stored, so the first row runs with the default.
        if (c.frontWithBack)
            AppCore::instance().sp().setBool("audioReadPlayContentBackEnable", *c.frontWithBack);
        server.clearRequests();
        int finished = 0;
        LxPlayAudioWidget button({}, kVoice, true, [&] { ++finished; }, [] {});
        button.setSide(c.front, kVoice, true); // shown, not read: auto reading is off
        button.setSide(c.back, kVoice, false);
        // Setting sides while auto reading is off sends nothing.
        EXPECT_EQ(server.requestCount(), 0);
        button.playAction();
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
        EXPECT_EQ(button.currentText(), c.read);
        // The read request records the full back text even when only part of it is read.
        EXPECT_EQ(button.readRequests().last(), (LxPlayAudioWidget::ReadRequest { c.back, kVoice }));
        // Clears the cache so the next row fetches again instead of replaying an existing file.
        QDir(SpeechSynthesizer::cacheFolder()).removeRecursively();
    }

    // With auto reading on, a new side reads itself.
    AppCore::instance().sp().remove("audioReadPlayContentBackEnable");
    AppCore::instance().sp().setBool("audioReadPlayEnable", true);
    server.clearRequests();
    int finished = 0;
    LxPlayAudioWidget button("Hi", kVoice, true, [&] { ++finished; }, [] {});
    button.setSide("Front", kVoice, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
    button.setSide("Front back", kVoice, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 2; }, 60000));
    ASSERT_EQ(server.requestCount(), 2);
    // The second request reads only the part the back adds to the front.
    EXPECT_EQ(requestedText(server.requests()[1]), " back");
}

TEST_F(PlayAudioTest, WithoutSpeechTheButtonGoesBackToIdleSaysSoAndTheNextSideReads)
{
    // Long enough that a prompt answer arrives in time on a loaded machine; the silent reply
    // waits until the server stops.
    SpeechSynthesizer::timeouts() = { 15000, 4000 };
    // A port nothing listens on, used by the refused case.
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::FakeServer::unusedPort());
    // The 600-second delay is far beyond the timeouts set above, so that case always ends in a
    // timeout rather than an answer.
    const struct
    {
        const char* name;
        bool refused; // nothing listens at the service's address
        FakeReply reply;
    } cases[] = {
        { "refused", true, volcanoReply(toneMp3()) },
        { "dropped", false, FakeReply::broken() },
        { "no answer in time", false, volcanoReply(toneMp3()).withDelay(600000) },
        { "error status", false, FakeReply::json(R"({"error":"busy"})", 503) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        server.on("POST", "/api/v1/tts", c.reply);
        AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, c.refused ? unreachable : server.baseUrl());
        int finished = 0;
        LxPlayAudioWidget button(QStringLiteral("第一张卡 %1").arg(c.name), kVoice, true, [&] { ++finished; }, [] {});
        button.playAction();
        // Preparing starts synchronously on the tap and shows the translated loading text.
        EXPECT_TRUE(button.isPreparing());
        EXPECT_EQ(button.text(), changeLangeString("加载中"));

        ASSERT_TRUE(testsupport::waitUntil([&] { return !button.isPreparing(); }));
        EXPECT_EQ(button.text(), "");
        EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(button.isPlaying());
        // Exactly the fetch-failed toast, and nothing else.
        EXPECT_EQ(toasts(), QStringList { changeLangeString("音频获取失败") });
        EXPECT_TRUE(log->contains("音频获取失败"));
        EXPECT_EQ(finished, 0);

        // The next card, with the service back, is read.
        server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
        AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
        button.setSide(QStringLiteral("第二张卡 %1").arg(c.name), kVoice, true);
        button.playAction();
        ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
        // The cache path of the second text shows that the new side, not the failed one, was read.
        EXPECT_EQ(button.currentPath(), cacheFile(QStringLiteral("第二张卡 %1").arg(c.name)));
        EXPECT_EQ(toasts().size(), 1) << "no toast for the side that was read";
    }
}

TEST_F(PlayAudioTest, ASideLeftWhileItsSpeechIsFetchedLeavesTheButtonIdleForTheNext)
{
    // Only the first side's reply is delayed by 1.5 s, so the side change lands while that request
    // is still pending.
    server.setHandler([](const testsupport::RecordedRequest& request) {
        return requestedText(request) == "slow side" ? volcanoReply(toneMp3()).withDelay(1500) : volcanoReply(toneMp3());
    });
    int finished = 0;
    LxPlayAudioWidget button("slow side", kVoice, true, [&] { ++finished; }, [] {});
    button.playAction();
    // Waits until the slow request has reached the server before the side is left.
    ASSERT_TRUE(server.waitForRequests(1));
    button.setSide("next side", kVoice, true);
    // Leaving the side drops the pending fetch at once: no preparing state and an empty label.
    EXPECT_FALSE(button.isPreparing());
    EXPECT_EQ(button.text(), "");

    button.playAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
    EXPECT_EQ(button.currentPath(), cacheFile("next side"));
    EXPECT_EQ(button.readRequests().last().text, "next side");
    // The slow reply arriving late must not raise a toast or take over the new side's path.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(PlayAudioTest, WhileThePlayBarReadsAnIdleButtonOnlyOpensIt)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // With the media control shown, the play bar owns reading, and the button only asks for the
    // bar to open.
    StudyPreferences(AppCore::instance().sp()).setShowMediaPlayControl(true);
    int opened = 0;
    LxPlayAudioWidget button("text", kVoice, true, [] {}, [&] { ++opened; });
    button.playAction();
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(testsupport::waitForQueued());
    // No request was made: the button did not fetch anything itself.
    EXPECT_EQ(server.requestCount(), 0);
    // A side changing meanwhile is the bar's to read.
    AppCore::instance().sp().setBool("audioReadPlayEnable", true);
    button.setSide("other", kVoice, true);
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(server.requestCount(), 0);
}

// Installs a real handler in globals::audioHandler for each test. TearDown clears the global
// before destroying the handler, so the global never points at a deleted handler.
class PlayBarTest : public PlayAudioTest
{
protected:
    void SetUp() override
    {
        PlayAudioTest::SetUp();
        handler = std::make_unique<LxAudioHandler>();
        globals::audioHandler = handler.get();
    }
    void TearDown() override
    {
        globals::audioHandler = nullptr;
        handler.reset();
        PlayAudioTest::TearDown();
    }
    std::unique_ptr<LxAudioHandler> handler;
};

TEST_F(PlayBarTest, ReadsThroughTheHandlerAtTheChosenSpeedAndLetsGoOfItWhenGone)
{
    // A 1.5-second clip, so the time label's total reads 00:00:01.
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3(1.5)));
    // The stored speed is applied to the player as soon as the bar is built.
    AppCore::instance().sp().setDouble("ttsSpeed", 2.0);
    int finished = 0;
    auto bar = std::make_unique<LxPlayAudioSectionWidget>(
        "bar text", kVoice, true, QVariantList(), std::nullopt, LxPlayAudioSectionWidget::NoteReader(),
        [&] { ++finished; });
    EXPECT_DOUBLE_EQ(handler->player()->playbackRate(), 2.0);
    EXPECT_EQ(bar->titleText(), "Audio");
    EXPECT_EQ(bar->slider()->maximum(), 5); // no clip yet
    EXPECT_EQ(bar->timeLabel()->text(), "00:00:00/00:00:00");

    bar->playPause();
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->isPlaying(); }, 30000));
    EXPECT_EQ(bar->titleText(), "Playing");
    EXPECT_EQ(handler->playedPaths(), QStringList { cacheFile("bar text") });
    EXPECT_DOUBLE_EQ(handler->player()->playbackRate(), 2.0);

    // The speed chooser: its pop-over rows set the rate at once and store it.
    bar->speedChooser()->openPopover();
    ASSERT_NE(bar->speedChooser()->popover(), nullptr);
    auto* half = bar->speedChooser()->popover()->findChild<QPushButton*>("speed_0.5");
    ASSERT_NE(half, nullptr);
    EXPECT_NE(bar->speedChooser()->popover()->findChild<QPushButton*>("speed_1.0"), nullptr);
    half->click();
    EXPECT_DOUBLE_EQ(handler->player()->playbackRate(), 0.5);
    // The chosen speed is written to the settings, replacing the 2.0 set above.
    EXPECT_EQ(AppCore::instance().sp().getDouble("ttsSpeed"), 0.5);
    EXPECT_EQ(bar->speedChooser()->text(), "0.5x");
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 60000));
    EXPECT_EQ(bar->titleText(), "Audio");
    EXPECT_GT(bar->slider()->maximum(), 0);
    // The total shows whole seconds, so the 1.5-second clip reads as 00:00:01.
    EXPECT_TRUE(bar->timeLabel()->text().endsWith("/00:00:01")) << bar->timeLabel()->text().toStdString();

    // The toggles are stored.
    bar->toggleAutoRead();
    bar->toggleRepeat();
    // Each toggle writes its setting at once.
    EXPECT_EQ(AppCore::instance().sp().getBool("audioReadPlayEnable"), true);
    EXPECT_EQ(AppCore::instance().sp().getBool("audioReadCyclePlayEnable"), true);
    EXPECT_TRUE(StudyPreferences(AppCore::instance().sp()).readAloudRepeat());

    // A newer bar takes the handler's callbacks; the older one going does not take them away.
    int newerFinished = 0;
    auto newer = std::make_unique<LxPlayAudioSectionWidget>(
        "", kVoice, true, QVariantList(), std::nullopt, LxPlayAudioSectionWidget::NoteReader(),
        [&] { ++newerFinished; });
    // Destroying the older bar must leave the newer bar's callbacks on the handler.
    bar.reset();
    ASSERT_TRUE(handler->onComplete);
    // With repeat off, skipToNext ends in the newer bar's completion callback once, while the
    // older bar's count stays at 1.
    StudyPreferences(AppCore::instance().sp()).setReadAloudRepeat(false);
    handler->skipToNext();
    EXPECT_EQ(newerFinished, 1);
    EXPECT_EQ(finished, 1);
    // The last bar gone: the handler's callbacks go with it; the system's "next" does nothing.
    newer.reset();
    EXPECT_FALSE(handler->onComplete);
    EXPECT_FALSE(handler->onDuration);
    EXPECT_FALSE(handler->onPosition);
    // With no callbacks left, skipping must neither crash nor call into a destroyed bar.
    handler->skipToNext();
}

TEST_F(PlayBarTest, InTheBackgroundItReadsOnThroughTheCardListAndStopsAtItsEnd)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // Opens the collection database so notes can be read by id.
    AppCore::instance().init();
    ASSERT_TRUE(AppCore::instance().hasDb());
    // Inserts note 501, whose two fields are a bold word and "two" joined by the 0x1f separator,
    // with the plain word as its sort field.
    AppCore::instance().db().rawUpdate(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " VALUES (501, 'g501', 1, 0, 0, '', '<b>Deux</b>\x1f" "two', 'Deux', 0, 0, '')");
    // Two cards: the first refers to note 500 and the second to the inserted note 501.
    const QVariantList cards { QVariantMap { { "id", 1 }, { "nid", 500 } }, QVariantMap { { "id", 2 }, { "nid", 501 } } };
    AppCore::instance().sp().setBool("audioReadPlayEnable", true);
    int finished = 0;
    // The program goes to the background as the first card's clip starts.
    LxPlayAudioSectionWidget bar(
        "", kVoice, true, cards, 0,
        [](qint64 noteId) { return CardActions(AppCore::instance().db()).readExistingNote(noteId); },
        [&] { ++finished; });
    // The background flag is set as the first clip starts, so the bar carries on through the card
    // list by itself.
    QObject::connect(&bar, &LxPlayAudioSectionWidget::clipStarted, [] { globals::appInBackground = true; });
    // Auto reading is on, so handing over the first side starts reading it.
    bar.setSide("Un", kVoice, true);

    // The first clip ends: the next card's note is read, its sort field shown by the system.
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar.cardIndex() == 1; }, 30000));
    EXPECT_EQ(handler->mediaTitle, "Deux");
    EXPECT_EQ(handler->listIndex, 1);
    // The read text is the note's fields with the markup removed, still joined by the separator.
    EXPECT_EQ(bar.currentText(), "Deux\x1ftwo");
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler->playedPaths().size() == 2; }, 30000));
    EXPECT_EQ(handler->playedPaths()[1], cacheFile("Deux\x1ftwo"));

    // The last card's clip ends: nothing more, and the host is not told.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return handler->player()->mediaStatus() == ClipPlayer::EndOfMedia; }, 30000));
    // Lets any queued end handling run before the checks.
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(bar.cardIndex(), 1);
    // At the end of the list the host's completion callback is not called, and the title still
    // says Playing.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(bar.titleText(), "Playing");
    // A side handed over in the background is not taken over.
    bar.setSide("shown meanwhile", kVoice, true);
    EXPECT_EQ(bar.currentText(), "Deux\x1ftwo");
}

} // namespace play_audio_test
