/*
 * Drives the study page against a fake chat-completions server that streams its replies as
 * server-sent events, each built by event() and closed by a DONE line. SetUp points the AI host
 * preference at that server before any page opens, so every AI request lands there and can be read
 * back with lastRequest() and promptOf(). One test answers a card in practice mode and checks that
 * the quiz built from the streamed text replaces the card and answer bar until the marked option
 * is clicked. The other opens the memory aid and checks that its prompt names the parent deck.
 */
#include "StudyFixture.h"

#include "common/ServiceConfig.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/LxPlayAudioWidget.h"
#include "page/study/LxStudyAIRememberWidget.h"
#include "page/study/LxStudyPracticeWidget.h"
#include "service/ai/AiStudyPrompts.h"
#include "support/FakeServer.h"

#include <QJsonDocument>
#include <QToolButton>

namespace study_ai_test {

using testsupport::FakeReply;

namespace {

const QString kPath = QStringLiteral("/api/paas/v4/chat/completions");

// Wraps one content fragment as a single event: a JSON chunk shaped as choices[0].delta.content,
// made compact so it fits on one data line, then the blank line that ends the event.
QByteArray event(const QString& content)
{
    const QVariantMap chunk { { "choices",
        QVariantList { QVariantMap { { "delta", QVariantMap { { "content", content } } } } } } };
    return "data: " + QJsonDocument::fromVariant(chunk).toJson(QJsonDocument::Compact) + "\n\n";
}

// Takes the prompt from the content field at the top level of the recorded request's JSON body.
QString promptOf(const testsupport::RecordedRequest& request)
{
    return request.json().toMap().value("content").toString();
}

} // namespace

class StudyAiTest : public StudyTest {
protected:
    void SetUp() override
    {
        StudyTest::SetUp();
        // Done in SetUp, before any test opens a page, so requests from the page go to the fake
        // server.
        app().sp().setString(ServiceConfig::kAiHostKey, server.baseUrl());
    }

    testsupport::FakeServer server;
};

TEST_F(StudyAiTest, PracticeQuizAboutTheAnsweredCardStandsWithoutTheAnswerBarUntilAnsweredRight)
{
    setNewSpread(2);
    globals::practiceModeEnabled = true;
    // The streamed reply holds a question X, four option lines and option 2 marked as correct; the
    // label check and the two clicks below rely on these.
    server.on("POST", kPath,
        FakeReply::stream({ event("问题：X\n选项1：a\n选项2：b\n选项3：c\n选项4：d\n正确选项：2\n"), "data: [DONE]\n\n" }));
    const qint64 first = addNew(deckId, 1);
    const qint64 second = addNew(deckId, 2);
    QPointer<LxStudyWidget> page = open(deckId);
    // Space turns the first card; the wait ends once reading text is set and the audio widget has
    // left the front, so answered holds the text read with the answer shown.
    tapKey(page, Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !page->readingText().isEmpty() && !page->playAudioWidget()->isFront(); }));
    const QString answered = page->readingText();
    answer(page, "简单");

    LxStudyPracticeWidget* quiz = page->practiceWidget();
    ASSERT_NE(quiz, nullptr);
    auto* question = quiz->findChild<QLabel*>("practiceQuestion");
    ASSERT_TRUE(testsupport::waitUntil([&] { return question->text() == "X"; }));
    // The quiz prompt is built from the card just answered, not from the next card.
    EXPECT_EQ(promptOf(server.lastRequest()), AiStudyPrompts::quiz(answered));
    EXPECT_EQ(page->answerBar(), nullptr);
    EXPECT_FALSE(page->cardView()->isVisible());
    tapKey(page, Qt::Key_3); // an answer key does nothing while the quiz stands
    EXPECT_EQ(page->answerBar(), nullptr);
    // Key 3 logged no review of the second card, since the quiz blocks answering.
    EXPECT_EQ(revlogRows(second), 0);

    // A wrong option leaves the quiz pending; only option 2 releases it and brings the second
    // card, front side up.
    QTest::mouseClick(quiz->findChild<QLabel*>("practiceOption1"), Qt::LeftButton);
    EXPECT_TRUE(page->practicePending());
    QTest::mouseClick(quiz->findChild<QLabel*>("practiceOption2"), Qt::LeftButton);
    EXPECT_FALSE(page->practicePending());
    EXPECT_EQ(page->cardViewController()->cardId(), second);
    EXPECT_FALSE(page->isAnswerShown());
    EXPECT_TRUE(page->cardView()->isVisible());
    // The first card's review was logged once, by the answer tapped before the quiz.
    EXPECT_EQ(revlogRows(first), 1);
}

TEST_F(StudyAiTest, MemoryAidButtonOpensTheShownCardsAidForItsTopDeck)
{
    const qint64 child = createDeck("Unit 1", "Words");
    server.on("POST", kPath, FakeReply::stream({ event("记忆口诀"), "data: [DONE]\n\n" }));
    addNew(child);
    QPointer<LxStudyWidget> page = open(deckId);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->readingText().isEmpty(); }));
    // The aid opens as a child of the window, so it is searched there and waited for until its
    // answer equals the streamed text.
    QTest::mouseClick(page->findChild<QToolButton*>("memoryAidButton"), Qt::LeftButton);
    LxStudyAIRememberWidget* aid = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        aid = window.findChild<LxStudyAIRememberWidget*>();
        return aid && aid->answer() == "记忆口诀";
    }));
    EXPECT_TRUE(aid->isVisible());
    EXPECT_EQ(aid->cardContent().trimmed(), page->readingText().trimmed());
    // The prompt names the parent deck Words, not the child Unit 1, and passes the language code
    // zh.
    EXPECT_EQ(promptOf(server.lastRequest()), AiStudyPrompts::memoryAid("Words", aid->cardContent(), "zh"));
}

} // namespace study_ai_test
