/*
 * Drives the study aid sheets (memory aid, word lookup, quiz) against a fake chat server that
 * streams answers as server-sent events. Each test sets the server's reply for the chat path,
 * opens a sheet over a shown window, then polls with waitUntil until the streamed text, the saved
 * cache file, a toast or the wait note reaches the expected state. streamOf builds the reply
 * bodies, and promptOf reads back the prompt a sheet sent so it can be compared with what
 * AiStudyPrompts builds. The memory aid opens through an overlay route kept in route, which tests
 * close or reset before the next sheet.
 */
#include "../net/NetTestFixture.h"
#include "App.h"
#include "AudioClip.h"
#include "common/Translations.h"
#include "component/OverlayRoute.h"
#include "page/study/AiAnswerView.h"
#include "page/study/AiWaitNote.h"
#include "page/study/CustomTextSelectionToolbar.h"
#include "page/study/LxStudyAIRememberWidget.h"
#include "page/study/LxStudyCheckWordWidget.h"
#include "page/study/LxStudyPracticeWidget.h"
#include "service/ai/AiMemoryAid.h"
#include "service/ai/AiQuiz.h"
#include "service/ai/AiStudyPrompts.h"
#include "common/net/ChatStreamCall.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace ai_study_aids_test {

using testsupport::FakeReply;
using testsupport::waitUntil;

namespace {

// Chat path the fake server answers on; every aid in these tests is served through it.
const QString kPath = QStringLiteral("/api/paas/v4/chat/completions");
// Default card content; the memory aid's saved answer is looked up by content, so cachePath,
// cachedAnswer and saveAnswer all take this same string.
const QString kContent = QStringLiteral("apple 苹果");

// Builds one streamed chunk the way the chat service sends it: a JSON object whose
// choices[0].delta.content holds the part, prefixed with "data: " and ended by a blank line. For
// "ab" that is data: {"choices":[{"delta":{"content":"ab"}}]} and two newlines.
QByteArray event(const QString& content)
{
    const QVariantMap chunk { { "choices",
        QVariantList { QVariantMap { { "delta", QVariantMap { { "content", content } } } } } } };
    return "data: " + QJsonDocument::fromVariant(chunk).toJson(QJsonDocument::Compact) + "\n\n";
}

// End-of-stream marker; a reply made of this alone carries no text, which the empty answer case
// below relies on.
const QByteArray kDone = "data: [DONE]\n\n";

// Turns each part into its own event and appends kDone, so streamOf({"a", "b"}) yields three
// chunks and the sheet sees the parts arrive one at a time.
QList<QByteArray> streamOf(const QStringList& parts)
{
    QList<QByteArray> chunks;
    for (const QString& part : parts)
        chunks << event(part);
    return chunks << kDone;
}

// The prompt is the top-level "content" field of the recorded request's JSON body.
QString promptOf(const testsupport::RecordedRequest& request)
{
    return request.json().toMap().value("content").toString();
}

} // namespace

// Fixture whose shown window is the parent every sheet is opened over or created on, so visibility
// checks on child widgets can pass.
class AiStudyAidsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        window.resize(800, 900);
        window.show();
    }

    // Keeps the route so the test can close the sheet later; findChild gives nullptr when the
    // route's content holds no memory aid.
    LxStudyAIRememberWidget* openAid(const QString& content = kContent)
    {
        route = LxStudyAIRememberWidget::open(&window, "英语", content, "BV001_streaming");
        return static_cast<LxStudyAIRememberWidget*>(route->content()->findChild<LxStudyAIRememberWidget*>());
    }

    // Selects the first occurrence of the text in the card-text tab as a mouse would.
    static void select(LxStudyAIRememberWidget* aid, const QString& text)
    {
        // Positions come from cardContent(), so they match the view only while it shows the card
        // text unchanged, which the copy test checks.
        QTextEdit* view = aid->contentView();
        QTextCursor cursor(view->document());
        const int start = int(aid->cardContent().indexOf(text));
        cursor.setPosition(start);
        cursor.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        // Ends with a mouse release over the middle of the selected text, as at the end of a drag.
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->cursorRect(cursor).center());
    }

    // Gives nullptr both while no toolbar is open and when no button carries the translated label,
    // so tests can poll it until the toolbar appears.
    static QPushButton* toolbarButton(LxStudyAIRememberWidget* aid, const QString& label)
    {
        if (!aid->selectionToolbar())
            return nullptr;
        for (auto* button : aid->selectionToolbar()->findChildren<SelectionToolBarButton*>()) {
            if (button->text() == changeLangeString(label))
                return button;
        }
        return nullptr;
    }

    QWidget window;
    // Guarded pointer: it turns null once the route is destroyed, which tests wait on after
    // closing it.
    QPointer<OverlayRoute> route;
};

TEST_F(AiStudyAidsTest, MemoryAidStreamsRendersSavesAndReopensFromTheSave)
{
    // The three parts hold a heading, bold text with raw HTML (an image naming a local file), an
    // emoji shortcode and a table, spread out by the second argument so the first can be seen
    // alone.
    server.on("POST", kPath,
        FakeReply::stream(streamOf({ "# 苹果\n\n", "**粗体** <b>raw</b> <img src=\"file:///etc/hostname\"> :smile:",
                              "\n\n| a | b |\n|---|---|\n| 1 | 2 |\n" }),
            1000));
    LxStudyAIRememberWidget* aid = openAid();
    ASSERT_NE(aid, nullptr);
    EXPECT_EQ(aid->tab(), 0);
    // With only the first part in, the shown plain text already lacks the "# " marker, so markdown
    // is applied while the answer streams.
    ASSERT_TRUE(waitUntil([&] { return aid->answer() == "# 苹果\n\n"; })) << "the first part shows alone";
    EXPECT_EQ(aid->answerView()->toPlainText().trimmed(), "苹果");

    // The cache file appears once the stream is done; only then are the single request and its
    // prompt, built from the same subject, content and "zh", checked.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(AiMemoryAid::cachePath(kContent)); }));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(promptOf(server.lastRequest()), AiStudyPrompts::memoryAid("英语", kContent, "zh"));

    // Markdown applied, HTML from the answer shown as text and nothing it names loaded.
    QTextDocument* document = aid->answerView()->document();
    // The shown text keeps the HTML tags as literal text, turns :smile: into 😄, consumes the **
    // markers and starts with a heading block.
    const QString shown = document->toPlainText();
    EXPECT_TRUE(shown.contains("<b>raw</b>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<img src=\"file:///etc/hostname\">")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("😄"));
    EXPECT_FALSE(shown.contains("**"));
    EXPECT_GT(document->firstBlock().blockFormat().headingLevel(), 0);
    bool bold = false;
    // Walks every fragment of every block; the last fragment holding 粗体 decides whether its weight
    // is at least bold.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains("粗体"))
                bold = it.fragment().charFormat().fontWeight() >= QFont::Bold;
        }
    }
    EXPECT_TRUE(bold);
    // No image element in the document's HTML means the answer's <img> tag stayed text and nothing
    // it names was loaded.
    EXPECT_FALSE(document->toHtml().contains("<img"));
    EXPECT_TRUE(document->toHtml().contains("<table")) << "GitHub tables";

    // Reopening waits until the guarded route is null, so the second open builds a new sheet
    // instead of finding the old one.
    route->close();
    ASSERT_TRUE(waitUntil([&] { return route.isNull(); }));
    aid = openAid();
    // The reopened sheet shows all three parts joined exactly, and the request count stays at one.
    EXPECT_EQ(aid->answer(), "# 苹果\n\n**粗体** <b>raw</b> <img src=\"file:///etc/hostname\"> :smile:\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
    EXPECT_EQ(server.requestCount(), 1) << "no request for a saved answer";
}

// Closing the sheet after the first part does not cut the request short: the cache ends up with
// all three parts joined.
TEST_F(AiStudyAidsTest, SheetClosedMidStreamStillSavesTheCompleteAnswer)
{
    server.on("POST", kPath, FakeReply::stream(streamOf({ "第一段", "第二段", "第三段" }), 1000));
    QPointer<LxStudyAIRememberWidget> aid = openAid();
    ASSERT_TRUE(waitUntil([&] { return aid->answer() == "第一段"; }));
    route->close();
    // aid is a QPointer here, so it can be polled after the widget is deleted.
    ASSERT_TRUE(waitUntil([&] { return aid.isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return AiMemoryAid::cachedAnswer(kContent).has_value(); }));
    EXPECT_EQ(*AiMemoryAid::cachedAnswer(kContent), "第一段第二段第三段");
}

// A saved answer makes the sheet show it without a request; the bar's copy and the toolbar's copy
// are both checked through the clipboard.
TEST_F(AiStudyAidsTest, SelectionToolbarCopiesTheSelectionAndTheBarCopiesTheContent)
{
    ASSERT_TRUE(AiMemoryAid::saveAnswer(kContent, "解释"));
    LxStudyAIRememberWidget* aid = openAid();
    EXPECT_EQ(aid->answer(), "解释");

    // The bar's 复制 copies the card content, also while the answer is shown.
    QApplication::clipboard()->clear();
    QTest::mouseClick(aid->findChild<QPushButton*>("aiCopyContent"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), kContent);
    // toasts() lists the toast texts shown so far in order; value(0) gives an empty string when
    // none came.
    EXPECT_EQ(toasts().value(0), changeLangeString("复制成功"));

    QTest::mouseClick(aid->findChild<QPushButton*>("aiTab1"), Qt::LeftButton);
    ASSERT_EQ(aid->tab(), 1);
    EXPECT_TRUE(aid->contentView()->isVisible());
    EXPECT_EQ(aid->contentView()->toPlainText(), kContent);
    // A release with nothing selected must leave the toolbar closed.
    QTest::mouseRelease(aid->contentView()->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(aid->selectionToolbar(), nullptr) << "nothing selected, no toolbar";

    select(aid, "苹果");
    // The toolbar offers 复制, 朗读 and 查词 in that order, each translated through changeLangeString.
    ASSERT_TRUE(waitUntil([&] { return aid->selectionToolbar() && aid->selectionToolbar()->isVisible(); }));
    EXPECT_EQ(aid->selectionToolbar()->labels(),
        (QStringList { changeLangeString("复制"), changeLangeString("朗读"), changeLangeString("查词") }));
    QTest::mouseClick(toolbarButton(aid, "复制"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "苹果");
    EXPECT_EQ(aid->selectedText(), "苹果") << "the selection stays";

    // Clearing the selection in code, without any mouse event, is enough to close the toolbar.
    QTextCursor cursor = aid->contentView()->textCursor();
    cursor.clearSelection();
    aid->contentView()->setTextCursor(cursor);
    EXPECT_TRUE(waitUntil([&] { return aid->selectionToolbar() == nullptr; }));
}

// Each 查词 click sends a new request and opens its own sheet; the prompt is checked after each
// click against wordLookup for the selected word.
TEST_F(AiStudyAidsTest, LookUpAsksAboutTheSelectedWordAndShowsThePlainAnswer)
{
    ASSERT_TRUE(AiMemoryAid::saveAnswer(kContent, "解释"));
    server.on("POST", kPath, FakeReply::stream(streamOf({ "**apple** ", "/ˈæp.əl/\n", "苹果" })));
    // English interface while the prompt is still expected to match wordLookup, so the lookup
    // prompt does not follow the interface language.
    globals::uiLanguageCode = "en";
    LxStudyAIRememberWidget* aid = openAid();
    aid->setTab(1);
    for (int time = 1; time <= 2; ++time) {
        select(aid, "apple");
        ASSERT_TRUE(waitUntil([&] { return toolbarButton(aid, "查词") != nullptr; }));
        QTest::mouseClick(toolbarButton(aid, "查词"), Qt::LeftButton);
        ASSERT_TRUE(server.waitForRequests(time)) << "every lookup asks again";
        EXPECT_EQ(promptOf(server.lastRequest()), AiStudyPrompts::wordLookup("英语", "apple"))
            << "Chinese whatever the interface language";
    }
    // Both lookups leave a sheet under the window; only the last one is checked for the streamed
    // answer.
    QList<LxStudyCheckWordWidget*> sheets = window.findChildren<LxStudyCheckWordWidget*>();
    ASSERT_EQ(sheets.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return sheets.last()->answer() == "**apple** /ˈæp.əl/\n苹果"; }));
    EXPECT_EQ(sheets.last()->findChild<QLabel*>("wordAnswer")->text(), "**apple** /ˈæp.əl/\n苹果");
    // Plain text format keeps the ** markers visible instead of rendering them.
    EXPECT_EQ(sheets.last()->findChild<QLabel*>("wordAnswer")->textFormat(), Qt::PlainText);
}

// toneMp3() is the clip the fake speech endpoint returns, base64-encoded in "data"; an empty clip
// makes the test meaningless, hence the guard.
TEST_F(AiStudyAidsTest, ReadingASelectionTwiceSynthesizesItOnce)
{
    ASSERT_FALSE(toneMp3().isEmpty()) << "ffmpeg made no clip";
    ASSERT_TRUE(AiMemoryAid::saveAnswer(kContent, "解释"));
    // Sends the speech requests to the fake server by overriding the configured host.
    AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey, server.baseUrl());
    server.on("POST", "/api/v1/tts",
        FakeReply::json(QVariantMap { { "code", 3000 }, { "data", QString::fromLatin1(toneMp3().toBase64()) } }));
    LxStudyAIRememberWidget* aid = openAid();
    aid->setTab(1);
    select(aid, "apple");
    ASSERT_TRUE(waitUntil([&] { return toolbarButton(aid, "朗读") != nullptr; }));
    QTest::mouseClick(toolbarButton(aid, "朗读"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !aid->lastPlayedFile().isEmpty(); }));
    const QString played = aid->lastPlayedFile();
    // The played file's name ends with the last argument given to open(), followed by ".mp3".
    EXPECT_TRUE(played.endsWith("_BV001_streaming.mp3")) << played.toStdString();
    EXPECT_TRUE(QFile::exists(played));

    // The second click is checked without waiting: the same file is played again and the speech
    // endpoint still has one request.
    QTest::mouseClick(toolbarButton(aid, "朗读"), Qt::LeftButton);
    EXPECT_EQ(aid->lastPlayedFile(), played);
    EXPECT_EQ(server.requestCount(), 1);
}

// The speech host points at a port nothing listens on, so reading fails with a single 音频获取失败 toast
// and no file is played.
TEST_F(AiStudyAidsTest, ReadingASelectionWithoutSpeechSaysSo)
{
    ASSERT_TRUE(AiMemoryAid::saveAnswer(kContent, "解释"));
    AppCore::instance().sp().setString(ServiceConfig::kVolcanoTtsHostKey,
        QStringLiteral("http://127.0.0.1:%1").arg(testsupport::FakeServer::unusedPort()));
    LxStudyAIRememberWidget* aid = openAid();
    aid->setTab(1);
    select(aid, "apple");
    ASSERT_TRUE(waitUntil([&] { return toolbarButton(aid, "朗读") != nullptr; }));
    QTest::mouseClick(toolbarButton(aid, "朗读"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList { changeLangeString("音频获取失败") });
    EXPECT_TRUE(aid->lastPlayedFile().isEmpty());
}

// The reply's labelled lines are split across parts; before the reply is in, the question label
// shows the placeholder 问题 and option 4 shows "4".
TEST_F(AiStudyAidsTest, QuizShowsTheQuestionAndPassesOnlyOnTheRightOption)
{
    server.on("POST", kPath,
        FakeReply::stream(streamOf({ "问题：X\n选项1：a\n选项2：b\n", "选项3：c\n选项4：d\n", "正确选项：3\n" })));
    int passes = 0;
    // The callback counts passes: a wrong option only toasts, while the right option and skip each
    // call it.
    auto* quiz = new LxStudyPracticeWidget(kContent, [&] { ++passes; }, &window);
    quiz->resize(600, 600);
    quiz->show();
    auto* question = quiz->findChild<QLabel*>("practiceQuestion");
    EXPECT_EQ(question->text(), "问题");
    EXPECT_EQ(quiz->findChild<QLabel*>("practiceOption4")->text(), "4");
    ASSERT_TRUE(waitUntil([&] { return question->text() == "X"; }));
    EXPECT_EQ(promptOf(server.lastRequest()), AiStudyPrompts::quiz(kContent));
    const char* names[] = { "practiceOption1", "practiceOption2", "practiceOption3", "practiceOption4" };
    QStringList options;
    for (const char* name : names)
        options << quiz->findChild<QLabel*>(name)->text();
    EXPECT_EQ(options, (QStringList { "a", "b", "c", "d" }));

    QTest::mouseClick(quiz->findChild<QLabel*>("practiceOption1"), Qt::LeftButton);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(toasts().value(0), changeLangeString("答错了"));
    QTest::mouseClick(quiz->findChild<QLabel*>("practiceOption3"), Qt::LeftButton);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(toasts().value(1), changeLangeString("答对了！"));
    QTest::mouseClick(quiz->findChild<QPushButton*>("practiceSkip"), Qt::LeftButton);
    EXPECT_EQ(passes, 2);
}

// The second reply arrives slowly; the refreshed question replaces the old one only after the
// whole reply is read.
TEST_F(AiStudyAidsTest, QuizRefreshKeepsTheOldQuestionUntilTheNewOneIsRead)
{
    // Queued replies are used in order: the first for the opening request, the slow one for the
    // refresh.
    server.queue("POST", kPath,
        FakeReply::stream(streamOf({ "问题：旧\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：1\n" })));
    FakeReply slow = FakeReply::stream(streamOf({ "问题：新\n选项1：e\n", "选项2：f\n选项3：g\n选项4：h\n正确选项：2" }), 1500);
    server.queue("POST", kPath, slow);
    int passes = 0;
    auto* quiz = new LxStudyPracticeWidget(kContent, [&] { ++passes; }, &window);
    quiz->show();
    auto* question = quiz->findChild<QLabel*>("practiceQuestion");
    ASSERT_TRUE(waitUntil([&] { return question->text() == "旧"; }));

    QTest::mouseClick(quiz->findChild<QPushButton*>("practiceRefresh"), Qt::LeftButton);
    // The new reply is already partly collected, yet the old question is still shown.
    ASSERT_TRUE(waitUntil([&] { return quiz->quiz().collected().startsWith("问题：新"); }));
    EXPECT_EQ(question->text(), "旧");
    // Option 1 is right for the old question, so the click still passes while the new reply
    // streams in.
    QTest::mouseClick(quiz->findChild<QLabel*>("practiceOption1"), Qt::LeftButton);
    EXPECT_EQ(passes, 1) << "the shown question still counts";
    ASSERT_TRUE(waitUntil([&] { return question->text() == "新"; }));
    EXPECT_EQ(quiz->findChild<QLabel*>("practiceOption2")->text(), "f");
    EXPECT_EQ(server.requestCount(), 2);
}

// Each failure kind is tried on each of the three aids: the wait note shows waitingText, then
// failedText, text that arrived before the failure stays, and nothing is cached.
TEST_F(AiStudyAidsTest, EachAidShowsItsWaitAndThenTheFailureWhenNoAnswerComes)
{
    // Long enough that a prompt answer arrives in time on a loaded machine; the silent reply
    // waits until the server stops.
    ChatStreamCall::timeouts() = { 30000, 4000 };
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1").arg(testsupport::FakeServer::unusedPort());
    // The stream breaks right after the first event's bytes, so only 第一段 reaches the sheet and
    // must stay shown after the failure.
    FakeReply cutAfterFirstPart = FakeReply::stream(streamOf({ "第一段", "第二段" }), 200);
    cutAfterFirstPart.breakAfterBytes = event("第一段").size();
    // Failure kinds: refused connection, dropped connection, a reply delayed far past the
    // timeouts, a JSON error with status 429, a stream with only the done marker, and a stream cut
    // after one part.
    const struct
    {
        const char* name;
        bool refused; // nothing listens at the service's address
        FakeReply reply;
        QString partial; // what came before the failure
    } failures[] = {
        { "refused", true, FakeReply::stream(streamOf({ "x" })), "" },
        { "dropped", false, FakeReply::broken(), "" },
        { "no answer in time", false, FakeReply::stream(streamOf({ "x" })).withDelay(600000), "" },
        { "error reply", false, FakeReply::json(R"({"error":{"code":"1113","message":"余额不足"}})", 429), "" },
        { "empty answer", false, FakeReply::stream({ kDone }), "" },
        { "cut off", false, cutAfterFirstPart, "第一段" },
    };
    // Per aid: how to open a sheet for a content, where its wait note is and which answer text it
    // shows, so one loop covers all three.
    struct Aid
    {
        const char* name;
        std::function<QWidget*(const QString& content)> open;
        std::function<AiWaitNote*(QWidget*)> note;
        std::function<QString(QWidget*)> answer; // the answer text the sheet shows
    };
    const Aid aids[] = {
        { "memory aid", [&](const QString& content) -> QWidget* { return openAid(content); },
            [](QWidget* sheet) { return static_cast<LxStudyAIRememberWidget*>(sheet)->waitNote(); },
            [](QWidget* sheet) {
                auto* aid = static_cast<LxStudyAIRememberWidget*>(sheet);
                // A hidden answer view counts as no answer, matching the empty partial of most
                // failure kinds.
                return aid->answerView()->isVisible() ? aid->answerView()->toPlainText().trimmed() : QString();
            } },
        { "word lookup",
            [&](const QString& content) -> QWidget* {
                auto* sheet = new LxStudyCheckWordWidget("英语", content, &window);
                sheet->resize(600, 320);
                sheet->show();
                return sheet;
            },
            [](QWidget* sheet) { return static_cast<LxStudyCheckWordWidget*>(sheet)->waitNote(); },
            [](QWidget* sheet) {
                auto* text = sheet->findChild<QLabel*>("wordAnswer");
                return text->isVisible() ? text->text() : QString();
            } },
        { "quiz",
            [&](const QString& content) -> QWidget* {
                auto* quiz = new LxStudyPracticeWidget(content, [] {}, &window);
                quiz->resize(600, 600);
                quiz->show();
                return quiz;
            },
            [](QWidget* sheet) { return static_cast<LxStudyPracticeWidget*>(sheet)->waitNote(); },
            [](QWidget* sheet) { return sheet->findChild<QLabel*>("practiceQuestion")->text(); } },
    };
    for (const auto& failure : failures) {
        // The refused case points the calls at a port nothing listens on; the others use the fake
        // server with that case's reply.
        pointAt(failure.refused ? unreachable : server.baseUrl());
        server.on("POST", kPath, failure.reply);
        for (const Aid& aid : aids) {
            SCOPED_TRACE(std::string(failure.name) + ", " + aid.name);
            // Content differs per failure and aid, so each pair has its own cache key and one
            // pair's save cannot satisfy another pair's check.
            const QString content = QStringLiteral("%1 %2").arg(failure.name, aid.name);
            QPointer<QWidget> sheet = aid.open(content);
            ASSERT_TRUE(sheet);
            AiWaitNote* note = aid.note(sheet);
            EXPECT_EQ(note->state(), AiWaitNote::State::Waiting);
            ASSERT_TRUE(waitUntil([&] { return note->isVisible(); }));
            EXPECT_EQ(note->text(), AiWaitNote::waitingText());

            ASSERT_TRUE(waitUntil([&] { return note->state() == AiWaitNote::State::Failed; }));
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(note->text(), AiWaitNote::failedText());
            // The quiz shows no partial text; its placeholder question stays instead.
            if (QString(aid.name) != "quiz")
                EXPECT_EQ(aid.answer(sheet), failure.partial);
            else
                EXPECT_EQ(aid.answer(sheet), "问题") << "the placeholder stays";
            EXPECT_FALSE(AiMemoryAid::cachedAnswer(content).has_value()) << "nothing saved";
            // The memory aid lives in a route and is closed through it; the others are plain
            // children deleted directly, and route is cleared for the next pair.
            if (route)
                route->close();
            else
                delete sheet;
            ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
            route = nullptr;
        }
    }
}

// The delayed quiz-shaped reply serves both sheets: the memory aid hides its answer view while
// waiting and hides the note once the answer is saved.
TEST_F(AiStudyAidsTest, TheWaitEndsQuietlyWhenTheAnswerComes)
{
    server.on("POST", kPath,
        FakeReply::stream(streamOf({ "问题：X\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：3\n" })).withDelay(300));
    LxStudyAIRememberWidget* aid = openAid();
    EXPECT_EQ(aid->waitNote()->state(), AiWaitNote::State::Waiting);
    EXPECT_FALSE(aid->answerView()->isVisible()) << "no empty page while waiting";
    ASSERT_TRUE(waitUntil([&] { return AiMemoryAid::cachedAnswer(kContent).has_value(); }));
    EXPECT_EQ(aid->waitNote()->state(), AiWaitNote::State::Hidden);
    EXPECT_FALSE(aid->waitNote()->isVisible());
    EXPECT_TRUE(aid->answerView()->isVisible());

    // The quiz parses the same reply, showing X once read, and its note goes from Waiting to
    // Hidden.
    auto* quiz = new LxStudyPracticeWidget(kContent, [] {}, &window);
    quiz->show();
    EXPECT_EQ(quiz->waitNote()->state(), AiWaitNote::State::Waiting);
    ASSERT_TRUE(waitUntil([&] { return quiz->findChild<QLabel*>("practiceQuestion")->text() == "X"; }));
    EXPECT_EQ(quiz->waitNote()->state(), AiWaitNote::State::Hidden);
    EXPECT_FALSE(quiz->waitNote()->isVisible());
}

} // namespace ai_study_aids_test
