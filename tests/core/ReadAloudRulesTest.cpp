/*
 * Checks the rules for reading cards aloud and the voice catalogue behind them. splitTextByLength
 * cuts text into pieces of at most 300 UTF-16 code units without splitting a surrogate pair or
 * separating a combining mark from its base. dropFront removes the front's leading copy from the
 * back text. formatDuration and the slider helpers turn milliseconds into display text and
 * whole-second slider positions, and parseRepeatCount checks a typed count. load reads the
 * settings from Preferences with voice defaults chosen by language. The VoiceCatalog tests fix the
 * built-in voice list, the two language-name tables and how Azure voice records are named.
 */
#include "common/Preferences.h"
#include "service/collection/AppCore.h"
#include "service/speech/ReadAloudRules.h"
#include "service/speech/VoiceCatalog.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
// Lengths are counted in UTF-16 code units, the same unit as the 300 limit.
QList<int> lengths(const QStringList& pieces)
{
    QList<int> out;
    for (const QString& piece : pieces)
        out << int(piece.size());
    return out;
}
const QString kSmile = QString::fromUtf8("😀"); // one character, two code units
const QString kAcute = QString::fromUtf8("e\u0301"); // e and a combining accent: one character
}

TEST(ReadAloudRulesTest, PiecesEndAtCharacterBoundariesAndJoinBackToTheText)
{
    const struct
    {
        const char* name;
        QString text;
        QList<int> pieceLengths;
    } cases[] = {
        { "empty", QString(), {} },
        { "short", "abc", { 3 } },
        { "exactly one piece", QString(300, 'a'), { 300 } },
        { "one over", QString(301, 'a'), { 300, 1 } },
        { "three pieces", QString(601, 'x'), { 300, 300, 1 } },
        { "a pair across the cut", QString(299, 'a') + kSmile + "b", { 299, 3 } },
        { "a pair just inside", QString(298, 'a') + kSmile + "b", { 300, 1 } },
        { "a combining mark across the cut", QString(299, 'a') + kAcute + "z", { 299, 3 } },
        { "pairs only", QString(kSmile).repeated(151), { 300, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pieces are cut back to a character boundary. In "a pair across the cut", 299 a's plus a
        // two-unit pair plus b make 302 units; cutting at 300 would split the pair, so the pieces
        // are 299 and 3. With 298 a's the pair ends exactly at 300, and 151 pairs make 302 units,
        // cut as 150 pairs and then 1 pair.
        const QStringList pieces = ReadAloudRules::splitTextByLength(c.text);
        EXPECT_EQ(lengths(pieces), c.pieceLengths);
        EXPECT_EQ(pieces.join(QString()), c.text);
        for (const QString& piece : pieces) {
            // Neither end of a piece may be half of a surrogate pair.
            EXPECT_FALSE(piece.front().isLowSurrogate());
            EXPECT_FALSE(piece.back().isHighSurrogate());
        }
    }
    // One character longer than a piece is still cut, but never inside a pair.
    const QString longCluster = "a" + QString(QChar(0x0301)).repeated(10);
    EXPECT_EQ(ReadAloudRules::splitTextByLength(longCluster, 4).join(QString()), longCluster);
}

TEST(ReadAloudRulesTest, TheBackIsReadWithoutItsCopyOfTheFront)
{
    const struct
    {
        QString text;
        QString lastRead;
        bool frontWithBack;
        QString read;
    } cases[] = {
        { "front back", "front", false, " back" },
        { "front back", "front", true, "front back" }, // the user wants the front read again
        { "front", "front", false, "front" }, // a back equal to the front is read whole
        { "back only", "front", false, "back only" },
        { "a front b", "front", false, "a front b" }, // only a leading copy is dropped
        { "front front", "front", false, " front" },
        { "anything", "", false, "anything" },
    };
    // Only a leading copy of lastRead is removed, and only once, so "front front" keeps its second
    // copy. An empty lastRead removes nothing, and frontWithBack keeps the text whole.
    for (const auto& c : cases)
        EXPECT_EQ(ReadAloudRules::dropFront(c.text, c.lastRead, c.frontWithBack), c.read) << c.text.toStdString();
}

TEST(ReadAloudRulesTest, TimesAndTheSeekSlider)
{
    const struct
    {
        qint64 ms;
        const char* text;
    } times[] = {
        { 0, "00:00:00" },
        { 999, "00:00:00" },
        { 59'000, "00:00:59" },
        { 61'500, "00:01:01" },
        { 3'725'000, "01:02:05" },
        { 90'000'000, "25:00:00" }, // hours are not wrapped
        { 360'000'000, "100:00:00" },
    };
    // Milliseconds are truncated to whole seconds: 61500 ms is 61 s, shown as 00:01:01, and
    // 3725000 ms is 3725 s, or 1 h 2 min 5 s.
    for (const auto& t : times)
        EXPECT_EQ(ReadAloudRules::formatDuration(t.ms), t.text) << t.ms;

    // With a duration of 0 the slider still gets a maximum of 5. Otherwise the maximum is the
    // whole seconds rounded down, so 12400 ms gives 12.
    EXPECT_EQ(ReadAloudRules::sliderMaximum(0), 5);
    EXPECT_EQ(ReadAloudRules::sliderMaximum(12'400), 12);
    // 3900 ms into 12400 is position 3. A position past the end, or any position with a zero
    // duration, gives 0.
    EXPECT_EQ(ReadAloudRules::sliderValue(3'900, 12'400), 3);
    EXPECT_EQ(ReadAloudRules::sliderValue(13'000, 12'400), 0); // beyond the end
    EXPECT_EQ(ReadAloudRules::sliderValue(2'000, 0), 0);
}

TEST(ReadAloudRulesTest, RepeatCountAcceptsOnlyWholeNumbersAboveZero)
{
    const struct
    {
        const char* typed;
        std::optional<int> count;
    } cases[] = {
        { "5", 5 }, { " 12 ", 12 }, { "1", 1 }, { "0", std::nullopt }, { "-2", std::nullopt },
        { "", std::nullopt }, { "abc", std::nullopt }, { "2.5", std::nullopt }, { "3x", std::nullopt },
        { "99999999999", std::nullopt },
    };
    // Surrounding spaces are trimmed. Zero, negatives, fractions, trailing letters, empty text and
    // a value too large for an int are all refused.
    for (const auto& c : cases)
        EXPECT_EQ(ReadAloudRules::parseRepeatCount(c.typed), c.count) << c.typed;
}

TEST(ReadAloudRulesTest, SettingsDefaultByLanguageAndStoredValuesWin)
{
    // Clears the shared app state so that stored keys from other tests cannot change the defaults.
    // It runs again at the end for the tests that follow.
    testenv::resetAppState();
    Preferences& sp = AppCore::instance().sp();
    const struct
    {
        const char* language;
        const char* voiceId;
        const char* voiceName;
    } defaults[] = {
        { "zh", "BV001_streaming", "中文-女声" },
        { "en", "BV503_streaming", "English-Female" },
        { "ja", "BV503_streaming", "English-Female" },
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.language);
        // The number passed to load is the same one used to build the voice keys, as voiceKey
        // shows below. ja falls back to the same default voice as en.
        const ReadAloudRules::Settings s = ReadAloudRules::load(sp, 7, d.language);
        EXPECT_FALSE(s.autoRead);
        EXPECT_FALSE(s.frontWithBack);
        EXPECT_TRUE(s.flipAfterReading);
        EXPECT_DOUBLE_EQ(s.speed, 1.0);
        EXPECT_EQ(s.frontVoiceId, d.voiceId);
        EXPECT_EQ(s.backVoiceId, d.voiceId);
        EXPECT_EQ(s.frontVoiceName, d.voiceName);
        EXPECT_EQ(s.backVoiceName, d.voiceName);
    }

    sp.setBool("audioReadPlayEnable", true);
    sp.setBool("audioReadAutoToBackEnable", false);
    sp.setDouble("ttsSpeed", 1.37);
    sp.setString("huoShanPerson_7_front", "BV119_streaming");
    sp.setString("huoShanPerson_7_back", "en-GB-SoniaNeural");
    // A key stored for number 8 must not leak into the settings loaded for 7.
    sp.setString("huoShanPerson_8_front", "BV999_streaming"); // no built-in voice of that id
    const ReadAloudRules::Settings s = ReadAloudRules::load(sp, 7, "zh");
    EXPECT_TRUE(s.autoRead);
    EXPECT_FALSE(s.flipAfterReading);
    EXPECT_DOUBLE_EQ(s.speed, 1.37);
    // A stored built-in id is shown by its catalogue name. An id that is not in the built-in list,
    // such as the Azure short name on the back, is shown as the id itself.
    EXPECT_EQ(s.frontVoiceName, "通用赘婿");
    EXPECT_EQ(s.backVoiceId, "en-GB-SoniaNeural");
    EXPECT_EQ(s.backVoiceName, "en-GB-SoniaNeural");
    // For number 8, the stored front id has no built-in entry, so the id is kept but the name
    // falls back to the default voice's name. The back, which has no stored key, takes the default
    // id.
    const ReadAloudRules::Settings other = ReadAloudRules::load(sp, 8, "en");
    EXPECT_EQ(other.frontVoiceId, "BV999_streaming");
    EXPECT_EQ(other.frontVoiceName, "English-Female");
    EXPECT_EQ(other.backVoiceId, "BV503_streaming");
    EXPECT_EQ(ReadAloudRules::voiceKey(8, true), "huoShanPerson_8_back");
    testenv::resetAppState();
}

TEST(VoiceCatalogTest, BuiltInVoicesAndLanguageNames)
{
    // The order of the built-in list is fixed exactly, and every entry must have an id ending in
    // _streaming and some example text.
    const QList<VoiceCatalog::Voice>& voices = VoiceCatalog::volcanoVoices();
    QStringList ids;
    for (const VoiceCatalog::Voice& v : voices) {
        ids << v.value;
        EXPECT_TRUE(v.value.endsWith("_streaming"));
        EXPECT_FALSE(v.example.isEmpty());
    }
    EXPECT_EQ(ids, QStringList({ "BV001_streaming", "BV002_streaming", "BV115_streaming", "BV021_streaming",
                       "BV119_streaming", "BV503_streaming", "BV504_streaming", "BV522_streaming", "BV524_streaming" }));
    EXPECT_EQ(voices[2].name, "古风少御");
    EXPECT_EQ(voices[5].example, voices[6].example);

    const auto& zh = VoiceCatalog::chineseLanguageNames();
    const auto& en = VoiceCatalog::englishLanguageNames();
    // The Chinese table has five more entries than the English one, and the five codes below are
    // found only in the Chinese table.
    EXPECT_EQ(zh.size(), 148);
    EXPECT_EQ(en.size(), 143);
    for (const char* missing : { "iu-Cans", "iu-Latn", "ta-LK", "ta-MY", "ta-SG" }) {
        EXPECT_TRUE(zh.contains(missing)) << missing;
        EXPECT_FALSE(en.contains(missing)) << missing;
    }
    const struct
    {
        const char* code;
        const char* chinese;
        const char* english;
    } telling[] = {
        { "af-ZA", "南非语", "Afrikaans" },
        { "ja-JP", "日语", "Japanese" },
        { "ar-AE", "阿拉伯语（阿联酋）", "Arabic (UAE)" },
        { "en-GB", "英语（英国）", "English (UK)" },
        { "en-US", "英语（美国）", "English (US)" },
        { "es-US", "西班牙语（美国）", "Spanish (United States)" },
        { "nb-NO", "挪威语（书面语）", "Norwegian (Bokmål)" },
        { "sr-Latn", "塞尔维亚语（拉丁字母）", "Serbian (Latin)" },
        { "sr-RS", "塞尔维亚语（西里尔字母）", "Serbian (Cyrillic)" },
        { "ta-IN", "泰米尔语（印度）", "Tamil (India)" },
        { "wuu-CN", "吴语", "Wu Chinese" },
        { "yue-CN", "粤语", "Cantonese" },
        { "zh-CN", "中文（简体）", "Chinese (Simplified)" },
        { "zh-HK", "中文（香港）", "Chinese (Hong Kong)" },
        { "zh-TW", "中文（繁体）", "Chinese (Traditional)" },
    };
    for (const auto& t : telling) {
        EXPECT_EQ(zh.value(t.code), QString::fromUtf8(t.chinese)) << t.code;
        EXPECT_EQ(en.value(t.code), QString::fromUtf8(t.english)) << t.code;
    }
}

TEST(VoiceCatalogTest, AzureVoicesAreNamedByLanguageGenderAndLocalName)
{
    // Builds the four members of an Azure voice entry that azureVoice reads.
    auto record = [](const char* locale, const char* gender, const char* local, const char* shortName) {
        return QVariantMap { { "Locale", locale }, { "Gender", gender }, { "LocalName", local },
            { "ShortName", shortName } };
    };
    const struct
    {
        QVariantMap record;
        const char* language;
        const char* name;
        const char* example;
    } cases[] = {
        { record("zh-CN", "Female", "晓晓", "zh-CN-XiaoxiaoNeural"), "zh", "中文（简体）-女声-晓晓", "你好，你怎么样？" },
        { record("zh-CN", "Female", "晓晓", "zh-CN-XiaoxiaoNeural"), "en", "Chinese (Simplified)-Female-晓晓",
            "你好，你怎么样？" },
        { record("en-US", "Male", "Guy", "en-US-GuyNeural"), "zh", "英语（美国）-男声-Guy", "Hello, how are you?" },
        { record("ta-MY", "Male", "Surya", "ta-MY-SuryaNeural"), "zh", "泰米尔语（马来西亚）-男声-Surya", nullptr },
        // A locale missing from the English table is shown as it is.
        { record("ta-MY", "Male", "Surya", "ta-MY-SuryaNeural"), "en", "ta-MY-Male-Surya", nullptr },
        { record("iu-Latn-CA", "Female", "Siqiniq", "iu-Latn-CA-SiqiniqNeural"), "zh", "iu-Latn-CA-女声-Siqiniq",
            nullptr },
        { record("xx-YY", "Neutral", "N", "xx-YY-NNeural"), "fr", "xx-YY-Female-N", "Your are the best" },
    };
    for (const auto& c : cases) {
        // A name joins the language name, a gender word and the local name with hyphens, using the
        // Chinese table for zh and English words otherwise. A locale missing from the table is
        // shown as its code, and the Neutral case is named Female. For an unknown locale the
        // example falls back to "Your are the best".
        SCOPED_TRACE(c.name);
        const VoiceCatalog::Voice voice = VoiceCatalog::azureVoice(c.record, c.language);
        EXPECT_EQ(voice.name, QString::fromUtf8(c.name));
        EXPECT_EQ(voice.value, c.record.value("ShortName").toString());
        // desc is built from the record's Locale alone.
        EXPECT_EQ(voice.desc, "适合纯" + c.record.value("Locale").toString() + "内容");
        if (c.example)
            EXPECT_EQ(voice.example, QString::fromUtf8(c.example));
        else
            EXPECT_NE(voice.example, "Your are the best"); // the row of its first two parts
    }
    // A built-in id gives its catalogue name and an Azure short name gives itself. The unknown
    // _streaming id gives the fallback passed in.
    EXPECT_EQ(VoiceCatalog::voiceName("BV119_streaming", "x"), "通用赘婿");
    EXPECT_EQ(VoiceCatalog::voiceName("en-GB-SoniaNeural", "x"), "en-GB-SoniaNeural");
    EXPECT_EQ(VoiceCatalog::voiceName("BV999_streaming", "x"), "x");
}
