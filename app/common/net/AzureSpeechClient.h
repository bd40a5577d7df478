#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

// Client of the Azure Speech service: a short-lived access token fetched with the subscription
// key (header "Ocp-Apim-Subscription-Key"), then the voice list. The key and the token never
// reach the log. Callbacks are tied to a context like the server requests.
class AzureSpeechClient
{
public:
    using VoicesCallback = std::function<void(const QVariantList& voices)>;
    using ErrorCallback = std::function<void(const QString& error)>;
    using AudioCallback = std::function<void(const QByteArray& audio)>;

    // What one synthesis asks for: a voice record of the voice list, the output format (for
    // example "audio-16khz-32kbitrate-mono-mp3"), the speaking rate and the text.
    struct SynthesisParams
    {
        QVariantMap voice;
        QString outputFormat;
        double rate = 1.0;
        QString text;
    };

    // Sets the region and key used from now on (the tab shell does this once per run).
    static void init(const QString& region, const QString& subscriptionKey);
    static bool isInitialized();

    // The service's voice records (ShortName, LocalName, Gender, Locale, ...).
    static void getAvailableVoices(const QObject* context, VoicesCallback onVoices, ErrorCallback onError);

    // The audio bytes of the text spoken with the voice. A reply that is not audio, or has no
    // bytes, is an error. receiveTimeoutMs bounds every wait for the token and the audio.
    static void synthesize(const QObject* context, const SynthesisParams& params, AudioCallback onAudio,
        ErrorCallback onError, int connectTimeoutMs = 15000, int receiveTimeoutMs = 30000);
    // The SSML document sent for the parameters.
    static QByteArray ssmlFor(const SynthesisParams& params);

    // Forgets the cached token (tests, or after a key change).
    static void resetForTesting();
};
