#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

// Client of the Azure Speech service: a short-lived access token fetched with the subscription
// key (header "Ocp-Apim-Subscription-Key"), then the voice list. The key and the token never
// reach the log. Callbacks are tied to a context like the server requests.
class AzureSpeechClient
{
public:
    using VoicesCallback = std::function<void(const QVariantList& voices)>;
    using ErrorCallback = std::function<void(const QString& error)>;

    // Sets the region and key used from now on (the tab shell does this once per run).
    static void init(const QString& region, const QString& subscriptionKey);
    static bool isInitialized();

    // The service's voice records (ShortName, LocalName, Gender, Locale, ...).
    static void getAvailableVoices(const QObject* context, VoicesCallback onVoices, ErrorCallback onError);

    // Forgets the cached token (tests, or after a key change).
    static void resetForTesting();
};
