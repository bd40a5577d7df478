#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

// The voices the reader offers: the nine built-in voices of the Volcano Engine service and
// entries made from the Azure voice records, with the language names they are listed under.
class VoiceCatalog
{
public:
    struct Voice
    {
        QString name; // shown in the list
        QString desc;
        QString value; // the voice id stored and passed to the speech player
        QString example; // the preview sentence
        bool operator==(const Voice&) const = default;
    };

    // The nine Volcano Engine voices, in list order.
    static const QList<Voice>& volcanoVoices();
    // The default voice of the interface language and its name.
    static QString defaultVoiceId(const QString& uiLanguage);
    static QString defaultVoiceName(const QString& uiLanguage);
    // The name shown for a voice id: the built-in voice's name, an Azure short name as it is;
    // the fallback for a "streaming" id that is no built-in voice.
    static QString voiceName(const QString& voiceId, const QString& fallback);

    // Locale code to language name, in Chinese (every locale of the preview sentences) and in
    // English (the same but for a few locales that have no English name here).
    static const QHash<QString, QString>& chineseLanguageNames();
    static const QHash<QString, QString>& englishLanguageNames();
    // The preview sentence of a locale: the row of its first two parts, or a fallback.
    static QString exampleFor(const QString& locale);
    // The entry of one Azure voice record (ShortName, LocalName, Gender, Locale).
    static Voice azureVoice(const QVariantMap& record, const QString& uiLanguage);
};
