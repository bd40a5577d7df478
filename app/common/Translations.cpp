#include "common/Translations.h"

#include <QRegularExpression>
#include <QTranslator>
#include <QtDebug>
#include <memory>

namespace {
const char* const kContext = "Brilo";

struct State
{
    std::unique_ptr<QTranslator> translator;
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
    return supportedLanguages().contains(language) ? language : QStringLiteral("en");
}

QString Translations::load(const QString& languageCode)
{
    const QString language = resolveLanguage(languageCode);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/brilo_%1.qm").arg(language))) {
        qWarning().noquote() << "translations: no file for" << language;
        if (language != "en")
            return load(QStringLiteral("en"));
    }
    state().translator = std::move(translator);
    state().language = language;
    return language;
}

QString Translations::currentLanguage() { return state().language; }

QString Translations::lookup(const QString& key)
{
    State& s = state();
    if (!s.translator)
        load(QStringLiteral("en"));
    const QByteArray utf8 = key.toUtf8();
    const QString text = s.translator->translate(kContext, utf8.constData());
    if (text.isEmpty()) {
        qInfo().noquote() << "translation missing:" << key << "language:" << s.language;
        return key;
    }
    return text;
}

QString changeLangeString(const QString& key) { return Translations::lookup(key); }
