#pragma once

#include <QString>
#include <QStringList>

// Texts are looked up by their Chinese wording in per-language translation files.
class Translations
{
public:
    // The ten languages, in the order the program lists them.
    static const QStringList& supportedLanguages();
    // Maps a system language code to the file that serves it: itself when supported, else "en".
    static QString resolveLanguage(const QString& languageCode);
    // Loads the file of the language (falling back to "en"); returns the language loaded.
    static QString load(const QString& languageCode);
    static QString currentLanguage();
    // Qt's own translations (qtbase_<lang>.qm of the installed Qt) for the language, so that Qt's
    // dialogs speak it too; installed into the application by load(). False when there is none.
    static QString qtTranslationFile(const QString& language);
    static bool installQtTranslations(const QString& language);
    static QString lookup(const QString& key);
};

// The translation of a key for the current language; a key without translation is logged
// and shown as itself.
QString changeLangeString(const QString& key);
