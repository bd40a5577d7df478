/*
 * Drives AiCardGenerator against a fake HTTP server through a whole run: a document is uploaded,
 * its extracted text is read back, AiCardRules splits the text into sections, and each section
 * goes out as one chat request whose reply is parsed into question–answer pairs. The fixture gives
 * the generator its own Preferences store in a temporary folder, so the record of uploaded file
 * ids is checked apart from the program's preferences, which hold the API key and signing secret.
 * Tests wait for isRunning to turn false, or for a signal, before they inspect recorded requests,
 * notices, status texts and pairs. The last tests save those pairs as numbered notes and cards and
 * read them back from the collection database.
 */
#include "NetTestFixture.h"

#include "common/Global.h"
#include "common/Translations.h"
#include "common/TimeUtil.h"
#include "service/collection/DbService.h"
#include "service/import/AiCardGenerator.h"
#include "service/import/AiCardRules.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <QTemporaryDir>

using testsupport::FakeReply;
using testsupport::RecordedRequest;
using testsupport::waitUntil;

namespace {

// Every request the generator makes to the file service is built on kFiles, so requestsTo can
// match uploads, content reads, listings and deletes by that one prefix.
const QString kFiles = QStringLiteral("/api/paas/v4/files");
const QString kChat = QStringLiteral("/api/paas/v4/chat/completions");
// The key comes back as the api_key claim of the tokens, and the secret is the HMAC key of their
// signatures; the first test also checks that neither the secret nor a token is printed to the
// log.
const QString kKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QString kSecret = QStringLiteral("Gen3ratorSecret9");

// Wraps content in the shape of a non-streaming chat completion: one choice whose message holds
// the reply text, serialised compactly.
QByteArray chatReply(const QString& content)
{
    const QJsonObject message { { "role", "assistant" }, { "content", content } };
    return QJsonDocument(QJsonObject { { "choices", QJsonArray { QJsonObject { { "message", message } } } } })
        .toJson(QJsonDocument::Compact);
}

// Reads the payload of a three-part dotted token by decoding the middle part as unpadded base64url
// and parsing it as a JSON object. Any other number of parts, or a payload that is not an object,
// gives an empty object, so a claim check then fails on a missing value instead of crashing.
QJsonObject claimsOf(const QByteArray& token)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(
        QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
        .object();
}

// True only when the third part equals the HMAC-SHA256 of "header.payload", keyed with the
// secret's UTF-8 bytes and encoded as unpadded base64url, which is the HS256 signature of a JWT.
bool signedWith(const QByteArray& token, const QString& secret)
{
    const QList<QByteArray> parts = token.split('.');
    return parts.size() == 3
        && QMessageAuthenticationCode::hash(parts[0] + '.' + parts[1], secret.toUtf8(), QCryptographicHash::Sha256)
               .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        == parts[2];
}

class AiCardGeneratorTest : public NetTest
{
protected:
    // The database must exist before the keys are stored. The pause between requests is set to
    // zero so runs end quickly, and every notice the generator emits is collected for comparison.
    void SetUp() override
    {
        NetTest::SetUp();
        AppCore::instance().init();
        ASSERT_TRUE(AppCore::instance().hasDb());
        AppCore::instance().sp().setString(ServiceConfig::kAiApiKeyKey, kKey);
        AppCore::instance().sp().setString(ServiceConfig::kAiSigningSecretKey, kSecret);
        generator.setPauseMs(0);
        QObject::connect(&generator, &AiCardGenerator::notice, [this](const QString& text) { notices << text; });
    }
    void TearDown() override { NetTest::TearDown(); }

    // Writes the bytes into the temporary folder and returns the path; the default bytes serve
    // tests that do not check the uploaded content.
    QString document(const QString& name, const QByteArray& bytes = "PK fake document")
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Polls with waitUntil's limit of 10000 and returns false if the generator is still running
    // when the limit is reached.
    bool runToEnd()
    {
        return waitUntil([this] { return !generator.isRunning(); }, 10000);
    }
    // A short document made into the cards of one chat reply; false when the run does not end.
    bool generate(const QString& name, const QString& reply)
    {
        // Standing replies: every upload gets the id f, so its content path is /f/content, and
        // every chat request gets the same reply.
        server.on("POST", kFiles, FakeReply::json(R"({"id":"f"})"));
        server.on("GET", kFiles + "/f/content", FakeReply::json(R"({"content":"short text"})"));
        server.on("POST", kChat, FakeReply::json(chatReply(reply)));
        generator.start(document(name));
        return runToEnd();
    }
    // Because the path is matched by prefix, kFiles also catches /files/<id> deletes and
    // /files/<id>/content reads.
    QList<RecordedRequest> requestsTo(const QString& method, const QString& prefix)
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests())
            if (request.method == method && request.path.startsWith(prefix))
                found << request;
        return found;
    }
    // A missing key reads as an empty list, so "never stored" and "all forgotten" compare equal.
    QStringList uploadedIds() const
    {
        return store.getStringList(AiCardGenerator::kUploadedFilesKey).value_or(QStringList());
    }
    // Joins each note to its card and keeps only notes whose id is at least since, in id order.
    // Callers read since from the millisecond clock just before saving, so the tests rely on new
    // note ids being no smaller than that reading.
    QList<QVariantMap> newNotes(qint64 since)
    {
        return AppCore::instance().db().rawQuery(
            "SELECT n.id, n.flds, n.sfld, n.mid, c.id AS cid, c.did FROM notes n JOIN cards c ON c.nid = n.id "
            "WHERE n.id >= ? ORDER BY n.id", { since });
    }

    // Declaration order matters because members are built in this order: folder exists before
    // store takes a path inside it, and store exists before generator is given it.
    QTemporaryDir folder;
    // The generator's own store: what it remembers of its uploads is kept here.
    Preferences store { folder.filePath("generator-preferences.json") };
    // The generator has no parent and keeps its uploaded-file list in store, not in the program's
    // preferences.
    AiCardGenerator generator { nullptr, store };
    QStringList notices;
};

TEST_F(AiCardGeneratorTest, UploadsReadsTheTextAndAsksForEachSection)
{
    // Two lines of 150 and 120 characters. The test below pins how AiCardRules splits them, two
    // sections with the first keeping a leading line break, before it uses those sections to check
    // each prompt.
    const QString first = QString(150, u'甲');
    const QString second = QString(120, u'乙');
    server.on("POST", kFiles, FakeReply::json(R"({"id":"file-7f3a","object":"file"})"));
    server.on("GET", kFiles + "/file-7f3a/content",
        FakeReply::json(QJsonDocument(QJsonObject { { "content", first + "\n" + second } }).toJson()));
    // The two queued chat replies answer the two section requests in order. The first uses Chinese
    // markers and holds two pairs, one of them on a single line; the second uses English markers.
    server.queue("POST", kChat, FakeReply::json(chatReply("问题：甲是什么\n答案：第一个字\n问题：乙 答案：第二个")));
    server.queue("POST", kChat, FakeReply::json(chatReply("Question: What follows?\nAnswer: 乙")));
    QSignalSpy changed(&generator, &AiCardGenerator::changed);

    generator.start(document("生物 笔记.docx", "DOCX-BYTES"));
    ASSERT_TRUE(runToEnd());

    // The upload, the content read, then one chat request per section: four requests, in that
    // order.
    ASSERT_EQ(server.requestCount(), 4);
    const QList<RecordedRequest> requests = server.requests();
    const RecordedRequest& upload = requests[0];
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, kFiles);
    ASSERT_TRUE(upload.part("file"));
    EXPECT_EQ(upload.part("file")->fileName, QStringLiteral("生物 笔记.docx"));
    EXPECT_EQ(upload.part("file")->content, "DOCX-BYTES");
    ASSERT_TRUE(upload.part("purpose"));
    EXPECT_EQ(upload.part("purpose")->content, "file-extract");
    const QByteArray uploadToken = upload.header("authorization");
    EXPECT_TRUE(signedWith(uploadToken, kSecret));
    const QJsonObject uploadClaims = claimsOf(uploadToken);
    EXPECT_EQ(uploadClaims.value("api_key").toString(), kKey);
    // The upload token carries the key and a span of 600000 between timestamp and exp. The run
    // token below spans 3000000, so the two are separate tokens.
    EXPECT_EQ(uploadClaims.value("exp").toInteger() - uploadClaims.value("timestamp").toInteger(), 600000);

    const RecordedRequest& content = requests[1];
    EXPECT_EQ(content.method, "GET");
    EXPECT_EQ(content.path, kFiles + "/file-7f3a/content");
    EXPECT_EQ(content.header("content-type"), "application/json");
    // The fake server's HTTP library does not read bodies of GET requests: check what was announced.
    EXPECT_EQ(content.header("content-length"), QByteArray::number(QByteArray(R"({"model":"glm-4-flashx","stream":true})").size()));
    const QByteArray runToken = content.header("authorization");
    EXPECT_TRUE(signedWith(runToken, kSecret));
    EXPECT_EQ(claimsOf(runToken).value("exp").toInteger() - claimsOf(runToken).value("timestamp").toInteger(),
        3000000);

    const QStringList sections { "\n" + first, second };
    ASSERT_EQ(AiCardRules::splitTextIntoSections(first + "\n" + second), sections);
    for (int i = 0; i < 2; ++i) {
        const RecordedRequest& chat = requests[2 + i];
        EXPECT_EQ(chat.method, "POST");
        EXPECT_EQ(chat.path, kChat);
        EXPECT_EQ(chat.header("authorization"), runToken) << "one token serves the run";
        EXPECT_EQ(chat.header("content-type"), "application/json");
        // Each body is the non-streaming model call with one user message: the Chinese prompt
        // followed directly by the section text, with no separator.
        const QVariantMap message { { "role", "user" }, { "content", AiCardRules::chinesePrompt() + sections[i] } };
        EXPECT_EQ(chat.json().toMap(),
            (QVariantMap { { "model", "glm-4-flashx" }, { "messages", QVariantList { message } }, { "stream", false } }))
            << i;
    }

    // Pairs come out in section order. The status shows answered sections over total sections, and
    // uploadText is the upload progress ending in a percent sign.
    EXPECT_EQ(generator.pairs(),
        (QList<AiCardRules::Pair> { { "甲是什么", "第一个字" }, { "乙", "第二个" }, { "What follows?", "乙" } }));
    EXPECT_EQ(generator.fileTitle(), QStringLiteral("生物 笔记"));
    EXPECT_EQ(generator.statusText(), changeLangeString("卡片制作中") + " 2/2");
    EXPECT_TRUE(generator.uploadText().startsWith(changeLangeString(QStringLiteral("上传"))));
    EXPECT_TRUE(generator.uploadText().endsWith(u'%'));
    // After a successful run the uploaded id is remembered and no notice is raised.
    EXPECT_EQ(uploadedIds(), QStringList { "file-7f3a" });
    EXPECT_TRUE(notices.isEmpty());
    // Neither the secret nor a token reaches the log.
    for (const QString& line : log->messages()) {
        EXPECT_FALSE(line.contains(kSecret)) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(runToken))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(uploadToken))) << line.toStdString();
    }
}

TEST_F(AiCardGeneratorTest, EnglishInterfaceSendsTheEnglishPromptAndSkipsFailedSections)
{
    // With the interface language set to en, the prompt switches to englishPrompt. The four
    // 150-character lines give four sections.
    generator.setLanguageCode(QStringLiteral("en"));
    const QString text = QString(150, u'a') + "\n" + QString(150, u'b') + "\n" + QString(150, u'c') + "\n"
        + QString(150, u'd');
    // A numeric id is accepted and appears as 42 in the content path.
    server.on("POST", kFiles, FakeReply::json(R"({"id":42})"));
    server.on("GET", kFiles + "/42/content", FakeReply::json(QJsonDocument(QJsonObject { { "content", text } }).toJson()));
    // The first three sections fail in three ways: a 429 with an error object, a 200 body without
    // choices, and a body that is not JSON. Only the fourth yields a pair.
    server.queue("POST", kChat, FakeReply::json(R"({"error":{"code":"1302","message":"busy"}})", 429));
    server.queue("POST", kChat, FakeReply::json(R"({"error":"no choices"})"));
    server.queue("POST", kChat, FakeReply::bytes("not json", "text/plain"));
    server.queue("POST", kChat, FakeReply::json(chatReply("Question: d? Answer: D")));

    generator.start(document("notes.pdf"));
    ASSERT_TRUE(runToEnd());

    const auto chats = requestsTo("POST", kChat);
    ASSERT_EQ(chats.size(), 4) << "a failed section does not end the run";
    EXPECT_EQ(chats[3].json().toMap()["messages"].toList()[0].toMap()["content"].toString(),
        AiCardRules::englishPrompt() + QString(150, u'd'));
    EXPECT_EQ(generator.pairs(), (QList<AiCardRules::Pair> { { "d?", "D" } }));
    EXPECT_EQ(generator.statusText(), changeLangeString("卡片制作中") + " 1/4") << "only answered sections count";
}

TEST_F(AiCardGeneratorTest, FailedContentRequestEndsTheRunWithAMessage)
{
    server.on("POST", kFiles, FakeReply::json(R"({"id":"file-1"})"));
    // A 500 on the content read stops the run before any section is asked for. finished still
    // fires once, and both the status and the notice name the analysis failure.
    server.on("GET", kFiles + "/file-1/content", FakeReply::json(R"({"error":"gone"})", 500));
    QSignalSpy finished(&generator, &AiCardGenerator::finished);

    generator.start(document("a.docx"));
    ASSERT_TRUE(runToEnd());

    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(requestsTo("POST", kChat).isEmpty());
    EXPECT_EQ(generator.statusText(), changeLangeString("文件分析失败"));
    EXPECT_EQ(notices, QStringList { changeLangeString("读取文件内容失败，请重新尝试～") });
}

TEST_F(AiCardGeneratorTest, CleanUpAfterAFailedUploadDeletesOnlyFilesThisProgramUploaded)
{
    // Two ids that the generator uploaded earlier are already in its own store.
    store.setStringList(AiCardGenerator::kUploadedFilesKey, { "ours-1", "ours-2" });
    // A decoy in the program's store: a generator given its own store never reads or changes it.
    AppCore::instance().sp().setStringList(AiCardGenerator::kUploadedFilesKey, { "program-1" });
    // The 413 on upload leads to a cleanup: the generator lists the server's files and deletes
    // only the ids it remembers, so someone-else and program-1 are left alone.
    server.on("POST", kFiles, FakeReply::json(R"({"error":"too large"})", 413));
    server.on("GET", kFiles,
        FakeReply::json(
            R"({"data":[{"id":"someone-else"},{"id":"ours-1"},{"id":"program-1"},{"id":"ours-2"}],"object":"list"})"));
    server.on("DELETE", kFiles + "/ours-1", FakeReply::json(R"({"deleted":true})"));
    // ours-2 is already gone on the server. Its 404 is treated like a successful delete, so both
    // ids leave the store.
    server.on("DELETE", kFiles + "/ours-2", FakeReply::json(R"({"error":"not found"})", 404));
    QSignalSpy cleanupStarted(&generator, &AiCardGenerator::cleanupStarted);
    QSignalSpy cleanupFinished(&generator, &AiCardGenerator::cleanupFinished);

    generator.start(document("big.pdf"));
    // The wait is on cleanupFinished, so every delete has been answered before the deletes are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return cleanupFinished.count() == 1; }, 10000));

    QStringList deleted;
    for (const RecordedRequest& request : requestsTo("DELETE", kFiles)) {
        deleted << request.path;
        const QJsonObject claims = claimsOf(request.header("authorization"));
        // Delete tokens use the same 600000 span as the upload token.
        EXPECT_EQ(claims.value("exp").toInteger() - claims.value("timestamp").toInteger(), 600000);
    }
    EXPECT_EQ(deleted, (QStringList { kFiles + "/ours-1", kFiles + "/ours-2" }));
    EXPECT_GE(cleanupStarted.count(), 1);
    EXPECT_TRUE(uploadedIds().isEmpty()) << "deleted and already-gone files are forgotten";
    EXPECT_EQ(AppCore::instance().sp().getStringList(AiCardGenerator::kUploadedFilesKey),
        QStringList { "program-1" });
    EXPECT_EQ(notices, QStringList { changeLangeString("文件上传失败，请重新尝试～") });
    EXPECT_FALSE(generator.isRunning());
}

TEST_F(AiCardGeneratorTest, AFailedStepSaysWhichOneFailedAndRetryRepeatsIt)
{
    const QString missing = folder.filePath("gone.pdf");
    // Each row names a step, how to make only that step fail, and the step and message the
    // generator must report.
    const struct {
        const char* name;
        std::function<void(testsupport::FakeServer&)> breakStep;
        bool missingFile;
        AiCardGenerator::Step step;
        QString message;
    } cases[] = {
        { "the file cannot be read", [](testsupport::FakeServer&) {}, true, AiCardGenerator::Step::Reading,
            "文件读取失败，请检查文件后重新尝试～" },
        { "the upload is refused",
            [](testsupport::FakeServer& server) {
                // A queued reply answers the next matching request once, ahead of the standing
                // reply set with on. The retry therefore reaches the working reply.
                server.queue("POST", kFiles, FakeReply::json(R"({"error":"busy"})", 503));
            },
            false, AiCardGenerator::Step::Upload, "文件上传失败，请重新尝试～" },
        { "the upload's connection breaks off",
            [](testsupport::FakeServer& server) { server.queue("POST", kFiles, FakeReply::broken()); }, false,
            AiCardGenerator::Step::Upload, "文件上传失败，请重新尝试～" },
        { "the text cannot be read back",
            [](testsupport::FakeServer& server) {
                server.queue("GET", kFiles + "/f/content", FakeReply::json(R"({"error":"gone"})", 500));
            },
            false, AiCardGenerator::Step::Content, "读取文件内容失败，请重新尝试～" },
        { "every generation request fails",
            [](testsupport::FakeServer& server) {
                // The short document makes one section, so a single refused chat request means one
                // failed section, and the count in the message is 1.
                server.queue("POST", kChat, FakeReply::json(R"({"error":"busy"})", 429));
            },
            false, AiCardGenerator::Step::Generation, changeLangeString("有%1段内容生成卡片失败，请重新尝试～").arg(1) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // One generator runs every row, so each row clears the requests and notices, registers the
        // standing replies again and measures pairs against pairsBefore.
        server.clearRequests();
        notices.clear();
        server.on("POST", kFiles, FakeReply::json(R"({"id":"f"})"));
        server.on("GET", kFiles + "/f/content", FakeReply::json(R"({"content":"short text"})"));
        server.on("GET", kFiles, FakeReply::json(R"({"data":[]})"));
        server.on("DELETE", kFiles + "/f", FakeReply::json(R"({"deleted":true})"));
        server.on("POST", kChat, FakeReply::json(chatReply("问题：Q 答案：A")));
        row.breakStep(server);
        const QString path = document("notes.pdf");
        QSignalSpy failed(&generator, &AiCardGenerator::failed);
        const int pairsBefore = int(generator.pairs().size());

        // The missing-file row starts on a path that does not exist, so it fails before any
        // request is sent.
        generator.start(row.missingFile ? missing : path);
        ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 10000));
        EXPECT_FALSE(generator.isRunning());
        EXPECT_EQ(generator.failedStep(), row.step);
        EXPECT_EQ(failed.first().first().toString(), changeLangeString(row.message));
        EXPECT_EQ(notices, QStringList { changeLangeString(row.message) });
        EXPECT_TRUE(generator.canRetry());
        // A failed upload shows no share of it as sent.
        if (row.step == AiCardGenerator::Step::Upload) {
            EXPECT_TRUE(generator.uploadText().isEmpty()) << generator.uploadText().toStdString();
        }
        // Copying the document to the missing path lets the retry read it. The path is removed
        // again at the end of each row.
        if (row.missingFile) {
            EXPECT_EQ(server.requestCount(), 0);
            QFile::copy(path, missing);
        }

        // The step works now: a retry runs it again and the run completes.
        notices.clear();
        // retry repeats the failed step and the steps after it. A complete run resets failedStep
        // to None, clears canRetry and adds the single pair from the short text.
        generator.retry();
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(generator.failedStep(), AiCardGenerator::Step::None);
        EXPECT_FALSE(generator.canRetry());
        EXPECT_EQ(generator.pairs().size(), pairsBefore + 1);
        EXPECT_EQ(notices, QStringList());
        QFile::remove(missing);
    }
}

TEST_F(AiCardGeneratorTest, RetryAsksAgainOnlyForTheSectionsThatGotNoAnswer)
{
    const QString text = QString(150, u'a') + "\n" + QString(150, u'b') + "\n" + QString(150, u'c');
    server.on("POST", kFiles, FakeReply::json(R"({"id":"f"})"));
    server.on("GET", kFiles + "/f/content", FakeReply::json(QJsonDocument(QJsonObject { { "content", text } }).toJson()));
    // The three section requests get A, an error, then C, in that order. The standing reply B
    // answers any later chat request, which here can only be the retry.
    server.queue("POST", kChat, FakeReply::json(chatReply("问题：A 答案：1")));
    server.queue("POST", kChat, FakeReply::json(R"({"error":"busy"})", 429));
    server.queue("POST", kChat, FakeReply::json(chatReply("问题：C 答案：3")));
    server.on("POST", kChat, FakeReply::json(chatReply("问题：B 答案：2")));
    generator.start(document("three.txt"));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(generator.failedStep(), AiCardGenerator::Step::Generation);
    EXPECT_EQ(notices, QStringList { changeLangeString("有%1段内容生成卡片失败，请重新尝试～").arg(1) });
    EXPECT_EQ(generator.statusText(), changeLangeString("卡片制作中") + " 2/3");

    // Clearing the requests first means chats holds only what the retry sent: one request, for the
    // b section.
    server.clearRequests();
    generator.retry();
    ASSERT_TRUE(runToEnd());
    const auto chats = requestsTo("POST", kChat);
    ASSERT_EQ(chats.size(), 1);
    EXPECT_TRUE(chats[0].json().toMap()["messages"].toList()[0].toMap()["content"].toString().endsWith(QString(150, u'b')));
    // The retried pair is appended after the pairs kept from the first run, and the status reaches
    // 3/3.
    EXPECT_EQ(generator.pairs(), (QList<AiCardRules::Pair> { { "A", "1" }, { "C", "3" }, { "B", "2" } }));
    EXPECT_EQ(generator.statusText(), changeLangeString("卡片制作中") + " 3/3");
    EXPECT_FALSE(generator.canRetry());
}

TEST_F(AiCardGeneratorTest, SaveWritesNumberedNotesIntoANewDeckNamedAfterTheFile)
{
    // generate makes one section, so this one reply gives three pairs.
    ASSERT_TRUE(generate("化学.txt", "问题：Q1 答案：A1\n问题：Q2 答案：A2\n问题：Q3 答案：A3"));
    ASSERT_EQ(generator.pairs().size(), 3);

    const qint64 since = TimeUtil::nowMilliseconds();
    // With no deck given, a new deck named after the file title (the name without its extension)
    // is created.
    const auto saved = generator.save(AppCore::instance().db(), std::nullopt);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(saved.data.written, 3);
    const auto decks = AppCore::instance().db().rawQuery("SELECT decks FROM col");
    // All decks are stored as one JSON object in col, and the new deck is found there by its name.
    const QJsonObject deckRecords = QJsonDocument::fromJson(decks[0].value("decks").toString().toUtf8()).object();
    qint64 deckId = 0;
    for (const QJsonValue& deck : deckRecords)
        if (deck.toObject().value("name").toString() == QStringLiteral("化学"))
            deckId = deck.toObject().value("id").toInteger();
    ASSERT_NE(deckId, 0);

    const auto notes = newNotes(since);
    ASSERT_EQ(notes.size(), 3);
    QSet<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        const QString number = QString::number(i + 1);
        // Each note is numbered by its position: the question field is "n Qn", fields are
        // separated by the 0x1f unit separator, and the sort field is the numbered question.
        EXPECT_EQ(notes[i].value("flds").toString(), number + " Q" + number + "\x1f" "A" + number);
        EXPECT_EQ(notes[i].value("sfld").toString(), number + " Q" + number);
        EXPECT_EQ(notes[i].value("mid").toLongLong(), 1000000000000LL);
        EXPECT_EQ(notes[i].value("did").toLongLong(), deckId);
        ids << notes[i].value("id").toLongLong() << notes[i].value("cid").toLongLong();
    }
    // Three notes and three cards, with six distinct ids between them.
    EXPECT_EQ(ids.size(), 6);

    // Saving again writes the same pairs again, into the picked deck this time.
    const auto again = generator.save(AppCore::instance().db(), QVariantMap { { "id", 1 }, { "name", "Default" } });
    ASSERT_TRUE(again.ok());
    int inDefault = 0;
    for (const QVariantMap& note : newNotes(since))
        inDefault += note.value("did").toLongLong() == 1;
    EXPECT_EQ(inDefault, 3);
}

// A write that fails leaves nothing: the deck made for the save goes with its cards, whether
// the failure ends the transaction or every pair is refused.
TEST_F(AiCardGeneratorTest, ASaveThatFailsLeavesNoEmptyDeck)
{
    struct Case {
        const char* name;
        SqlText trigger;
    };
    // A TEMP trigger exists only on this connection. RAISE(ROLLBACK) on card inserts ends the
    // whole transaction. RAISE(ABORT) on note inserts fails each note's statement while the
    // transaction goes on, so every pair is refused.
    const Case cases[] = {
        { "the write ends the transaction",
            "CREATE TEMP TRIGGER fail_save BEFORE INSERT ON cards BEGIN SELECT RAISE(ROLLBACK, 'disk I/O error'); END" },
        { "every pair refused",
            "CREATE TEMP TRIGGER fail_save BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'refused'); END" },
    };
    ASSERT_TRUE(generate("物理.txt", "问题：Q1 答案：A1\n问题：Q2 答案：A2"));
    ASSERT_EQ(generator.pairs().size(), 2);
    DbService& db = AppCore::instance().db();
    // Reads the deck names fresh from col and sorts them, so a leftover deck shows up as an extra
    // name.
    const auto deckNames = [&] {
        QStringList names;
        const QJsonObject records
            = QJsonDocument::fromJson(db.rawQuery("SELECT decks FROM col")[0].value("decks").toString().toUtf8()).object();
        for (const QJsonValue& deck : records)
            names.append(deck.toObject().value("name").toString());
        names.sort();
        return names;
    };
    const QStringList decksBefore = deckNames();
    const qint64 notesBefore = db.count("notes");
    const qint64 cardsBefore = db.count("cards");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute(c.trigger);
        const auto saved = generator.save(db, std::nullopt);
        // The trigger is dropped before the checks, so the next row and the final save run without
        // it.
        db.execute("DROP TRIGGER temp.fail_save");
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.shownMessage(), changeLangeString("制卡失败，没有写入任何卡片"));
        EXPECT_EQ(deckNames(), decksBefore);
        EXPECT_EQ(db.count("notes"), notesBefore);
        EXPECT_EQ(db.count("cards"), cardsBefore);
        // Neither kind of failure leaves a transaction open.
        EXPECT_FALSE(db.inTransaction());
    }
    // With the write working again, the same save makes the deck and its cards.
    ASSERT_TRUE(generator.save(db, std::nullopt).ok());
    EXPECT_TRUE(deckNames().contains("物理"));
    EXPECT_EQ(db.count("cards"), cardsBefore + 2);
}

TEST_F(AiCardGeneratorTest, ANoteWithoutAQuestionSortsByItsAnswer)
{
    // The first pair in the reply has an empty question.
    ASSERT_TRUE(generate("sort.txt", "问题：答案：A1\n问题：Q2 答案：A2"));
    ASSERT_EQ(generator.pairs().size(), 2);
    const qint64 since = TimeUtil::nowMilliseconds();
    ASSERT_TRUE(generator.save(AppCore::instance().db(), QVariantMap { { "id", 1 }, { "name", "Default" } }).ok());
    const auto notes = newNotes(since);
    ASSERT_EQ(notes.size(), 2);
    // The question field holds only the number, while sfld falls back to the answer so the note
    // still sorts by text.
    EXPECT_EQ(notes[0].value("flds").toString(), "1 \x1f" "A1");
    EXPECT_EQ(notes[0].value("sfld").toString(), "1 A1");
    EXPECT_EQ(notes[1].value("sfld").toString(), "2 Q2");
}

TEST_F(AiCardGeneratorTest, SaveWithoutPairsWritesNothingAndSaysSo)
{
    // Decks are counted as the keys of the col decks object before and after, so a save with no
    // pairs must not add even an empty deck.
    const int decksBefore = int(QJsonDocument::fromJson(
        AppCore::instance().db().rawQuery("SELECT decks FROM col")[0].value("decks").toString().toUtf8())
            .object().size());
    const auto saved = generator.save(AppCore::instance().db(), std::nullopt);
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.shownMessage().isEmpty());
    EXPECT_EQ(saved.shownMessage(), changeLangeString("暂无卡片可保存"));
    EXPECT_EQ(QJsonDocument::fromJson(
        AppCore::instance().db().rawQuery("SELECT decks FROM col")[0].value("decks").toString().toUtf8())
                  .object().size(),
        decksBefore);
}

} // namespace
