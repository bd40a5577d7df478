/*
 * Tests speech synthesis through two engines chosen from the voice id: engine 1 for a Volcano id
 * such as BV001_streaming, engine 2 for an Azure Neural voice. prepare synthesises the text,
 * stores the mp3 in a cache file named from the MD5 of the text and the voice, and returns its
 * path. voiceBytes returns the audio itself and, as the length test shows, stores nothing. The
 * fixture points every host at the fake server and sets credentials and a two-entry Azure voice
 * list. The tests then cover request format, caching, length limits, failures, unsafe voice ids
 * and callers that have gone away.
 */
#include "NetTestFixture.h"
#include "common/CryptoUtil.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "service/files/FileService.h"
#include "service/speech/SpeechSynthesizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using testsupport::FakeReply;

namespace {
// The token and the key contain SECRET, so any leak into the log can be found by searching for
// that one word.
const QString kVolcanoToken = QStringLiteral("volc-token-SECRET-0123456789abcdef");
const QString kAzureKey = QStringLiteral("azure-key-SECRET");
// Nineteen bytes starting with an ID3 header. The explicit length keeps the embedded zero byte,
// which a C-string construction would stop at.
const QByteArray kAudio = QByteArray("ID3\x03\x00fake-mp3-bytes", 19);

// A successful Volcano reply: code 3000, with the audio Base64-encoded as a string in data.
FakeReply volcanoReply(const QByteArray& audio = kAudio)
{
    return FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(audio.toBase64()) } });
}
}

class SpeechSynthesizerTest : public NetTest
{
protected:
    // The loaded Azure voice list the synthesizer is given.
    QVariantList azureVoices;

    // The hosts point at the fake server so no request leaves the machine. The Azure client is
    // reset, then initialised only after the preferences are written, because init receives the
    // region and key as they stand at that moment.
    void SetUp() override
    {
        NetTest::SetUp();
        AzureSpeechClient::resetForTesting();
        Preferences& sp = AppCore::instance().sp();
        sp.setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
        sp.setString(ServiceConfig::kVolcanoTokenKey, kVolcanoToken);
        sp.setString(ServiceConfig::kVolcanoAppIdKey, "1234567890");
        sp.setString(ServiceConfig::kAzureTokenUrlKey, server.url("/sts/v1.0/issueToken"));
        sp.setString(ServiceConfig::kAzureTtsHostKey, server.baseUrl());
        sp.setString(ServiceConfig::kAzureKeyKey, kAzureKey);
        AzureSpeechClient::init(ServiceConfig::azureRegion(), ServiceConfig::azureKey());
        // The two records share a ShortName but have different locales. The Azure test shows that
        // the later one, en-GB, supplies xml:lang.
        azureVoices = QVariantList {
            QVariantMap {
                { "ShortName", "en-US-JennyNeural" }, { "Locale", "en-US" }, { "LocalName", "Old" } },
            QVariantMap {
                { "ShortName", "en-US-JennyNeural" }, { "Locale", "en-GB" }, { "LocalName", "Jenny" } },
        };
    }
    void TearDown() override
    {
        // Restores the default timeouts so a test that shortened them cannot affect later tests.
        SpeechSynthesizer::timeouts() = {};
        AzureSpeechClient::resetForTesting();
        NetTest::TearDown();
    }

    // Runs prepare with no context object and waits up to 20 seconds for the callback. If no
    // answer comes, the result carries the error "no answer", so the failing assertion shows why.
    SpeechSynthesizer::Prepared prepare(const QString& text, const QString& voice)
    {
        std::optional<SpeechSynthesizer::Prepared> out;
        SpeechSynthesizer::prepare(nullptr, text, SpeechSynthesizer::engineForVoice(voice), voice,
            azureVoices, [&](const SpeechSynthesizer::Prepared& p) { out = p; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.has_value(); }, 20000));
        return out.value_or(SpeechSynthesizer::Prepared { {}, "no answer" });
    }
    SpeechSynthesizer::Bytes bytes(const QString& text, const QString& voice)
    {
        std::optional<SpeechSynthesizer::Bytes> out;
        SpeechSynthesizer::voiceBytes(nullptr, text, SpeechSynthesizer::engineForVoice(voice), voice,
            azureVoices, [&](const SpeechSynthesizer::Bytes& b) { out = b; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return out.has_value(); }, 20000));
        return out.value_or(SpeechSynthesizer::Bytes { {}, "no answer" });
    }
    // Rebuilds the expected cache path: the user file folder, content_play_cache, the MD5 of the
    // text, an underscore, the voice and .mp3.
    static QString cacheFile(const QString& text, const QString& voice)
    {
        return FileService::getUserFilePath() + "/content_play_cache/" + CryptoUtil::generateMd5(text) + "_" + voice
            + ".mp3";
    }
    static QStringList cacheEntries()
    {
        // Hidden files are listed too, so a leftover temporary file would also be caught.
        return QDir(SpeechSynthesizer::cacheFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(SpeechSynthesizerTest, VolcanoRequestIsExactAndItsSpeechIsCachedUnderTheTextAndVoice)
{
    server.on("POST", "/api/v1/tts", volcanoReply());
    const QString text = QStringLiteral("你好 world");
    // The cache folder must not exist yet, so the log line about creating it can only come from
    // this prepare.
    ASSERT_FALSE(QFileInfo::exists(SpeechSynthesizer::cacheFolder()));

    const SpeechSynthesizer::Prepared prepared = prepare(text, "BV001_streaming");
    ASSERT_EQ(prepared.error, "");
    EXPECT_EQ(prepared.filePath, cacheFile(text, "BV001_streaming"));
    EXPECT_EQ(readFile(prepared.filePath), kAudio);
    EXPECT_TRUE(log->contains("创建缓存目录"));
    EXPECT_TRUE(log->contains("火山引擎 voiceType:BV001_streaming  content:你好 world"));

    ASSERT_EQ(server.requestCount(), 1);
    const testsupport::RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/v1/tts");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // The Volcano Authorization header joins Bearer and the token with a semicolon, not a space.
    EXPECT_EQ(request.header("Authorization"), "Bearer;" + kVolcanoToken.toUtf8());
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // The reqid embeds the MD5 of the text and the voice. The app token field is a fixed literal,
    // and the real token travels only in the header.
    const QJsonObject expected = QJsonDocument::fromJson(QStringLiteral(R"({
        "app": {"appid": "1234567890", "token": "access_token", "cluster": "volcano_tts"},
        "user": {"uid": "u-mbqx907184"},
        "audio": {"voice_type": "BV001_streaming", "encoding": "mp3", "compression_rate": 1, "rate": 24000,
                  "speed_ratio": 1.0, "volume_ratio": 1.0, "pitch_ratio": 1.0},
        "request": {"reqid": "id-%1-BV001_streaming", "text": "你好 world", "text_type": "plain",
                    "operation": "query", "pure_english_opt": "1"}})")
                                                             .arg(CryptoUtil::generateMd5(text))
                                                             .toUtf8())
                                     .object();
    EXPECT_EQ(body, expected) << request.body.toStdString();
    // pure_english_opt must be the string "1", not a number.
    EXPECT_TRUE(body["request"].toObject()["pure_english_opt"].isString());

    // Read again: from the cache, no request. Another voice is another file and a request.
    EXPECT_EQ(prepare(text, "BV001_streaming").filePath, prepared.filePath);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(prepare(text, "BV503_streaming").filePath, cacheFile(text, "BV503_streaming"));
    EXPECT_EQ(server.requestCount(), 2);
    // Neither the Volcano token, the Azure key nor the Azure access token may appear anywhere in
    // the log.
    EXPECT_FALSE(log->contains("SECRET"));
}

TEST_F(SpeechSynthesizerTest, DefaultVolcanoAccountAndHost)
{
    Preferences& sp = AppCore::instance().sp();
    for (const QString& key : { ServiceConfig::kVolcanoTtsHostKey, ServiceConfig::kVolcanoTokenKey,
             ServiceConfig::kVolcanoAppIdKey, ServiceConfig::kFileHostKey })
        sp.remove(key);
    EXPECT_EQ(ServiceConfig::volcanoTtsHost(), "https://openspeech.bytedance.com");
    EXPECT_EQ(ServiceConfig::volcanoToken(), "Hq7cM2pVx9LrT4nBs8KdW3fYj6GzQe5u");
    EXPECT_EQ(ServiceConfig::volcanoAppId(), "7386459031");
    EXPECT_EQ(ServiceConfig::fileHost(), "https://file.brilo.app");
    // A host that would carry the token in clear text to another machine is not used.
    sp.setString(ServiceConfig::kVolcanoTtsHostKey, "http://tts.example.com/");
    EXPECT_EQ(ServiceConfig::volcanoTtsHost(), "https://openspeech.bytedance.com");
    // volcanoRequestBody falls back to the default app id once the preference is removed.
    const QJsonObject app = QJsonDocument::fromJson(SpeechSynthesizer::volcanoRequestBody("a", "v")).object()["app"].toObject();
    EXPECT_EQ(app["appid"].toString(), "7386459031");
}

TEST_F(SpeechSynthesizerTest, AzureSynthesisSendsTheVoiceFormatRateAndEscapedText)
{
    // Azure needs two requests: a token from the issueToken endpoint, then the synthesis request
    // with that token as Bearer. That is why two requests are expected below.
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("azure-token-SECRET", "text/plain"));
    server.on("POST", "/cognitiveservices/v1", FakeReply::bytes(kAudio, "audio/mpeg"));
    // The ampersand and angle brackets must be escaped in the SSML body, while the log line keeps
    // the raw text.
    const QString text = QStringLiteral("Tom & <Jerry>");

    const SpeechSynthesizer::Prepared prepared = prepare(text, "en-US-JennyNeural");
    ASSERT_EQ(prepared.error, "");
    EXPECT_EQ(prepared.filePath, cacheFile(text, "en-US-JennyNeural"));
    EXPECT_EQ(readFile(prepared.filePath), kAudio);
    EXPECT_TRUE(log->contains("微软引擎 voiceType:en-US-JennyNeural  content:Tom & <Jerry>"));

    ASSERT_EQ(server.requestCount(), 2);
    const testsupport::RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.header("Authorization"), "Bearer azure-token-SECRET");
    EXPECT_EQ(request.header("X-Microsoft-OutputFormat"), "audio-16khz-32kbitrate-mono-mp3");
    EXPECT_EQ(request.header("Content-Type"), "application/ssml+xml");
    // The last record of that name in the voice list is the one used.
    EXPECT_EQ(request.body,
        "<speak version=\"1.0\" xmlns=\"http://www.w3.org/2001/10/synthesis\" xml:lang=\"en-GB\">"
        "<voice name=\"en-US-JennyNeural\"><prosody rate=\"1.5\">Tom &amp; &lt;Jerry&gt;</prosody></voice></speak>");

    // The bytes alone: from the cache, nothing sent.
    const SpeechSynthesizer::Bytes cached = bytes(text, "en-US-JennyNeural");
    // voiceBytes reads the file that prepare wrote, so the request count stays at 2.
    EXPECT_EQ(cached.audio, kAudio);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(log->contains("SECRET"));
}

TEST_F(SpeechSynthesizerTest, AnAzureVoiceMissingFromTheListPlaysNothingEvenWhenCached)
{
    // A cache file for this voice already exists, but the voice is not in the list.
    const QString text = QStringLiteral("hello");
    QDir().mkpath(SpeechSynthesizer::cacheFolder());
    ASSERT_TRUE(SpeechSynthesizer::writeCacheFile(cacheFile(text, "xx-XX-GoneNeural"), kAudio));

    const SpeechSynthesizer::Prepared prepared = prepare(text, "xx-XX-GoneNeural");
    // The cached file is not used. prepare reports silence, voiceBytes returns empty audio with an
    // empty error, and neither call sends a request.
    EXPECT_TRUE(prepared.silent());
    const SpeechSynthesizer::Bytes fetched = bytes("not cached", "xx-XX-GoneNeural");
    EXPECT_TRUE(fetched.audio.isEmpty());
    EXPECT_EQ(fetched.error, "");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(SpeechSynthesizerTest, LengthLimitsCountUtf8BytesAndOnlyApplyWhenNotCached)
{
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("azure-token", "text/plain"));
    server.on("POST", "/cognitiveservices/v1", FakeReply::bytes(kAudio, "audio/mpeg"));
    server.on("POST", "/api/v1/tts", volcanoReply());
    // Builds text of an exact UTF-8 size from three-byte characters plus ASCII padding. The salt
    // changes the character so each row gets its own cache file. For example, 1024 bytes gives 340
    // characters (1020 bytes) followed by four a's.
    const auto textOf = [](int bytes, int salt) {
        // Three-byte characters, then ASCII up to the length.
        QString text = QString(bytes / 3 - 1, QChar(0x4E00 + salt));
        while (text.toUtf8().size() < bytes)
            text += QLatin1Char('a');
        return text;
    };
    // The limits are in UTF-8 bytes. prepare accepts at most 1024 bytes for either engine.
    // voiceBytes accepts up to 2024 bytes for Volcano and 1024 for Azure.
    const struct
    {
        const char* name;
        bool play; // prepare(); otherwise voiceBytes()
        const char* voice;
        int bytes;
        bool accepted;
    } cases[] = {
        { "play volcano at the limit", true, "BV001_streaming", 1024, true },
        { "play volcano over it", true, "BV001_streaming", 1025, false },
        { "play azure at the limit", true, "en-US-JennyNeural", 1024, true },
        { "play azure over it", true, "en-US-JennyNeural", 1025, false },
        { "bytes volcano up to 2024", false, "BV001_streaming", 2024, true },
        { "bytes volcano over 2024", false, "BV001_streaming", 2025, false },
        { "bytes azure at 1024", false, "en-US-JennyNeural", 1024, true },
        { "bytes azure over 1024", false, "en-US-JennyNeural", 1025, false },
    };
    int salt = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString text = textOf(row.bytes, ++salt);
        ASSERT_EQ(text.toUtf8().size(), row.bytes);
        server.clearRequests();
        log->clear();
        const QString error = row.play ? prepare(text, row.voice).error : bytes(text, row.voice).error;
        if (row.accepted) {
            EXPECT_EQ(error, "");
            EXPECT_GT(server.requestCount(), 0);
        } else {
            // A refused text gets the fixed refusal string, sends nothing, shows no toast, writes
            // no cache file and is not logged. refusalNotice maps that string to the message the
            // user sees.
            EXPECT_EQ(error, "500字以上内容暂不支持朗读");
            // The service only reports; the screen that asked tells the user.
            EXPECT_EQ(toasts(), QStringList());
            EXPECT_EQ(SpeechSynthesizer::refusalNotice(error), changeLangeString("内容过长，暂不支持"));
            EXPECT_EQ(server.requestCount(), 0);
            EXPECT_FALSE(QFileInfo::exists(cacheFile(text, row.voice)));
            EXPECT_FALSE(log->contains("500字以上内容暂不支持朗读")) << "the refusal is not logged";
        }
        // Only an accepted prepare leaves a cache file. An accepted voiceBytes fetches the audio
        // without storing it.
        EXPECT_EQ(QFileInfo::exists(cacheFile(text, row.voice)), row.play && row.accepted)
            << "only play() writes the cache";
    }

    // A long text already in the cache plays whatever its length.
    const QString longText = textOf(3000, 99);
    ASSERT_TRUE(SpeechSynthesizer::writeCacheFile(cacheFile(longText, "BV001_streaming"), kAudio));
    server.clearRequests();
    EXPECT_EQ(prepare(longText, "BV001_streaming").error, "");
    EXPECT_EQ(bytes(longText, "BV001_streaming").audio, kAudio);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(SpeechSynthesizerTest, AFailedSynthesisIsLoggedLeavesNoFileAndSaysTheAudioCouldNotBeFetched)
{
    // Limits long enough that a prompt answer arrives in time on a loaded machine; a silent
    // server (its reply waits until the server stops) is given a short silence limit, so that
    // its case is a real time-out of a sent request without waiting seconds for it.
    constexpr int kPrompt = 4000;
    constexpr int kSilence = 400;
    // The Volcano cases cover an HTTP error, replies without a Base64 string in data, a non-JSON
    // reply, a broken connection and silence. The Azure cases cover a 429 and silence. Every case
    // must end with the audio-fetch failure text for both calls.
    const struct
    {
        const char* name;
        const char* path;
        FakeReply reply;
        int receiveMs;
    } cases[] = {
        { "server error", "/api/v1/tts", FakeReply::json(R"({"code":3001,"message":"bad"})", 500), kPrompt },
        { "no data member", "/api/v1/tts", FakeReply::json(R"({"code":3000})"), kPrompt },
        { "data is no string", "/api/v1/tts", FakeReply::json(R"({"data":12})"), kPrompt },
        { "data is no Base64", "/api/v1/tts", FakeReply::json(R"({"data":"*** not base64 ***"})"), kPrompt },
        { "reply is no JSON", "/api/v1/tts", FakeReply::bytes("<html>", "text/html"), kPrompt },
        { "broken connection", "/api/v1/tts", FakeReply::broken(), kPrompt },
        { "silent server", "/api/v1/tts", volcanoReply().withDelay(600000), kSilence },
        { "azure synthesis error", "/cognitiveservices/v1", FakeReply::bytes("quota", "text/plain", 429), kPrompt },
        { "azure silent", "/cognitiveservices/v1", FakeReply::bytes(kAudio, "audio/mpeg").withDelay(600000),
            kSilence },
    };
    server.on("POST", "/sts/v1.0/issueToken", FakeReply::bytes("azure-token", "text/plain"));
    int n = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Set for each row: the first value stays 2000 ms and the second takes the row's receive
        // limit. TearDown restores the defaults.
        SpeechSynthesizer::timeouts() = { 2000, row.receiveMs };
        server.on("POST", row.path, row.reply);
        // The path decides the engine: a cognitive services path means an Azure voice, any other
        // path a Volcano one.
        const QString voice = QString(row.path).contains("cognitive") ? "en-US-JennyNeural" : "BV001_streaming";
        const QString text = QStringLiteral("text %1").arg(++n);
        log->clear();
        // Counting requests before the calls lets the wait below confirm that both calls reached
        // the server, so neither failure was a refusal before sending.
        const qsizetype asked = server.requestsTo(row.path).size();
        const SpeechSynthesizer::Prepared prepared = prepare(text, voice);
        EXPECT_EQ(prepared.error, "音频获取失败");
        EXPECT_TRUE(log->contains("speech synthesis failed"));
        const SpeechSynthesizer::Bytes fetched = bytes(text, voice);
        EXPECT_EQ(fetched.error, "音频获取失败");
        EXPECT_TRUE(fetched.audio.isEmpty());
        // Both failures came from the service itself: each request reached it.
        EXPECT_TRUE(testsupport::waitUntil([&] { return server.requestsTo(row.path).size() == asked + 2; }, 5000))
            << server.requestsTo(row.path).size() - asked;
    }
    // Nothing was cached, not even a partial or temporary file.
    EXPECT_EQ(cacheEntries(), QStringList());
}

TEST_F(SpeechSynthesizerTest, AVoiceIdThatCouldLeaveTheCacheFolderIsRefused)
{
    server.on("POST", "/api/v1/tts", volcanoReply());
    // Ids containing a slash, a backslash or a dot-dot sequence, and the empty id, are refused
    // before any request is sent and have no cache path.
    for (const QString& voice : { QStringLiteral("../../evil_streaming"), QStringLiteral("a/b_streaming"),
             QStringLiteral("x..y_streaming"), QStringLiteral("a\\b_streaming"), QString() }) {
        SCOPED_TRACE(voice.toStdString());
        EXPECT_FALSE(SpeechSynthesizer::isUsableVoiceId(voice));
        EXPECT_EQ(SpeechSynthesizer::cacheFilePath("t", voice), "");
        EXPECT_EQ(prepare("t", voice).error, "音频获取失败");
        EXPECT_EQ(bytes("t", voice).error, "音频获取失败");
    }
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(SpeechSynthesizer::isUsableVoiceId("BV001_streaming"));
    EXPECT_TRUE(SpeechSynthesizer::isUsableVoiceId("zh-CN-XiaoxiaoNeural"));
    // A refused id must leave no file in the user folder.
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files), QStringList());
}

TEST_F(SpeechSynthesizerTest, NoAnswerOnceTheCallerIsGone)
{
    // The 300 ms delay lets the context be destroyed after the request is sent but before the
    // reply arrives.
    server.on("POST", "/api/v1/tts", volcanoReply().withDelay(300));
    bool called = false;
    {
        QObject context;
        // Engine 1 is passed directly, the value engineForVoice gives for this voice.
        SpeechSynthesizer::prepare(
            &context, "gone", 1, "BV001_streaming", azureVoices, [&](const auto&) { called = true; });
        ASSERT_TRUE(server.waitForRequests(1));
    }
    // Waiting until the reply is written and queued events have run gives a late callback every
    // chance to fire before called is checked.
    ASSERT_TRUE(server.waitForRepliesWritten(1));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_FALSE(called);
    // The reply arrived after the caller was gone, and no cache file was written from it.
    EXPECT_EQ(cacheEntries(), QStringList());
}

TEST_F(SpeechSynthesizerTest, EngineFollowsTheVoiceName)
{
    EXPECT_EQ(SpeechSynthesizer::engineForVoice("BV001_streaming"), 1);
    EXPECT_EQ(SpeechSynthesizer::engineForVoice("zh-CN-XiaoxiaoNeural"), 2);
}
