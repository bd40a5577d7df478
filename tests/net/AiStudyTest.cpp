/*
 * Tests the AI study features against a fake HTTP server. Each request is signed with an HS256
 * token built from the configured key and secret, sends a prompt built by AiStudyPrompts, and
 * reads a server-sent-event stream of chat deltas. SetUp pins the clock and writes the key and
 * secret into preferences, so every token carries a known timestamp. The memory-aid tests drive
 * AiMemoryAid through runAid, which waits for both its finished signal and its self-deletion, then
 * check the on-disk cache keyed by the card text. The quiz tests check AiQuiz::parse on fixed
 * answers, and check that AiQuiz refreshes its shown state only once the correct-option digit
 * arrives.
 */
#include "NetTestFixture.h"

#include "common/CryptoUtil.h"
#include "common/TimeUtil.h"
#include "common/net/AiStudyRequest.h"
#include "service/ai/AiMemoryAid.h"
#include "service/ai/AiQuiz.h"
#include "service/ai/AiStudyPrompts.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>

namespace ai_study_test {

using testsupport::FakeReply;
using testsupport::waitUntil;

namespace {

// Every fake reply is registered under this path, so a request sent anywhere else gets no scripted
// answer.
const QString kPath = QStringLiteral("/api/paas/v4/chat/completions");
const QString kTestKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kTestSecret = QStringLiteral("TestSecret123456");
// A fixed clock in milliseconds. The token test derives from it an exp of kNow + 600000 (ten
// minutes later) and an iat of 1765000000123 / 1000 = 1765000000 seconds.
constexpr qint64 kNow = 1765000000123;

// Builds one server-sent-event frame: "data: ", then compact JSON
// {"choices":[{"delta":{"content":...}}]}, then a blank line that ends the frame.
QByteArray event(const QString& content)
{
    const QVariantMap chunk { { "choices",
        QVariantList { QVariantMap { { "delta", QVariantMap { { "content", content } } } } } } };
    return "data: " + QJsonDocument::fromVariant(chunk).toJson(QJsonDocument::Compact) + "\n\n";
}

// The terminator frame. A stream counts as complete only when it arrives, as the "closed without
// [DONE]" case shows.
const QByteArray kDone = "data: [DONE]\n\n";

// Gives one frame per part, then kDone unless done is false; false models a stream the server
// closes early.
QList<QByteArray> streamOf(const QStringList& parts, bool done = true)
{
    QList<QByteArray> chunks;
    for (const QString& part : parts)
        chunks << event(part);
    if (done)
        chunks << kDone;
    return chunks;
}

// Decodes one base64url token segment into a map. A segment that does not decode to a JSON object
// gives an empty map.
QVariantMap jsonPart(const QString& part)
{
    return QJsonDocument::fromJson(QByteArray::fromBase64(part.toLatin1(), QByteArray::Base64UrlEncoding))
        .toVariant()
        .toMap();
}

// The token's header and claims when its signature verifies with the secret; empty otherwise.
std::pair<QVariantMap, QVariantMap> verified(const QString& token, const QString& secret)
{
    const QStringList parts = token.split('.');
    // A token that is not exactly three dot-separated segments fails with an empty pair.
    if (parts.size() != 3)
        return {};
    // Recomputes HMAC-SHA256 over "header.claims" and compares it, unpadded base64url, with the
    // third segment. A changed byte in either segment, or another secret, makes the comparison
    // fail.
    const QByteArray signature = QMessageAuthenticationCode::hash(
        (parts[0] + '.' + parts[1]).toLatin1(), secret.toUtf8(), QCryptographicHash::Sha256);
    if (signature.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) != parts[2].toLatin1())
        return {};
    return { jsonPart(parts[0]), jsonPart(parts[1]) };
}

} // namespace

class AiStudyTest : public NetTest
{
protected:
    void SetUp() override
    {
        // The clock and credentials are set after the base fixture's SetUp, so they hold for every
        // request the test makes.
        NetTest::SetUp();
        TimeUtil::setClock([] { return kNow; });
        AppCore::instance().sp().setString(ServiceConfig::kAiApiKeyKey, kTestKey);
        AppCore::instance().sp().setString(ServiceConfig::kAiSigningSecretKey, kTestSecret);
    }

    // Runs one memory-aid request to its end; the answers seen on the way.
    QStringList runAid(const QString& content, bool* complete = nullptr)
    {
        QStringList seen;
        // A QPointer, because the aid deletes itself once its stream ends; the check on the next
        // lines needs a pointer that turns null rather than dangles.
        QPointer<AiMemoryAid> aid = AiMemoryAid::request("英语", content, "zh");
        QObject::connect(aid, &AiMemoryAid::answerChanged, [&](const QString& answer) { seen << answer; });
        bool done = false;
        // whole tells whether the stream ended complete; it is written out only when the caller
        // passed a pointer.
        QObject::connect(aid, &AiMemoryAid::finished, [&](bool whole) {
            done = true;
            if (complete)
                *complete = whole;
        });
        // Both waits use EXPECT rather than ASSERT, so a timeout still returns the answers seen so
        // far.
        EXPECT_TRUE(waitUntil([&] { return done; }));
        EXPECT_TRUE(waitUntil([&] { return aid.isNull(); })); // it does not outlive its stream
        return seen;
    }
};

TEST_F(AiStudyTest, TokenVerifiesWithTheSecretAndCarriesItsClaims)
{
    const QString token = AiStudyRequest::signedToken(kTestKey, kTestSecret, kNow);
    const auto [header, claims] = verified(token, kTestSecret);
    // The header must hold exactly these three members, in any order, since the maps compare
    // whole.
    EXPECT_EQ(header, (QVariantMap { { "alg", "HS256" }, { "sign_type", "SIGN" }, { "typ", "JWT" } }));
    EXPECT_EQ(claims.value("api_key").toString(), kTestKey);
    EXPECT_EQ(claims.value("timestamp").toLongLong(), kNow);
    EXPECT_EQ(claims.value("exp").toLongLong(), kNow + 600000);
    EXPECT_EQ(claims.value("iat").toLongLong(), kNow / 1000);
    EXPECT_EQ(claims.size(), 4);
    EXPECT_FALSE(token.contains('=')) << "base64url without padding";

    EXPECT_TRUE(verified(token, "OtherSecret12345").first.isEmpty());
    QString tampered = token;
    // Flips the character three past the first dot, inside the claims segment, between 'A' and
    // 'B', so it always changes; the signature then no longer verifies.
    tampered[token.indexOf('.') + 3] = tampered[token.indexOf('.') + 3] == 'A' ? 'B' : 'A';
    EXPECT_TRUE(verified(tampered, kTestSecret).first.isEmpty());
}

TEST_F(AiStudyTest, PromptsAreTheServicesOwnWords)
{
    const struct
    {
        const char* name;
        QString prompt;
        QString expected;
    } cases[] = {
        { "memory aid, zh", AiStudyPrompts::memoryAid("英语", "apple 苹果", "zh"),
            "#我正在学习英语的相关内容， 这是其中一张知识卡片的内容：apple 苹果。请将这张知识卡片包含的内容和知识点，"
            "做一下深入浅出的内容解释。并且用幽默风趣，举例子，记忆口诀的方式帮助我学习并记忆以上内容。" },
        { "memory aid, en", AiStudyPrompts::memoryAid("English", "apple", "en"),
            "#I am studying content related to English. Here is one of the knowledge cards: apple. Please provide a "
            "clear and accessible explanation of the concepts and knowledge points covered in this card.Additionally, "
            "use humor, examples, and mnemonic techniques to help me learn and remember the content.#Please output "
            "the content in Markdown format." },
        { "memory aid, ja is not zh", AiStudyPrompts::memoryAid("D", "c", "ja"),
            AiStudyPrompts::memoryAid("D", "c", "en") },
        { "word lookup", AiStudyPrompts::wordLookup("英语", "apple"),
            "#我正在学习英语的相关内容，请帮我解释这个词语：apple 。如果是外文，请帮我给出词意,音标，和例句。"
            "然后详细介绍一下这个单词。" },
        { "quiz", AiStudyPrompts::quiz("apple 苹果"),
            "#我在学习一张知识卡片。内容如下：apple 苹果。#请将这张知识卡片包含的主要知识点提取，并对知识点进行提炼然后"
            "给我出一道选择题。#如果是单词卡，题目就是这个单词的词意是什么？#题目必须包含：问题、选项1、选项2、选项3、"
            "选项4、正确选项 6个部分。即 问题，四个选项 ，答案组成。#请严格按照 问题：****；选项1：*****；选项2：*****、"
            "选项3：*****、选项4：*****、正确选项：***（第几个对就是数字几） 6个部分输出。如：问题：请说出单词jeopardise"
            "的词意；选项1：危及；选项2：偶遇；选项3：苹果；选项4：酱料；答案：1#请尽量简约并且严格按照以上格式输出，"
            "方便我整理数据" },
    };
    // Each prompt is compared as exact text. The ja row shows that ja gets the same text as en.
    for (const auto& row : cases)
        EXPECT_EQ(row.prompt, row.expected) << row.name;
}

TEST_F(AiStudyTest, RequestCarriesPathHeadersBodyAndAFreshToken)
{
    server.on("POST", kPath, FakeReply::stream(streamOf({ "好" })));
    runAid("apple 苹果");
    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kPath);
    EXPECT_EQ(request.header("content-type"), "application/json");
    const QString prompt = AiStudyPrompts::memoryAid("英语", "apple 苹果", "zh");
    // The prompt goes twice: as the one user message, and again in a top-level content field, with
    // stream set to true.
    EXPECT_EQ(request.json().toMap(),
        (QVariantMap { { "model", "glm-4-flashx" },
            { "messages", QVariantList { QVariantMap { { "role", "user" }, { "content", prompt } } } },
            { "content", prompt }, { "stream", true } }));
    // The bare token, signed with the configured secret at the current time.
    const auto [header, claims] = verified(QString::fromLatin1(request.header("Authorization")), kTestSecret);
    EXPECT_EQ(header.value("alg"), "HS256");
    EXPECT_EQ(claims.value("api_key").toString(), kTestKey);
    EXPECT_EQ(claims.value("timestamp").toLongLong(), kNow);
    // The secret travels only as a signature, and neither it nor the token is logged.
    EXPECT_FALSE(request.body.contains(kTestSecret.toUtf8()));
    for (const QString& line : log->messages()) {
        EXPECT_FALSE(line.contains(kTestSecret)) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(request.header("Authorization")))) << line.toStdString();
    }
}

TEST_F(AiStudyTest, SettingsDefaultToTheDocumentedKeyAndSecret)
{
    // With both preference entries removed, ServiceConfig falls back to its built-in values.
    AppCore::instance().sp().remove(ServiceConfig::kAiApiKeyKey);
    AppCore::instance().sp().remove(ServiceConfig::kAiSigningSecretKey);
    EXPECT_EQ(ServiceConfig::aiApiKey(), "9ba47be4f6c468a825623ac3ade7bfdd");
    EXPECT_EQ(ServiceConfig::aiSigningSecret(), "Lq7XeRz3JpXe4FnE");
}

TEST_F(AiStudyTest, AnswerStreamedInChunksGrowsAndIsSavedWhole)
{
    server.on("POST", kPath,
        FakeReply::stream({ event("# 苹果") + event("\n\n"), event("**apple**"), R"(data: {"id":"x"})" "\n\n",
            event("🍎"), kDone }));
    bool complete = false;
    const QStringList seen = runAid("apple 苹果", &complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(seen, (QStringList { "# 苹果", "# 苹果\n\n", "# 苹果\n\n**apple**", "# 苹果\n\n**apple**🍎" }));

    // The cache file is the MD5 of the exact card text plus ".txt" in the documents folder. A
    // trailing space gives another file, as the last check shows.
    const QString path = FileService::getDocumentsPath() + "/" + CryptoUtil::generateMd5("apple 苹果") + ".txt";
    EXPECT_EQ(AiMemoryAid::cachePath("apple 苹果"), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "# 苹果\n\n**apple**🍎");
    EXPECT_EQ(AiMemoryAid::cachedAnswer("apple 苹果"), "# 苹果\n\n**apple**🍎");
    EXPECT_EQ(AiMemoryAid::cachedAnswer("apple 苹果 "), std::nullopt) << "one character more is another card";
}

TEST_F(AiStudyTest, OnlyACompleteNonEmptyAnswerIsSaved)
{
    const struct
    {
        const char* name;
        FakeReply reply;
    } cases[] = {
        { "closed without [DONE]", FakeReply::stream(streamOf({ "半", "截" }, false)) },
        { "broken mid-stream",
            [] {
                FakeReply reply = FakeReply::stream(streamOf({ "半", "截" }));
                // The first frame's size + 5, so the connection drops five bytes into the second
                // frame.
                reply.breakAfterBytes = event("半").size() + 5;
                return reply;
            }() },
        { "error reply", FakeReply::json(R"({"error":{"code":"1301","message":"bad"}})", 400) },
        { "empty answer", FakeReply::stream(streamOf({ "", "" })) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A saved answer is replaced only by a complete one.
        ASSERT_TRUE(AiMemoryAid::saveAnswer("card", "旧的答案"));
        server.on("POST", kPath, row.reply);
        bool complete = true;
        runAid("card", &complete);
        EXPECT_EQ(AiMemoryAid::cachedAnswer("card"), "旧的答案");
        QFile::remove(AiMemoryAid::cachePath("card"));
        runAid("card", &complete);
        EXPECT_EQ(AiMemoryAid::cachedAnswer("card"), std::nullopt);
        EXPECT_FALSE(QFile::exists(AiMemoryAid::cachePath("card")));
    }
    // An empty file, left by anything, counts as no answer; nothing but answers is left behind.
    QFile empty(AiMemoryAid::cachePath("card"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(AiMemoryAid::cachedAnswer("card"), std::nullopt);
    EXPECT_FALSE(AiMemoryAid::saveAnswer("card", ""));
    ASSERT_TRUE(AiMemoryAid::saveAnswer("card", "新"));
    EXPECT_EQ(AiMemoryAid::cachedAnswer("card"), "新");
    EXPECT_EQ(QDir(FileService::getDocumentsPath()).entryList(QDir::Files),
        QStringList { CryptoUtil::generateMd5("card") + ".txt" });
}

TEST(AiQuizParse, ReadsQuestionOptionsAndTheCorrectOption)
{
    // In these cases the question is the trimmed text after the question label, up to its line
    // end. Options and correct stay empty until a correct-option line with a digit is read; a
    // digit out of range such as 7 is kept as is. Where the question line cannot be read (no line
    // end, clauses split by ；, a CR before the newline), question holds raw leading text instead.
    const QStringList abcd { "a", "b", "c", "d" };
    const struct
    {
        const char* name;
        QString answer;
        ParsedQuiz expected;
    } cases[] = {
        { "full answer", "问题：X\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：3\n", { "X", abcd, 3 } },
        { "blanks trimmed, text around", "好的。\n问题： 什么是 X？ \n选项1： a\n选项2：b \n选项3：c\n选项4：d\n正确选项：1",
            { "什么是 X？", abcd, 1 } },
        { "partial: no correct option yet", "问题：X\n选项1：a\n选项2：b\n选项3", { "X", {}, std::nullopt } },
        { "partial: the question line not ended", "问题：X", { "问题：X", {}, std::nullopt } },
        { "one line with ；",
            "问题：请说出单词jeopardise的词意；选项1：危及；选项2：偶遇；选项3：苹果；选项4：酱料；答案：1",
            { "问题：请说出单词jeopardise的词意；", {}, std::nullopt } },
        { "two correct-option lines: the first counts",
            "问题：X\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：2\n正确选项：4\n", { "X", abcd, 2 } },
        { "out-of-range digit", "问题：X\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：7\n", { "X", abcd, 7 } },
        { "no digit after the label", "问题：X\n正确选项：三\n", { "X", {}, std::nullopt } },
        { "CR ends the question: not read as one", "问题：X\r\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：4",
            { "问题：X\r\n", abcd, 4 } },
        { "empty", "", { "", {}, std::nullopt } },
    };
    for (const auto& row : cases) {
        const ParsedQuiz parsed = AiQuiz::parse(row.answer);
        EXPECT_EQ(parsed.question, row.expected.question) << row.name;
        EXPECT_EQ(parsed.options, row.expected.options) << row.name;
        EXPECT_EQ(parsed.correct, row.expected.correct) << row.name;
    }
}

TEST_F(AiStudyTest, QuizShowsNothingNewUntilTheCorrectOptionArrives)
{
    server.on("POST", kPath,
        FakeReply::stream(streamOf({ "问题：苹果的", "英文？\n选项1：pear\n选项2：apple\n", "选项3：plum\n选项4：fig\n正确",
            "选项：2\n", "多余" })));
    AiQuiz quiz("apple 苹果");
    QList<AiQuiz::Shown> shown;
    QObject::connect(&quiz, &AiQuiz::shownChanged, [&] { shown << quiz.shown(); });
    quiz.request();
    // Waits for the trailing extra part. It arrives after the correct option, so the whole stream
    // has been collected by then.
    ASSERT_TRUE(waitUntil([&] { return quiz.collected().endsWith("多余"); }));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest().json().toMap().value("content").toString(), AiStudyPrompts::quiz("apple 苹果"));
    // Refreshed from the part with the digit on, with every part after it.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].question, "苹果的英文？");
    EXPECT_EQ(shown[0].options, (QStringList { "pear", "apple", "plum", "fig" }));
    EXPECT_EQ(shown[0].correct, 2);
    // Only the shown correct option, 2, is right; 0 and 5 lie outside the four options and are
    // not.
    EXPECT_TRUE(quiz.isRight(2));
    for (int option : { 0, 1, 3, 4, 5 })
        EXPECT_FALSE(quiz.isRight(option)) << option;
}

TEST_F(AiStudyTest, QuizRefreshDropsTheEarlierStream)
{
    // The first question streams slowly; the second comes at once.
    const QList<QByteArray> slow = streamOf({ "问题：旧\n", "选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：1\n" });
    server.queue("POST", kPath, FakeReply::stream(slow, 20000));
    server.queue("POST", kPath,
        FakeReply::stream(streamOf({ "问题：新\n选项1：e\n选项2：f\n选项3：g\n选项4：h\n", "正确选项：4" })));
    AiQuiz quiz("card");
    int changes = 0;
    QObject::connect(&quiz, &AiQuiz::shownChanged, [&] { ++changes; });
    quiz.request();
    ASSERT_TRUE(waitUntil([&] { return quiz.collected() == "问题：旧\n"; }));
    // Before any correct option has been read, shown still holds its initial question text.
    EXPECT_EQ(quiz.shown().question, "问题") << "nothing shown before the correct option";

    // A new request empties collected at once but keeps shown. Parts still arriving from the slow
    // first stream are dropped, so the only change counted is the new stream's.
    quiz.request();
    EXPECT_EQ(quiz.collected(), "");
    EXPECT_EQ(quiz.shown().question, "问题") << "the old state stays until the new answer is read";
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_EQ(quiz.collected(), "问题：新\n选项1：e\n选项2：f\n选项3：g\n选项4：h\n正确选项：4");
    EXPECT_EQ(quiz.shown().question, "新");
    EXPECT_EQ(quiz.shown().correct, 4);
    // generation counts the requests made on this quiz: two here.
    EXPECT_EQ(quiz.generation(), 2u);
    EXPECT_EQ(server.requestCount(), 2);
}

} // namespace ai_study_test
