/*
 * Tests TTSPlayer and the LxPlayAudioWidget play button against the NetTest fixture's HTTP server,
 * whose host is set as the synthesis service host before each test. Each test registers a canned
 * reply for POST /api/v1/tts, drives play or getVoiceBytes, waits on the completion callback or
 * signal, then checks the server's request count, the cache file and the player's state. The cache
 * file is found by text and voice, so a second play of the same pair must be served from disk with
 * no new request. Stops during synthesis, empty content, refused replies and long texts sent in
 * pieces are covered as well.
 */
#include "../net/NetTestFixture.h"
#include "AudioClip.h"
#include "common/CryptoUtil.h"
#include "component/ClipPlayer.h"
#include "component/LxPlayAudioWidget.h"
#include "component/TTSPlayer.h"
#include "service/files/FileService.h"
#include "service/speech/SpeechSynthesizer.h"
#include "service/study/StudyPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace tts_player_test {

using testsupport::FakeReply;

namespace {
// Builds the JSON reply the player decodes: code 3000 and the clip Base64-encoded under "data", so
// a cache file equal to toneMp3() shows the bytes came back unchanged.
FakeReply volcanoReply(const QByteArray& audio)
{
    return FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(audio.toBase64()) } });
}

// The path the player is expected to cache under: the content_play_cache folder, the MD5 of the
// text, an underscore, the voice and ".mp3".
QString cacheFile(const QString& text, const QString& voice)
{
    return FileService::getUserFilePath() + "/content_play_cache/" + CryptoUtil::generateMd5(text) + "_" + voice + ".mp3";
}

// Gives an empty array when the file cannot be opened, so a missing cache file never equals a
// non-empty clip.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TTSPlayerTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // An empty tone would let every comparison of a missing cache file with it pass, so the
        // fixture stops here.
        ASSERT_FALSE(toneMp3().isEmpty()) << "ffmpeg made no clip";
        // Set after NetTest::SetUp so the player's requests go to this test's server.
        AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
    }
};

TEST_F(TTSPlayerTest, ReadsFromTheServiceToTheEndThenFromTheCacheWithoutARequest)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // Read back below as the media player's playback rate.
    AppCore::instance().sp().setDouble("ttsSpeed", 2.0);
    TTSPlayer player;
    QList<double> progress;
    player.onProgress = [&](double value) { progress << value; };
    int completed = 0;
    QObject::connect(&player, &TTSPlayer::playbackCompleted, [&] { ++completed; });

    player.content = QStringLiteral("你好");
    std::optional<QString> done;
    // The callback gets the error text, which is an empty QString on success.
    player.play(1, "BV001_streaming", [&](const QString& error) { done = error; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return completed == 1; }, 30000));
    EXPECT_EQ(done, QString());
    EXPECT_EQ(server.requestCount(), 1);
    // The synthesized clip is written under the text and voice, and the log names that file.
    EXPECT_EQ(readFile(cacheFile("你好", "BV001_streaming")), toneMp3());
    EXPECT_DOUBLE_EQ(player.player()->playbackRate(), 2.0);
    EXPECT_TRUE(log->contains(cacheFile("你好", "BV001_streaming")));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    // Every progress value stays within 0..1 and the last one is exactly 1.0.
    for (double value : progress)
        EXPECT_TRUE(value >= 0.0 && value <= 1.0) << value;

    // The same text and voice again: the cached file, no request.
    player.play(1, "BV001_streaming");
    // The second completion with the request count still 1 shows the clip came from the cache.
    ASSERT_TRUE(testsupport::waitUntil([&] { return completed == 2; }, 30000));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(TTSPlayerTest, AStopWhileSynthesizingCachesTheClipButPlaysNothing)
{
    // The 300 ms delay keeps synthesis running while stop() is called.
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()).withDelay(300));
    TTSPlayer player;
    player.content = QStringLiteral("later");
    std::optional<QString> done;
    player.play(1, "BV001_streaming", [&](const QString& error) { done = error; });
    // Waiting for the request ensures the stop lands after synthesis has begun.
    ASSERT_TRUE(server.waitForRequests(1));
    player.stop();
    EXPECT_TRUE(player.isStopped());
    // The callback still reports success with an empty error, the clip is cached, and the player
    // is left with no source.
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 20000));
    EXPECT_EQ(*done, "");
    EXPECT_TRUE(QFileInfo::exists(cacheFile("later", "BV001_streaming")));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.player()->source().isEmpty());
}

TEST_F(TTSPlayerTest, EmptyContentAndFailuresPlayNothing)
{
    TTSPlayer player;
    std::optional<QString> done;
    player.play(1, "BV001_streaming", [&](const QString& error) { done = error; });
    // With no content the callback has already run, with no wait, and reported an empty error.
    EXPECT_EQ(done, QString());

    // A reply with code 3050 ends in the generic error text, leaves no file, hidden ones included,
    // in the cache folder, and raises no too-long notice.
    server.on("POST", "/api/v1/tts", FakeReply::json(R"({"code":3050})"));
    player.content = QStringLiteral("fails");
    done.reset();
    player.play(1, "BV001_streaming", [&](const QString& error) { done = error; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 20000));
    EXPECT_EQ(*done, "音频获取失败");
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(QDir(SpeechSynthesizer::cacheFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(toasts().contains(SpeechSynthesizer::refusalNotice(SpeechSynthesizer::kTooLongError)));

    // A text the service refuses as too long: the player tells the user.
    player.content = QString(1200, QChar('a'));
    done.reset();
    // A text of 1200 characters is refused as too long; the error is kTooLongError and its notice
    // is shown as a toast.
    player.play(1, "BV001_streaming", [&](const QString& error) { done = error; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.has_value(); }, 20000));
    EXPECT_EQ(*done, SpeechSynthesizer::kTooLongError);
    EXPECT_TRUE(toasts().contains(SpeechSynthesizer::refusalNotice(*done)));
}

TEST_F(TTSPlayerTest, VoiceBytesNeitherPlaysNorCaches)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    TTSPlayer player;
    std::optional<QByteArray> audio;
    // Only hands the bytes back: nothing is written to the cache and nothing plays.
    player.getVoiceBytes("bytes only", 1, "BV001_streaming", [&](const QByteArray& bytes, const QString&) { audio = bytes; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return audio.has_value(); }, 20000));
    EXPECT_EQ(*audio, toneMp3());
    EXPECT_FALSE(QFileInfo::exists(cacheFile("bytes only", "BV001_streaming")));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(TTSPlayerTest, ThePlayButtonSynthesizesLongSidesInPiecesCachesThemAsOneAndReportsTheEnd)
{
    server.on("POST", "/api/v1/tts", volcanoReply(toneMp3()));
    // 301 characters; the recorded requests show them sent as the 300 a's and then "b".
    const QString text = QString(300, QChar('a')) + QStringLiteral("b");
    int finished = 0;
    LxPlayAudioWidget button(text, "BV002_streaming", true, [&] { ++finished; }, [] {});
    button.playAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 1; }, 30000));

    const QList<testsupport::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].json().toMap()["request"].toMap()["text"].toString(), QString(300, QChar('a')));
    EXPECT_EQ(requests[1].json().toMap()["request"].toMap()["text"].toString(), "b");
    // Both clips are joined into one file named after the whole text, the only file in the cache
    // folder.
    EXPECT_EQ(readFile(cacheFile(text, "BV002_streaming")), toneMp3() + toneMp3());
    EXPECT_EQ(QDir(SpeechSynthesizer::cacheFolder()).entryList(QDir::Files).size(), 1);

    // Read again with repeat on: from the cache, played 1 + 1 times before the end is reported.
    StudyPreferences(AppCore::instance().sp()).setReadAloudRepeat(true);
    // With repeat on and a count of 1 the clip starts twice before finished is called, still with
    // no new request.
    StudyPreferences(AppCore::instance().sp()).setReadAloudRepeatCount(1);
    int clips = 0;
    QObject::connect(&button, &LxPlayAudioWidget::clipStarted, [&] { ++clips; });
    button.playAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished == 2; }, 30000));
    EXPECT_EQ(clips, 2);
    EXPECT_EQ(server.requestCount(), 2);
}

} // namespace tts_player_test
