/*
 * Turns a text and a voice into MP3 speech, and keeps that speech in a cache folder in the user
 * folder. prepare and voiceBytes both start by deriving the cache path, which refuses unsafe voice
 * ids. They then choose between a cached file and a fresh synthesis: prepare writes a new result
 * into the cache, while voiceBytes only reads the cache. synthesize sends the work to the Azure
 * client or to requestVolcano by engine code, logs any engine failure, and reduces it to
 * kFetchError. Early answers are handed to DioManager::postCallback with the context instead of
 * being called in place, and network waits use the shared timeouts().
 */
#include "service/speech/SpeechSynthesizer.h"

#include "common/CryptoUtil.h"
#include "common/Log.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "common/net/AzureSpeechClient.h"
#include "common/net/DioManager.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {

// Refusals and cache hits reach the caller through DioManager with the same context as network
// results, rather than inside the call that asked for them.
void later(const QObject* context, std::function<void()> callback)
{
    DioManager::getInstance()->postCallback(context, std::move(callback));
}

}

QString SpeechSynthesizer::refusalNotice(const QString& error)
{
    return error == kTooLongError ? changeLangeString(kTooLongToast) : QString();
}

SpeechSynthesizer::Timeouts& SpeechSynthesizer::timeouts()
{
    // A function-local static: one mutable set of time-outs, created on first use and read by the
    // Azure call and the Volcano request alike.
    static Timeouts value;
    return value;
}

int SpeechSynthesizer::engineForVoice(const QString& voiceId)
{
    return voiceId.contains(QLatin1String("streaming")) ? kVolcanoEngine : kAzureEngine;
}

bool SpeechSynthesizer::isUsableVoiceId(const QString& voiceId)
{
    // The id becomes part of a file name, so an empty id, either path separator and ".." are
    // refused; for example "../x" fails here.
    if (voiceId.isEmpty() || voiceId.contains(QLatin1Char('/')) || voiceId.contains(QLatin1Char('\\'))
        || voiceId.contains(QLatin1String("..")))
        return false;
    for (const QChar c : voiceId) {
        // Control characters below 0x20 and DEL are refused too; spaces and non-ASCII characters
        // pass.
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return false;
    }
    return true;
}

QString SpeechSynthesizer::cacheFolder() { return FileService::getUserFilePath() + QStringLiteral("/content_play_cache"); }

QString SpeechSynthesizer::cacheFilePath(const QString& text, const QString& voiceId)
{
    if (!isUsableVoiceId(voiceId))
        return {};
    const QString folder = cacheFolder();
    // Looking up a path creates the folder as a side effect; if it cannot be made, prepare finds
    // out later when its write fails.
    if (!QFileInfo::exists(folder)) {
        applog::i("创建缓存目录");
        QDir().mkpath(folder);
    }
    // Example: text "hi" with voice "BV001_streaming" gives <folder>/<MD5 hex of
    // "hi">_BV001_streaming.mp3, and the same text with another voice gets a separate file.
    return folder + QLatin1Char('/') + CryptoUtil::generateMd5(text) + QLatin1Char('_') + voiceId + QStringLiteral(".mp3");
}

std::optional<QVariantMap> SpeechSynthesizer::findAzureVoice(
    const QVariantList& azureVoices, const QString& voiceId)
{
    std::optional<QVariantMap> found;
    // The loop never stops early, so with duplicate ShortNames the last match wins; entries that
    // are not maps become empty maps.
    for (const QVariant& entry : azureVoices) {
        const QVariantMap voice = entry.toMap();
        if (voice.value(QStringLiteral("ShortName")).toString() == voiceId)
            found = voice;
    }
    return found;
}

QByteArray SpeechSynthesizer::volcanoRequestBody(const QString& text, const QString& voiceId)
{
    const QJsonObject app {
        { "appid", ServiceConfig::volcanoAppId() },
        { "token", "access_token" },
        { "cluster", "volcano_tts" },
    };
    const QJsonObject user { { "uid", "u-mbqx907184" } };
    const QJsonObject audio {
        { "voice_type", voiceId },
        { "encoding", "mp3" },
        { "compression_rate", 1 },
        { "rate", 24000 },
        { "speed_ratio", 1.0 },
        { "volume_ratio", 1.0 },
        { "pitch_ratio", 1.0 },
    };
    // The request id comes from the text's MD5 and the voice, so the same text and voice always
    // send the same reqid.
    const QJsonObject request {
        { "reqid", QStringLiteral("id-") + CryptoUtil::generateMd5(text) + QLatin1Char('-') + voiceId },
        { "text", text },
        { "text_type", "plain" },
        { "operation", "query" },
        { "pure_english_opt", "1" },
    };
    const QJsonObject body { { "app", app }, { "user", user }, { "audio", audio }, { "request", request } };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

bool SpeechSynthesizer::writeCacheFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the path only on commit, so a failed write
    // never leaves a partial MP3 that a later exists() check would take as cached.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels the save, which discards the temporary file.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void SpeechSynthesizer::prepare(const QObject* context, const QString& text, int engine,
    const QString& voiceId, const QVariantList& azureVoices, PreparedCallback done)
{
    const QString path = cacheFilePath(text, voiceId);
    if (path.isEmpty()) {
        applog::e(QStringLiteral("speech refused: the voice id is not usable in a file name"));
        later(context, [done] { done({ {}, kFetchError }); });
        return;
    }
    QVariantMap azureVoice;
    if (engine == kAzureEngine) {
        const std::optional<QVariantMap> voice = findAzureVoice(azureVoices, voiceId);
        // The Azure lookup comes before the cache check, so a voice missing from the list gives
        // the silent result even when its file exists.
        if (!voice) {
            later(context, [done] { done({}); });
            return;
        }
        azureVoice = *voice;
    }
    // A cache hit skips the length check, so a long text that is already cached still plays.
    if (QFileInfo::exists(path)) {
        later(context, [done, path] { done({ path, {} }); });
        return;
    }
    // The limit counts UTF-8 bytes: 342 Chinese characters take 1026 bytes and are refused, while
    // 1024 ASCII letters pass.
    if (text.toUtf8().size() > kPlayLimitBytes) {
        later(context, [done] { done({ {}, kTooLongError }); });
        return;
    }
    applog::i((engine == kAzureEngine ? "微软引擎 voiceType:" : "火山引擎 voiceType:") + voiceId + "  content:" + text);
    synthesize(context, engine, azureVoice, text, voiceId, [done, path](const Bytes& result) {
        if (!result.error.isEmpty()) {
            done({ {}, result.error });
            return;
        }
        // The file is written only after a synthesis with no error, so a failed synthesis never
        // leaves a cache file.
        if (!writeCacheFile(path, result.audio)) {
            applog::e(QStringLiteral("speech cache write failed: %1").arg(path));
            done({ {}, kFetchError });
            return;
        }
        // If a commit reports success but no file is at the path, this is reported as kPlayError
        // rather than kFetchError.
        if (!QFileInfo::exists(path)) {
            done({ {}, kPlayError });
            return;
        }
        done({ path, {} });
    });
}

void SpeechSynthesizer::voiceBytes(const QObject* context, const QString& text, int engine,
    const QString& voiceId, const QVariantList& azureVoices, BytesCallback done)
{
    const QString path = cacheFilePath(text, voiceId);
    if (path.isEmpty()) {
        applog::e(QStringLiteral("speech refused: the voice id is not usable in a file name"));
        later(context, [done] { done({ {}, kFetchError }); });
        return;
    }
    // Unlike prepare, the cache is read before the Azure lookup, so a cached clip comes back even
    // for a voice no longer in the list.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        // A file that exists but cannot be opened falls through to a fresh synthesis, not to an
        // error.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray audio = file.readAll();
            later(context, [done, audio] { done({ audio, {} }); });
            return;
        }
    }
    QVariantMap azureVoice;
    // Example: a 1500-byte text is synthesized by Volcano here, but it is refused for Azure, whose
    // limit stays at 1024.
    const int limit = engine == kAzureEngine ? kPlayLimitBytes : kVolcanoBytesLimitBytes;
    if (engine == kAzureEngine) {
        const std::optional<QVariantMap> voice = findAzureVoice(azureVoices, voiceId);
        if (!voice) {
            later(context, [done] { done({}); });
            return;
        }
        azureVoice = *voice;
    }
    if (text.toUtf8().size() > limit) {
        later(context, [done] { done({ {}, kTooLongError }); });
        return;
    }
    if (engine != kAzureEngine)
        applog::i("火山引擎 voiceType:" + voiceId + "  content:" + text);
    // The bytes go straight to the caller; nothing is written to the cache on this path.
    synthesize(context, engine, azureVoice, text, voiceId, std::move(done));
}

void SpeechSynthesizer::synthesize(const QObject* context, int engine, const QVariantMap& azureVoice,
    const QString& text, const QString& voiceId, BytesCallback done)
{
    // Engine-specific reasons go only to the log, and callers see kFetchError for every synthesis
    // failure.
    const auto fail = [done](const QString& reason) {
        applog::e(QStringLiteral("speech synthesis failed: %1").arg(reason));
        done({ {}, kFetchError });
    };
    // Any engine code other than kAzureEngine goes to Volcano, matching engineForVoice.
    if (engine != kAzureEngine) {
        requestVolcano(context, text, voiceId, [done, fail](const Bytes& result) {
            if (result.error.isEmpty())
                done(result);
            else
                fail(result.error);
        });
        return;
    }
    AzureSpeechClient::SynthesisParams params { azureVoice, kAzureOutputFormat, kAzureRate, text };
    AzureSpeechClient::synthesize(
        context, params, [done](const QByteArray& audio) { done({ audio, {} }); }, fail, timeouts().connectMs,
        timeouts().receiveMs);
}

void SpeechSynthesizer::requestVolcano(const QObject* context, const QString& text, const QString& voiceId,
    BytesCallback done)
{
    QNetworkRequest request(QUrl(ServiceConfig::volcanoTtsHost() + QStringLiteral("/api/v1/tts")));
    // A transfer stalls out after receiveMs without data. Redirects are not followed, so a 3xx
    // reply reaches the status check below and fails as "HTTP 3xx".
    request.setTransferTimeout(timeouts().receiveMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer;" + ServiceConfig::volcanoToken().toUtf8());
    DioManager* dio = DioManager::getInstance();
    QNetworkReply* reply = dio->networkAccessManager()->post(request, volcanoRequestBody(text, voiceId));
    // The reply carries the clip as base64 text inside JSON.
    const DioManager::Timeouts limits { timeouts().connectMs, timeouts().receiveMs, 64LL * 1024 * 1024 };
    dio->watchReply(reply, context, limits, [done](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status of 0 means no HTTP status arrived (for example a connection failure or a
        // time-out), so the Qt error text is reported instead; a 404 reply gives "HTTP 404".
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done({ {}, status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString() });
            return;
        }
        // A body that is not JSON gives a null document whose object is empty, so it falls into
        // the "no audio data" branch.
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const QJsonValue data = document.object().value(QStringLiteral("data"));
        if (!data.isString()) {
            done({ {}, QStringLiteral("the reply has no audio data") });
            return;
        }
        // With AbortOnBase64DecodingErrors, any invalid character fails the decode instead of
        // being skipped; characters outside Latin-1 become '?' and fail too. An empty decode is
        // also refused, so an empty clip is never passed on as success.
        const auto decoded = QByteArray::fromBase64Encoding(
            data.toString().toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty()) {
            done({ {}, QStringLiteral("the reply's audio data is not Base64") });
            return;
        }
        done({ decoded.decoded, {} });
    });
}
