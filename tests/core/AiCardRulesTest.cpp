/*
 * These are table-driven checks of AiCardRules' helpers: cutting a text into sections of whole
 * lines, reading question and answer pairs from a reply in either marker language, choosing a
 * prompt by language, deriving a file title, numbering note and sort fields, and building a signed
 * token. Each case has a name that is streamed into the failure message, so a failing row is
 * identified without stopping the others.
 */
#include "service/import/AiCardRules.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>

// Lets GoogleTest print a Pair as (question / answer) in failure messages.
void PrintTo(const AiCardRules::Pair& pair, std::ostream* out)
{
    *out << "(" << pair.question.toStdString() << " / " << pair.answer.toStdString() << ")";
}

namespace {

using Pair = AiCardRules::Pair;

// Builds a line of one repeated character, so the lengths used in the cases are plain to read.
QString line(int length, QChar fill) { return QString(length, fill); }

TEST(AiCardRulesTest, CutsTextIntoSectionsOfWholeLines)
{
    const QString l450 = line(450, u'a');
    const QString l120 = line(120, u'b'), l80 = line(80, u'c'), l90 = line(90, u'd'), l79 = line(79, u'e');
    struct Case
    {
        const char* name;
        QString text;
        QStringList sections;
    };
    // Lengths are counted without the first section's leading line feed: 120 + 1 + 79 = 200 still
    // fits, while 120 + 1 + 80 = 201 opens a new section, which gets no leading feed. A long line
    // at the very start also stands without one.
    const QList<Case> cases {
        { "one long line stands alone, without a leading line feed", l450, { l450 } },
        { "a line that would pass 200 starts the next section", l120 + "\n" + l80 + "\n" + l90,
            { "\n" + l120, l80 + "\n" + l90 } },
        { "201 characters with the leading line feed still fit", l120 + "\n" + l79, { "\n" + l120 + "\n" + l79 } },
        { "an empty text is one section of a line feed", "", { "\n" } },
        { "empty lines are kept inside the section", "x\n\ny", { "\nx\n\ny" } },
        { "a long line after a short one", "x\n" + l450, { "\nx", l450 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AiCardRules::splitTextIntoSections(c.text), c.sections) << c.name;
}

TEST(AiCardRulesTest, ParsesPairsInEitherMarkerLanguage)
{
    struct Case
    {
        const char* name;
        QString reply;
        QList<Pair> pairs;
    };
    // Markers may use full-width or plain colons, may be in lower case, and may sit on the
    // question's line or a few lines below it. Text outside the markers is skipped, and a reply
    // with no markers yields no pairs.
    const QList<Case> cases {
        { "Chinese markers over three lines", "问题：A\n答案：B\n问题：C 答案：D", { { "A", "B" }, { "C", "D" } } },
        { "English markers", "Question: What is H2O?\nAnswer: Water.\nQuestion:Capital of France? Answer:Paris",
            { { "What is H2O?", "Water." }, { "Capital of France?", "Paris" } } },
        { "both languages in one reply", "问题：一 答案：二\nQuestion: three Answer: four",
            { { "一", "二" }, { "three", "four" } } },
        { "plain colons and lower case", "question: q1\nanswer: a1", { { "q1", "a1" } } },
        { "text around the pairs is ignored", "好的，以下是卡片：\n问题：甲\n答案：乙\n希望有帮助", { { "甲", "乙" } } },
        { "an answer a few lines below its question still belongs to it", "问题：甲\n\n\n答案：乙",
            { { "甲", "乙" } } },
        { "no markers", "I cannot help with that.", {} },
        { "empty reply", "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AiCardRules::parsePairs(c.reply), c.pairs) << c.name;
}

TEST(AiCardRulesTest, PromptsAreTheFixedTextsChosenByLanguage)
{
    // The prompts are checked by exact length and fixed fragments rather than in full; the English
    // one must be a single line.
    const QString chinese = AiCardRules::chinesePrompt();
    EXPECT_EQ(chinese.size(), 277);
    EXPECT_TRUE(chinese.startsWith(QStringLiteral("#请扮演一位文档内容整理阅读高手")));
    EXPECT_TRUE(chinese.contains(QStringLiteral("#并严格按照:\n 问题：*** 答案：***的格式输出")));
    EXPECT_TRUE(chinese.endsWith(QStringLiteral("我的文本内容如下：")));
    const QString english = AiCardRules::englishPrompt();
    EXPECT_EQ(english.size(), 1027);
    EXPECT_FALSE(english.contains(u'\n'));
    EXPECT_TRUE(english.endsWith(QStringLiteral("My text content is as follows: ")));
    EXPECT_EQ(AiCardRules::prompt("zh"), chinese);
    EXPECT_EQ(AiCardRules::prompt("en"), english);
    // Any language other than "zh", here "ja", gets the English prompt.
    EXPECT_EQ(AiCardRules::prompt("ja"), english);
}

TEST(AiCardRulesTest, FileTitleDropsFolderAndExtension)
{
    // In general only the last extension is cut ("report.v2"), yet every ".txt" goes, and a name
    // without an extension is kept whole.
    const QList<QPair<QString, QString>> cases {
        { "folder/sub/生物 笔记.docx", "生物 笔记" },
        { "papers/report.v2.pdf", "report.v2" },
        { "x/a.txt.txt", "a" }, // every ".txt" goes
        { "x/README", "README" },
        { "plain.png", "plain" },
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(AiCardRules::fileTitle(path), title) << path.toStdString();
}

TEST(AiCardRulesTest, NoteFieldsNumberThePairsInOrder)
{
    // Numbering starts at 1 and follows list order; the number and a space prefix the question
    // even when it is empty, which gives "2 ".
    EXPECT_EQ(AiCardRules::noteFields({ { "Q1", "A1" }, { "", "A2" }, { "Q3", "" } }),
        (QList<QStringList> { { "1 Q1", "A1" }, { "2 ", "A2" }, { "3 Q3", "" } }));
    // The sort field falls back to the answer when the question is empty.
    EXPECT_EQ(AiCardRules::sortFields({ { "Q1", "A1" }, { "", "A2" }, { "Q3", "" }, { "", "" } }),
        (QStringList { "1 Q1", "2 A2", "3 Q3", "4 " }));
}

TEST(AiCardRulesTest, TokenIsSignedWithTheSecretAndCarriesKeyAndTimes)
{
    // The payload's exp is the timestamp plus the validity: 1700000000123 + 600000 =
    // 1700000600123.
    const QString token = AiCardRules::signedToken("key-id", "s3cret", 1700000000123, 600000);
    const QStringList parts = token.split(u'.');
    ASSERT_EQ(parts.size(), 3);
    // The parts are base64url without padding, so they are decoded with those same options.
    const auto decode = [](const QString& part) {
        return QJsonDocument::fromJson(QByteArray::fromBase64(
            part.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)).object();
    };
    EXPECT_EQ(decode(parts[0]), (QJsonObject { { "alg", "HS256" }, { "sign_type", "SIGN" } }));
    EXPECT_EQ(decode(parts[1]),
        (QJsonObject { { "api_key", "key-id" }, { "exp", 1700000600123LL }, { "timestamp", 1700000000123LL } }));
    // The signature is recomputed as HMAC-SHA256 over the two encoded parts joined by a dot, with
    // the same key, so the token must sign exactly those bytes.
    const QByteArray signature = QMessageAuthenticationCode::hash(
        (parts[0] + u'.' + parts[1]).toLatin1(), "s3cret", QCryptographicHash::Sha256);
    EXPECT_EQ(parts[2].toLatin1(), signature.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // A different key must give a different token, so the key really takes part in the signature.
    EXPECT_NE(AiCardRules::signedToken("key-id", "other", 1700000000123, 600000), token);
}

} // namespace
