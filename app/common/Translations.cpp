/*
 * Keeps one translator for the program's texts and one for Qt's own texts in a process-wide State,
 * and looks texts up by their Chinese wording. load reduces a language code to a supported
 * language, falls back to English when its file is missing, then installs Qt's translations for
 * it. lookup and changeLangeString load English on first use when nothing was loaded yet. A text
 * without translation is logged and the key returned unchanged.
 */
#include "common/Translations.h"
#include "common/LogValues.h"
#include "common/TextMeaning.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QtDebug>
#include <memory>

namespace {
const char* const kContext = "Brilo";

// Only qtTranslator is installed into the application; translator is never installed and is
// queried directly by lookup and changeLangeString.
struct State
{
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
    QString language;
};

State& state()
{
    static State s;
    return s;
}
}

const QStringList& Translations::supportedLanguages()
{
    static const QStringList languages { "en", "zh", "ja", "ar", "de", "es", "fr", "ko", "ru", "th" };
    return languages;
}

QString Translations::resolveLanguage(const QString& languageCode)
{
    // Only the language counts: "zh_Hant_TW" and "zh-CN" are served by "zh".
    const QString language = languageCode.section(QRegularExpression("[-_]"), 0, 0).toLower();
    // For example "pt-BR" reduces to "pt", which is not listed, so "en" is returned.
    return supportedLanguages().contains(language) ? language : QStringLiteral("en");
}

QString Translations::load(const QString& languageCode)
{
    const QString language = resolveLanguage(languageCode);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/brilo_%1.qm").arg(language))) {
        applog::w("translations: no file for", language);
        // The English retry happens at most once: when the English file is missing too, the empty
        // translator is kept and "en" is still recorded as the language.
        if (language != "en")
            return load(QStringLiteral("en"));
    }
    state().translator = std::move(translator);
    state().language = language;
    installQtTranslations(language);
    return language;
}

QString Translations::qtTranslationFile(const QString& language)
{
    // Qt's own texts (file dialogs, colour dialog, standard buttons) come with the system's Qt;
    // Chinese is served by the mainland file.
    const QString name = language == QLatin1String("zh") ? QStringLiteral("zh_CN") : language;
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm").arg(name);
}

bool Translations::installQtTranslations(const QString& language)
{
    State& s = state();
    // Without an application object there is nothing to install into; load still keeps its own
    // translator.
    if (!QCoreApplication::instance())
        return false;
    // The previous Qt translator is removed before loading the next, so switching language never
    // leaves two installed, and a failed load leaves none.
    if (s.qtTranslator) {
        QCoreApplication::removeTranslator(s.qtTranslator.get());
        s.qtTranslator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qtTranslationFile(language))) {
        // A missing Qt file is logged only for languages other than English.
        if (language != QLatin1String("en"))
            applog::i("translations: no Qt translations for", language);
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    s.qtTranslator = std::move(translator);
    return true;
}

QString Translations::currentLanguage() { return state().language; }

QString Translations::lookup(const QString& key)
{
    State& s = state();
    if (!s.translator)
        load(QStringLiteral("en"));
    const QByteArray utf8 = key.toUtf8();
    const QString text = s.translator->translate(kContext, utf8.constData());
    // An empty translation means the file has no entry for the key.
    if (text.isEmpty()) {
        applog::i("translation missing:", key, "language:", s.language);
        return key;
    }
    return text;
}

QString changeLangeString(const QString& key) { return Translations::lookup(key); }

QString changeLangeString(const QString& key, const char* meaning)
{
    State& s = state();
    if (!s.translator)
        Translations::load(QStringLiteral("en"));
    const QByteArray utf8 = key.toUtf8();
    // Without an entry for the meaning the translator falls back to the text's plain entry.
    const QString text = s.translator->translate(kContext, utf8.constData(), meaning);
    if (text.isEmpty()) {
        applog::i("translation missing:", key, "meaning:", meaning, "language:", s.language);
        return key;
    }
    return text;
}
