#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// Text to speech through the two cloud engines, and the speech cache they fill: one MP3 file
// per text and voice in "content_play_cache" of the user folder, named by the MD5 hex of the
// text, "_", the voice id and ".mp3". Engine code 2 is Azure Speech (the voice must be in the
// loaded voice list); any other code is the Volcano Engine service.
//
// Every request is tied to a context: when it is destroyed first, no callback runs. Every
// request has a time-out, which fails it like any other network error.
class SpeechSynthesizer
{
public:
    static constexpr int kAzureEngine = 2;
    static constexpr int kVolcanoEngine = 1;
    // Longest text in UTF-8 bytes that is sent for reading aloud, and for one piece of the
    // Volcano engine asked for its bytes only.
    static constexpr int kPlayLimitBytes = 1024;
    static constexpr int kVolcanoBytesLimitBytes = 2024;

    static inline const QString kTooLongToast = QStringLiteral("内容过长，暂不支持");
    static inline const QString kTooLongError = QStringLiteral("500字以上内容暂不支持朗读");
    // What a screen tells the user of a refusal (kTooLongToast, translated), or nothing for
    // other errors, which the caller reports its own way.
    static QString refusalNotice(const QString& error);
    static inline const QString kFetchError = QStringLiteral("音频获取失败");
    static inline const QString kPlayError = QStringLiteral("音频播放失败");
    static inline const QString kAzureOutputFormat = QStringLiteral("audio-16khz-32kbitrate-mono-mp3");
    static constexpr double kAzureRate = 1.5;

    struct Timeouts
    {
        int connectMs = 15000;
        int receiveMs = 30000;
    };
    // Tests shorten these.
    static Timeouts& timeouts();

    // The outcome of preparing a text for playback: a cache file to play, nothing to play (an
    // Azure voice that is not in the voice list), or an error text.
    struct Prepared
    {
        QString filePath;
        QString error;
        bool silent() const { return filePath.isEmpty() && error.isEmpty(); }
    };
    using PreparedCallback = std::function<void(const Prepared&)>;

    // The bytes of a text, empty with no error for an unknown Azure voice.
    struct Bytes
    {
        QByteArray audio;
        QString error;
    };
    using BytesCallback = std::function<void(const Bytes&)>;

    // 1 for the Volcano voices (ids containing "streaming"), 2 for Azure voice names.
    static int engineForVoice(const QString& voiceId);
    // A voice id is part of a file name: one that could leave the cache folder is refused.
    static bool isUsableVoiceId(const QString& voiceId);
    static QString cacheFolder();
    // The cache file of a text and voice; creates the folder when missing. Empty for a voice
    // id that is not usable in a file name.
    static QString cacheFilePath(const QString& text, const QString& voiceId);
    // The record of the voice in the Azure voice list (the last one with that short name).
    static std::optional<QVariantMap> findAzureVoice(const QVariantList& azureVoices, const QString& voiceId);
    // The JSON body of the Volcano Engine request.
    static QByteArray volcanoRequestBody(const QString& text, const QString& voiceId);
    // Writes the file in one step: readers never see a partial file.
    static bool writeCacheFile(const QString& path, const QByteArray& bytes);

    // Makes sure the cache holds the speech of the text (synthesizing and caching it only when
    // it is missing) and hands back the file. Texts over kPlayLimitBytes are refused when not
    // cached, with a toast. A file is cached only when its synthesis completed. An Azure voice
    // is looked up in `azureVoices`, the loaded voice list.
    static void prepare(const QObject* context, const QString& text, int engine, const QString& voiceId,
        const QVariantList& azureVoices, PreparedCallback done);
    // The speech of the text, from the cache when there, else synthesized; the cache is not
    // written. The Volcano engine takes up to kVolcanoBytesLimitBytes here.
    static void voiceBytes(const QObject* context, const QString& text, int engine, const QString& voiceId,
        const QVariantList& azureVoices, BytesCallback done);

private:
    static void synthesize(const QObject* context, int engine, const QVariantMap& azureVoice, const QString& text,
        const QString& voiceId, BytesCallback done);
    static void requestVolcano(const QObject* context, const QString& text, const QString& voiceId, BytesCallback done);
};
