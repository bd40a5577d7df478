/*
 * Builds the entries a voice picker lists. The Volcano voices are one fixed static list. Each
 * Azure record is turned into an entry by azureVoice, which names its language through one of two
 * locale-to-name tables, both built once from kLanguages, and picks a preview sentence through
 * exampleFor from languageExamples. isZh decides between Chinese and English names and defaults,
 * and it treats only the exact string "zh" as Chinese. voiceName maps a stored id back to a
 * display name, using the same "streaming" test that SpeechSynthesizer::engineForVoice uses to
 * choose the engine.
 */
#include "service/speech/VoiceCatalog.h"

#include "service/speech/LanguageExamples.h"

namespace {

// Shared by both American English Volcano voices.
const QString kEnglishPreview = QStringLiteral("You're the best, keep going!");

// One row of kLanguages: an ASCII locale code read as Latin-1, and names stored as UTF-8 literals.
struct LanguageRow
{
    // Matched exactly against an Azure record's Locale; no case folding or alias handling is done.
    const char* code;
    const char* chinese;
    const char* english; // nullptr: no English name
};

// A language with one locale has its plain name; one with several has the region or script
// in parentheses (full-width in Chinese).
const LanguageRow kLanguages[] = {
    { "af-ZA", "南非语", "Afrikaans" },
    { "am-ET", "阿姆哈拉语", "Amharic" },
    { "ar-AE", "阿拉伯语（阿联酋）", "Arabic (UAE)" },
    { "ar-BH", "阿拉伯语（巴林）", "Arabic (Bahrain)" },
    { "ar-DZ", "阿拉伯语（阿尔及利亚）", "Arabic (Algeria)" },
    { "ar-EG", "阿拉伯语（埃及）", "Arabic (Egypt)" },
    { "ar-IQ", "阿拉伯语（伊拉克）", "Arabic (Iraq)" },
    { "ar-JO", "阿拉伯语（约旦）", "Arabic (Jordan)" },
    { "ar-KW", "阿拉伯语（科威特）", "Arabic (Kuwait)" },
    { "ar-LB", "阿拉伯语（黎巴嫩）", "Arabic (Lebanon)" },
    { "ar-LY", "阿拉伯语（利比亚）", "Arabic (Libya)" },
    { "ar-MA", "阿拉伯语（摩洛哥）", "Arabic (Morocco)" },
    { "ar-OM", "阿拉伯语（阿曼）", "Arabic (Oman)" },
    { "ar-QA", "阿拉伯语（卡塔尔）", "Arabic (Qatar)" },
    { "ar-SA", "阿拉伯语（沙特阿拉伯）", "Arabic (Saudi Arabia)" },
    { "ar-SY", "阿拉伯语（叙利亚）", "Arabic (Syria)" },
    { "ar-TN", "阿拉伯语（突尼斯）", "Arabic (Tunisia)" },
    { "ar-YE", "阿拉伯语（也门）", "Arabic (Yemen)" },
    { "as-IN", "阿萨姆语", "Assamese" },
    { "az-AZ", "阿塞拜疆语", "Azerbaijani" },
    { "bg-BG", "保加利亚语", "Bulgarian" },
    { "bn-BD", "孟加拉语（孟加拉国）", "Bengali (Bangladesh)" },
    { "bn-IN", "孟加拉语（印度）", "Bengali (India)" },
    { "bs-BA", "波斯尼亚语", "Bosnian" },
    { "ca-ES", "加泰罗尼亚语", "Catalan" },
    { "cs-CZ", "捷克语", "Czech" },
    { "cy-GB", "威尔士语", "Welsh" },
    { "da-DK", "丹麦语", "Danish" },
    { "de-AT", "德语（奥地利）", "German (Austria)" },
    { "de-CH", "德语（瑞士）", "German (Switzerland)" },
    { "de-DE", "德语（德国）", "German (Germany)" },
    { "el-GR", "希腊语", "Greek" },
    { "en-AU", "英语（澳大利亚）", "English (Australia)" },
    { "en-CA", "英语（加拿大）", "English (Canada)" },
    { "en-GB", "英语（英国）", "English (UK)" },
    { "en-HK", "英语（香港）", "English (Hong Kong)" },
    { "en-IE", "英语（爱尔兰）", "English (Ireland)" },
    { "en-IN", "英语（印度）", "English (India)" },
    { "en-KE", "英语（肯尼亚）", "English (Kenya)" },
    { "en-NG", "英语（尼日利亚）", "English (Nigeria)" },
    { "en-NZ", "英语（新西兰）", "English (New Zealand)" },
    { "en-PH", "英语（菲律宾）", "English (Philippines)" },
    { "en-SG", "英语（新加坡）", "English (Singapore)" },
    { "en-TZ", "英语（坦桑尼亚）", "English (Tanzania)" },
    { "en-US", "英语（美国）", "English (US)" },
    { "en-ZA", "英语（南非）", "English (South Africa)" },
    { "es-AR", "西班牙语（阿根廷）", "Spanish (Argentina)" },
    { "es-BO", "西班牙语（玻利维亚）", "Spanish (Bolivia)" },
    { "es-CL", "西班牙语（智利）", "Spanish (Chile)" },
    { "es-CO", "西班牙语（哥伦比亚）", "Spanish (Colombia)" },
    { "es-CR", "西班牙语（哥斯达黎加）", "Spanish (Costa Rica)" },
    { "es-CU", "西班牙语（古巴）", "Spanish (Cuba)" },
    { "es-DO", "西班牙语（多米尼加共和国）", "Spanish (Dominican Republic)" },
    { "es-EC", "西班牙语（厄瓜多尔）", "Spanish (Ecuador)" },
    { "es-ES", "西班牙语（西班牙）", "Spanish (Spain)" },
    { "es-GQ", "西班牙语（赤道几内亚）", "Spanish (Equatorial Guinea)" },
    { "es-GT", "西班牙语（危地马拉）", "Spanish (Guatemala)" },
    { "es-HN", "西班牙语（洪都拉斯）", "Spanish (Honduras)" },
    { "es-MX", "西班牙语（墨西哥）", "Spanish (Mexico)" },
    { "es-NI", "西班牙语（尼加拉瓜）", "Spanish (Nicaragua)" },
    { "es-PA", "西班牙语（巴拿马）", "Spanish (Panama)" },
    { "es-PE", "西班牙语（秘鲁）", "Spanish (Peru)" },
    { "es-PR", "西班牙语（波多黎各）", "Spanish (Puerto Rico)" },
    { "es-PY", "西班牙语（巴拉圭）", "Spanish (Paraguay)" },
    { "es-SV", "西班牙语（萨尔瓦多）", "Spanish (El Salvador)" },
    { "es-US", "西班牙语（美国）", "Spanish (United States)" },
    { "es-UY", "西班牙语（乌拉圭）", "Spanish (Uruguay)" },
    { "es-VE", "西班牙语（委内瑞拉）", "Spanish (Venezuela)" },
    { "et-EE", "爱沙尼亚语", "Estonian" },
    { "eu-ES", "巴斯克语", "Basque" },
    { "fa-IR", "波斯语", "Persian" },
    { "fi-FI", "芬兰语", "Finnish" },
    { "fil-PH", "菲律宾语", "Filipino" },
    { "fr-BE", "法语（比利时）", "French (Belgium)" },
    { "fr-CA", "法语（加拿大）", "French (Canada)" },
    { "fr-CH", "法语（瑞士）", "French (Switzerland)" },
    { "fr-FR", "法语（法国）", "French (France)" },
    { "ga-IE", "爱尔兰语", "Irish" },
    { "gl-ES", "加利西亚语", "Galician" },
    { "gu-IN", "古吉拉特语", "Gujarati" },
    { "he-IL", "希伯来语", "Hebrew" },
    { "hi-IN", "印地语", "Hindi" },
    { "hr-HR", "克罗地亚语", "Croatian" },
    { "hu-HU", "匈牙利语", "Hungarian" },
    { "hy-AM", "亚美尼亚语", "Armenian" },
    { "id-ID", "印度尼西亚语", "Indonesian" },
    { "is-IS", "冰岛语", "Icelandic" },
    { "it-IT", "意大利语", "Italian" },
    { "iu-Cans", "因纽特语（加拿大语音）", nullptr },
    { "iu-Latn", "因纽特语（拉丁语音）", nullptr },
    { "ja-JP", "日语", "Japanese" },
    { "jv-ID", "爪哇语", "Javanese" },
    { "ka-GE", "格鲁吉亚语", "Georgian" },
    { "kk-KZ", "哈萨克语", "Kazakh" },
    { "km-KH", "高棉语", "Khmer" },
    { "kn-IN", "卡纳达语", "Kannada" },
    { "ko-KR", "韩语", "Korean" },
    { "lo-LA", "老挝语", "Lao" },
    { "lt-LT", "立陶宛语", "Lithuanian" },
    { "lv-LV", "拉脱维亚语", "Latvian" },
    { "mk-MK", "马其顿语", "Macedonian" },
    { "ml-IN", "马拉雅拉姆语", "Malayalam" },
    { "mn-MN", "蒙古语", "Mongolian" },
    { "mr-IN", "马拉地语", "Marathi" },
    { "ms-MY", "马来语", "Malay" },
    { "mt-MT", "马耳他语", "Maltese" },
    { "my-MM", "缅甸语", "Burmese" },
    { "nb-NO", "挪威语（书面语）", "Norwegian (Bokmål)" },
    { "ne-NP", "尼泊尔语", "Nepali" },
    { "nl-BE", "荷兰语（比利时）", "Dutch (Belgium)" },
    { "nl-NL", "荷兰语（荷兰）", "Dutch (Netherlands)" },
    { "or-IN", "奥里亚语", "Odia" },
    { "pa-IN", "旁遮普语", "Punjabi" },
    { "pl-PL", "波兰语", "Polish" },
    { "ps-AF", "普什图语", "Pashto" },
    { "pt-BR", "葡萄牙语（巴西）", "Portuguese (Brazil)" },
    { "pt-PT", "葡萄牙语（葡萄牙）", "Portuguese (Portugal)" },
    { "ro-RO", "罗马尼亚语", "Romanian" },
    { "ru-RU", "俄语", "Russian" },
    { "si-LK", "僧伽罗语", "Sinhala" },
    { "sk-SK", "斯洛伐克语", "Slovak" },
    { "sl-SI", "斯洛文尼亚语", "Slovenian" },
    { "so-SO", "索马里语", "Somali" },
    { "sq-AL", "阿尔巴尼亚语", "Albanian" },
    { "sr-Latn", "塞尔维亚语（拉丁字母）", "Serbian (Latin)" },
    { "sr-RS", "塞尔维亚语（西里尔字母）", "Serbian (Cyrillic)" },
    { "su-ID", "巽他语", "Sundanese" },
    { "sv-SE", "瑞典语", "Swedish" },
    { "sw-KE", "斯瓦希里语（肯尼亚）", "Swahili (Kenya)" },
    { "sw-TZ", "斯瓦希里语（坦桑尼亚）", "Swahili (Tanzania)" },
    { "ta-IN", "泰米尔语（印度）", "Tamil (India)" },
    { "ta-LK", "泰米尔语（斯里兰卡）", nullptr },
    { "ta-MY", "泰米尔语（马来西亚）", nullptr },
    { "ta-SG", "泰米尔语（新加坡）", nullptr },
    { "te-IN", "泰卢固语", "Telugu" },
    { "th-TH", "泰语", "Thai" },
    { "tr-TR", "土耳其语", "Turkish" },
    { "uk-UA", "乌克兰语", "Ukrainian" },
    { "ur-IN", "乌尔都语（印度）", "Urdu (India)" },
    { "ur-PK", "乌尔都语（巴基斯坦）", "Urdu (Pakistan)" },
    { "uz-UZ", "乌兹别克语", "Uzbek" },
    { "vi-VN", "越南语", "Vietnamese" },
    { "wuu-CN", "吴语", "Wu Chinese" },
    { "yue-CN", "粤语", "Cantonese" },
    { "zh-CN", "中文（简体）", "Chinese (Simplified)" },
    { "zh-HK", "中文（香港）", "Chinese (Hong Kong)" },
    { "zh-TW", "中文（繁体）", "Chinese (Traditional)" },
    { "zu-ZA", "祖鲁语", "Zulu" },
};

// Rows whose name in the chosen language is null are left out, so the English table lacks
// "iu-Cans", "iu-Latn", "ta-LK", "ta-MY" and "ta-SG", and azureVoice shows those locale codes as
// they are.
QHash<QString, QString> namesFrom(bool english)
{
    QHash<QString, QString> names;
    for (const LanguageRow& row : kLanguages) {
        const char* name = english ? row.english : row.chinese;
        // If a code appeared twice, the later row would win, because insert replaces an existing
        // key.
        if (name)
            names.insert(QString::fromLatin1(row.code), QString::fromUtf8(name));
    }
    return names;
}

bool isZh(const QString& uiLanguage)
{
    // The match is exact and case-sensitive, so "zh-CN" or "ZH" get English names and the English
    // default voice.
    return uiLanguage == QLatin1String("zh");
}

}

const QList<VoiceCatalog::Voice>& VoiceCatalog::volcanoVoices()
{
    // A function-local static, built once on first call, so the returned reference stays valid for
    // the rest of the program. The fields are in the order name, desc, value, example, and the row
    // order is the list order.
    static const QList<Voice> voices {
        { "中文-女声", "适合纯中文或中英结合内容", "BV001_streaming", "你是最棒的，You're the best." },
        { "中文-男声", "适合纯中文或中英结合内容", "BV002_streaming", "你是最棒的，You're the best." },
        { "古风少御", "适合纯中文内容", "BV115_streaming", "为什么要伤害我？" },
        { "东北老铁", "适合纯中文内容", "BV021_streaming", "你从哪里来？" },
        { "通用赘婿", "适合纯中文内容", "BV119_streaming", "你从哪里来？" },
        { "英语(美)-女声", "适合纯英文内容", "BV503_streaming", kEnglishPreview },
        { "英语(美)-男声", "适合纯英文内容", "BV504_streaming", kEnglishPreview },
        { "日语-女", "适合纯日文内容", "BV522_streaming", "頑張って、あなたならきっと成功するよ。" },
        { "日语-男", "适合纯日文内容", "BV524_streaming", "頑張って、あなたならきっと成功するよ。" },
    };
    return voices;
}

QString VoiceCatalog::defaultVoiceId(const QString& uiLanguage)
{
    // Both defaults are ids in volcanoVoices, so voiceName resolves them to list names.
    return isZh(uiLanguage) ? QStringLiteral("BV001_streaming") : QStringLiteral("BV503_streaming");
}

QString VoiceCatalog::defaultVoiceName(const QString& uiLanguage)
{
    // A fixed name per language; it is not looked up in volcanoVoices.
    return isZh(uiLanguage) ? QStringLiteral("中文-女声") : QStringLiteral("English-Female");
}

QString VoiceCatalog::voiceName(const QString& voiceId, const QString& fallback)
{
    // Any id without "streaming" is taken to be an Azure short name and is shown as it is.
    if (!voiceId.contains(QLatin1String("streaming")))
        return voiceId;
    // A linear scan of the nine entries; the first id match wins.
    for (const Voice& voice : volcanoVoices()) {
        if (voice.value == voiceId)
            return voice.name;
    }
    // A "streaming" id that is not built in, such as "BV999_streaming", gets the caller's
    // fallback.
    return fallback;
}

const QHash<QString, QString>& VoiceCatalog::chineseLanguageNames()
{
    // Built once on first use, like the English table below.
    static const QHash<QString, QString> names = namesFrom(false);
    return names;
}

const QHash<QString, QString>& VoiceCatalog::englishLanguageNames()
{
    static const QHash<QString, QString> names = namesFrom(true);
    return names;
}

QString VoiceCatalog::exampleFor(const QString& locale)
{
    // Keeps at most the first two hyphen parts: "zh-CN" stays "zh-CN", "sr-Latn-RS" becomes
    // "sr-Latn", and "fil" stays "fil". An empty locale gives an empty key.
    const QString key = locale.split(QLatin1Char('-')).mid(0, 2).join(QLatin1Char('-'));
    // The rows are scanned on every call, and the first row with a matching code wins.
    for (const QVariantMap& row : languageExamples()) {
        if (row.value(QStringLiteral("code")).toString() == key)
            return row.value(QStringLiteral("example")).toString();
    }
    return QStringLiteral("Your are the best");
}

VoiceCatalog::Voice VoiceCatalog::azureVoice(const QVariantMap& record, const QString& uiLanguage)
{
    const QString locale = record.value(QStringLiteral("Locale")).toString();
    // The table follows the interface language, so one record can be named differently on each
    // interface.
    const QHash<QString, QString>& names = isZh(uiLanguage) ? chineseLanguageNames() : englishLanguageNames();
    // A locale missing from the table is shown as its code: for example, "ta-LK" on an English
    // interface shows "ta-LK".
    const QString language = names.value(locale, locale);
    // Only the exact string "Male" counts as male; any other or missing Gender is shown as female.
    const bool male = record.value(QStringLiteral("Gender")).toString() == QLatin1String("Male");
    const QString gender = isZh(uiLanguage) ? (male ? QStringLiteral("男声") : QStringLiteral("女声"))
                                            : (male ? QStringLiteral("Male") : QStringLiteral("Female"));
    Voice voice;
    // Example on an English interface: Locale "en-GB", Gender "Male" and LocalName "X" give
    // "English (UK)-Male-X".
    voice.name = language + "-" + gender + "-" + record.value(QStringLiteral("LocalName")).toString();
    // desc is Chinese text around the raw locale on every interface, unlike the name above.
    voice.desc = QStringLiteral("适合纯") + locale + QStringLiteral("内容");
    // ShortName is what findAzureVoice looks up later, and engineForVoice sends it to Azure unless
    // it contains "streaming".
    voice.value = record.value(QStringLiteral("ShortName")).toString();
    voice.example = exampleFor(locale);
    return voice;
}
