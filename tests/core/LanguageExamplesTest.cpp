/*
 * Checks the shared table that languageExamples() returns: its size, the codes at both ends, the
 * shape of each row, that no code repeats, the exact greeting for a sample of codes, and that
 * every call yields the same object.
 */
#include "service/speech/LanguageExamples.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(LanguageExamplesTest, OneGreetingPerVoiceLocaleInOrder)
{
    const QList<QVariantMap>& examples = languageExamples();
    ASSERT_EQ(examples.size(), 148);
    EXPECT_EQ(examples.first().value("code").toString(), "af-ZA");
    EXPECT_EQ(examples.last().value("code").toString(), "zu-ZA");
    QSet<QString> codes;
    QMap<QString, QString> byCode;
    for (const QVariantMap& row : examples) {
        // QVariantMap keeps its keys sorted, so this passes only when a row holds exactly these
        // two keys, whatever order they were inserted in.
        EXPECT_EQ(row.keys(), QStringList({ "code", "example" }));
        EXPECT_FALSE(row.value("example").toString().isEmpty());
        codes.insert(row.value("code").toString());
        byCode.insert(row.value("code").toString(), row.value("example").toString());
    }
    // The set dropped repeats, so 148 distinct codes over 148 rows means each code appears once.
    EXPECT_EQ(codes.size(), 148) << "no code twice";

    const struct
    {
        const char* code;
        const char* example;
    } telling[] = {
        { "en-US", "Hello, how are you?" },
        { "en-NG", "Hello, how are you?" },
        { "zh-CN", "你好，你怎么样？" },
        { "zh-TW", "你好，你好嗎？" },
        { "zh-HK", "你好，你好嗎？" },
        { "yue-CN", "你好，你好嗎？" },
        { "wuu-CN", "侬好，侬近来咋样？" },
        { "ja-JP", "こんにちは、お元気ですか？" },
        { "ko-KR", "안녕하세요, 어떻게 지내세요?" },
        { "fr-FR", "Bonjour, comment ça va?" },
        { "de-DE", "Hallo, wie geht's?" },
        { "es-ES", "Hola, ¿cómo estás?" },
        { "es-GQ", "Hola, ¿cómo estás?" },
        { "ru-RU", "Привет, как дела?" },
    };
    // value() gives an empty QString for a code that is absent, so a missing locale shows up as a
    // mismatch; fromUtf8 is needed because the literals are UTF-8 bytes.
    for (const auto& row : telling)
        EXPECT_EQ(byCode.value(row.code), QString::fromUtf8(row.example)) << row.code;
    int english = 0;
    for (const QString& code : codes)
        english += code.startsWith("en-") && byCode.value(code) == "Hello, how are you?";
    EXPECT_EQ(english, 14);
    // Equal addresses show the function hands back a reference to one stored list.
    EXPECT_EQ(&languageExamples(), &examples) << "built once";
}
