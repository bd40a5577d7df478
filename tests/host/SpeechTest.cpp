/*
 * Tests SpeechRecognitionManager against the fakes, checking the order of its callbacks, which
 * calls reach the microphone and recogniser, and what is kept until stop; then the Resampler's
 * output length and independence from chunking, the locale rule of makeRecognizer, and an
 * end-to-end PocketSphinx run on a synthesised WAV. Bench wires a manager to a FakeRecognizer it
 * owns through unique_ptr, a shared FakeAudioInput and an authorisation hook that only stores the
 * answer callback, so each test decides when and on which thread authorisation arrives. Every
 * onResult and onInited call is logged into results and events in arrival order.
 */
#include "SpeechFakes.h"
#include "speech/PocketSphinxRecognizer.h"
#include "speech/SpeechRecognitionManager.h"
#include "support/QtWait.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using speech::RecognitionError;
using speech::SpeechRecognitionManager;
using speechtest::FakeAudioInput;
using speechtest::FakeRecognizer;

namespace {

// One call of onResult as the manager made it.
struct Reported
{
    std::optional<QString> text;
    std::optional<RecognitionError> error;
    // Third argument of onResult: set for text that ends a sentence and for the report that closes
    // a recognition.
    bool endFlag = false;
};

// A manager on fakes, with everything its callbacks report kept in order.
struct Bench
{
    // Declared before manager so it is initialised first; the manager then owns the object through
    // the unique_ptr, and this raw pointer stays valid only as long as the manager does.
    FakeRecognizer* recognizer = new FakeRecognizer;
    std::shared_ptr<FakeAudioInput> input = std::make_shared<FakeAudioInput>();
    std::function<void(int)> answer;
    // The hook only stores the answer; nothing proceeds until a test calls it.
    SpeechRecognitionManager manager { std::unique_ptr<speech::SpeechRecognizer>(recognizer), input,
        [this](std::function<void(int)> a) { answer = std::move(a); } };
    QList<Reported> results;
    QStringList events; // "inited", "result", with whether the microphone was running then
    bool microphoneRunningAtInit = false;

    SpeechRecognitionManager::OnResult onResult()
    {
        return [this](const std::optional<QString>& text, const std::optional<RecognitionError>& error, bool end) {
            results.append({ text, error, end });
            events << "result";
        };
    }
    SpeechRecognitionManager::OnInited onInited()
    {
        return [this](bool flag) {
            EXPECT_TRUE(flag);
            // Records whether the microphone was already running when init was reported, to check
            // that set-up precedes the start.
            microphoneRunningAtInit = input->running;
            events << "inited";
        };
    }
    // Skips the authorisation request by starting directly with the Authorized status.
    void startAuthorized() { manager.startRecognition(SpeechRecognitionManager::Authorized, onResult(), onInited()); }
};

} // namespace

// endsSentence looks only at the last character: ASCII or full-width full stop, question mark and
// exclamation mark end a sentence, a trailing space or comma or empty text do not, and "3.5 km"
// shows a stop inside the text does not count.
TEST(SpeechRecognitionManager, EndFlagComesFromTheLastCharacter)
{
    const struct {
        const char* text;
        bool ends;
    } cases[] = {
        { "你好。", true }, { "你好？", true }, { "你好！", true }, { "Hello.", true }, { "Hello?", true },
        { "Hello!", true }, { "Hello", false }, { "Hello. ", false }, { "你好，", false }, { "", false },
        { "3.5 km", false }, { "...", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeechRecognitionManager::endsSentence(QString::fromUtf8(c.text)), c.ends) << c.text;
}

TEST(SpeechRecognitionManager, RunsFromAuthorisationThroughPartialResultsToTheFinalOne)
{
    Bench bench;
    bench.manager.requestAuthorization(bench.onResult(), bench.onInited());
    ASSERT_TRUE(bench.answer);
    EXPECT_TRUE(bench.events.isEmpty()); // nothing before the answer

    // The answer may come on any thread; the recognition starts on the main one.
    QThread* answeredOn = nullptr;
    // The answer is given on a separate thread that is joined at once; the inited event is then
    // awaited rather than expected immediately.
    std::thread([&] { bench.answer(SpeechRecognitionManager::Authorized); }).join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bench.events.isEmpty(); }));
    answeredOn = QThread::currentThread();
    EXPECT_EQ(answeredOn, qApp->thread());
    EXPECT_EQ(bench.events, QStringList { "inited" });
    EXPECT_FALSE(bench.microphoneRunningAtInit); // set up before the microphone starts
    EXPECT_TRUE(bench.input->running);
    // 2048 frames is the tap size the manager asks the microphone for.
    EXPECT_EQ(bench.input->tapFrames, 2048);
    EXPECT_TRUE(bench.manager.beginRecognized());
    ASSERT_TRUE(bench.recognizer->lastRequest);
    EXPECT_TRUE(bench.recognizer->lastRequest->reportsPartialResults);

    // What the microphone hears goes to the request.
    bench.input->feed({ QVector<qint16>(2048, 5), 16000, 1 });
    // next() is read only after endAudio; a value there shows the chunk fed to the microphone was
    // queued on the request.
    bench.recognizer->lastRequest->endAudio();
    ASSERT_TRUE(bench.recognizer->lastRequest->next().has_value());

    bench.recognizer->result("hello wor", false);
    bench.recognizer->result("Hello world.", false);
    bench.recognizer->nothing(); // neither result nor error: nothing changes
    // The empty callback added no report, so only the two partial results are logged.
    ASSERT_EQ(bench.results.size(), 2);
    EXPECT_EQ(bench.results[0].text, "hello wor");
    EXPECT_FALSE(bench.results[0].endFlag);
    EXPECT_EQ(bench.results[1].text, "Hello world.");
    EXPECT_TRUE(bench.results[1].endFlag);
    EXPECT_TRUE(bench.input->running);

    // A final result is reported like a partial one, then the recognition closes.
    bench.recognizer->result("Hello world", true);
    // A final result yields two reports: its text with its own end flag, false here as there is no
    // closing punctuation, then a closing report with no text, no error and the end flag set.
    ASSERT_EQ(bench.results.size(), 4);
    EXPECT_EQ(bench.results[2].text, "Hello world");
    EXPECT_FALSE(bench.results[2].endFlag);
    EXPECT_FALSE(bench.results[3].text);
    EXPECT_FALSE(bench.results[3].error);
    EXPECT_TRUE(bench.results[3].endFlag);
    EXPECT_FALSE(bench.input->running);
    EXPECT_EQ(bench.input->tapsRemoved, 1);
    EXPECT_FALSE(bench.manager.beginRecognized());
    // Closed: request and task are kept until a stop.
    EXPECT_TRUE(bench.manager.hasRequest());
    EXPECT_TRUE(bench.manager.hasTask());

    // stop finishes the task once, ends the request's audio, drops both and removes the tap a
    // second time, since closing already removed it once.
    bench.manager.stop();
    EXPECT_EQ(bench.recognizer->finishes, 1);
    EXPECT_TRUE(bench.recognizer->lastRequest->audioEnded());
    EXPECT_FALSE(bench.manager.hasRequest());
    EXPECT_FALSE(bench.manager.hasTask());
    EXPECT_EQ(bench.input->tapsRemoved, 2);
    // With the request gone the tap has nowhere to append; the old request gets nothing more.
    const auto oldRequest = bench.recognizer->lastRequest;
    bench.input->feed({ QVector<qint16>(16, 1), 16000, 1 });
    EXPECT_FALSE(oldRequest->next().has_value());
}

TEST(SpeechRecognitionManager, ARefusedAuthorisationReportsOneErrorAndStartsNothing)
{
    // The value 4 lies outside the named statuses; each of these four gets the same single
    // refusal.
    for (int status : { int(SpeechRecognitionManager::NotDetermined), int(SpeechRecognitionManager::Denied),
             int(SpeechRecognitionManager::Restricted), 4 }) {
        Bench bench;
        bench.manager.startRecognition(status, bench.onResult(), bench.onInited());
        ASSERT_EQ(bench.results.size(), 1) << status;
        EXPECT_EQ(bench.events, QStringList { "result" }) << status;
        ASSERT_TRUE(bench.results[0].error);
        EXPECT_EQ(bench.results[0].error->domain, "SpeechRecognitionManager");
        EXPECT_EQ(bench.results[0].error->code, 0);
        EXPECT_EQ(bench.results[0].error->description, "User did not authorize speech recognition.");
        EXPECT_TRUE(bench.results[0].endFlag);
        // The refusal comes before anything is started: no task, no microphone start.
        EXPECT_EQ(bench.recognizer->tasksStarted, 0);
        EXPECT_EQ(bench.input->starts, 0);
        EXPECT_FALSE(bench.manager.beginRecognized());
    }
}

TEST(SpeechRecognitionManager, AMicrophoneThatWillNotStartIsReportedAfterTheSetUp)
{
    Bench bench;
    bench.input->startFailure = RecognitionError { "AudioInput", 1, "No microphone is available." };
    bench.startAuthorized();
    // Init is reported before the microphone is started, so the start failure arrives as a result
    // after it.
    EXPECT_EQ(bench.events, (QStringList { "inited", "result" }));
    ASSERT_EQ(bench.results.size(), 1);
    EXPECT_EQ(bench.results[0].error->description, "No microphone is available.");
    EXPECT_TRUE(bench.results[0].endFlag);
    EXPECT_FALSE(bench.manager.beginRecognized());
    // Tap, request and task stay until a stop.
    EXPECT_TRUE(bench.manager.hasRequest());
    EXPECT_EQ(bench.input->tapsRemoved, 0);
    bench.manager.stop();
    EXPECT_FALSE(bench.manager.hasRequest());
    EXPECT_EQ(bench.input->tapsRemoved, 1);
    EXPECT_EQ(bench.recognizer->finishes, 1);
}

TEST(SpeechRecognitionManager, ARecognitionErrorClosesTheMicrophone)
{
    Bench bench;
    bench.startAuthorized();
    bench.recognizer->result("half a", false);
    bench.recognizer->error("network down");
    ASSERT_EQ(bench.results.size(), 2);
    ASSERT_TRUE(bench.results[1].error);
    EXPECT_EQ(bench.results[1].error->description, "network down");
    EXPECT_FALSE(bench.results[1].text);
    EXPECT_FALSE(bench.results[1].endFlag); // not a final result
    EXPECT_FALSE(bench.input->running);
    EXPECT_EQ(bench.input->tapsRemoved, 1);
    EXPECT_FALSE(bench.manager.beginRecognized());
}

TEST(SpeechRecognitionManager, StopBeforeAnyStartOnlyClearsTheFlag)
{
    Bench bench;
    bench.manager.stop();
    EXPECT_EQ(bench.input->tapsRemoved, 0);
    EXPECT_EQ(bench.input->stops, 0);
    EXPECT_TRUE(bench.results.isEmpty());

    // A stop while running returns to idle; a result of the stopped task arriving late does
    // not close the (already closed) microphone again.
    bench.startAuthorized();
    bench.manager.stop();
    EXPECT_FALSE(bench.manager.beginRecognized());
    EXPECT_EQ(bench.input->stops, 1);
    // The late final text is still reported, but no closing report follows and stops stays at 1.
    bench.recognizer->result("late", true);
    ASSERT_EQ(bench.results.size(), 1);
    EXPECT_EQ(bench.results[0].text, "late");
    EXPECT_EQ(bench.input->stops, 1);
}

TEST(SpeechRecognitionManager, ASecondStartMakesANewRequestAndTask)
{
    Bench bench;
    bench.startAuthorized();
    const auto first = bench.recognizer->lastRequest;
    bench.startAuthorized();
    EXPECT_EQ(bench.recognizer->tasksStarted, 2);
    EXPECT_NE(bench.recognizer->lastRequest, first);
    // The microphone now feeds the new request only.
    bench.input->feed({ QVector<qint16>(8, 1), 16000, 1 });
    // Ending the first request's audio and finding nothing queued shows the feed did not reach it.
    first->endAudio();
    EXPECT_FALSE(first->next().has_value());
    bench.recognizer->lastRequest->endAudio();
    EXPECT_TRUE(bench.recognizer->lastRequest->next().has_value());
}

TEST(Resampler, BringsAnyRateAndChannelCountTo16kHzMonoAcrossChunks)
{
    struct Case {
        int rate;
        int channels;
        qsizetype frames;
        qsizetype expected; // output samples, within one
    };
    // Output length is about frames × 16000 / rate: 4800 frames at 8000 Hz give 9599 or 9600, 4800
    // stereo frames at 48000 Hz give 1600.
    const Case cases[] = {
        { 16000, 1, 4800, 4800 },
        { 8000, 1, 4800, 9599 },
        { 48000, 2, 4800, 1600 },
        { 22050, 1, 22050, 16000 },
        { 44100, 2, 44100, 16000 },
    };
    for (const Case& c : cases) {
        // A ramp, the same on every channel but for a constant the channels average out of.
        QVector<qint16> samples;
        for (qsizetype f = 0; f < c.frames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                samples.append(qint16((f % 1000) * 10 + (c.channels == 2 ? (ch == 0 ? 100 : -100) : 0)));
        QVector<qint16> whole;
        speech::Resampler().push({ samples, c.rate, c.channels }, whole);
        EXPECT_NEAR(double(whole.size()), double(c.expected), 1.0) << c.rate;

        // In uneven pieces the output is the same as in one.
        speech::Resampler pieces;
        QVector<qint16> joined;
        // Piece sizes cycle through 1, 7, 333 and 2048 frames, clipped at the end, to put chunk
        // boundaries at varied points.
        const qsizetype sizes[] = { 1, 7, 333, 2048 };
        for (qsizetype at = 0, i = 0; at < c.frames; ++i) {
            const qsizetype n = std::min(sizes[i % 4], c.frames - at);
            pieces.push({ samples.mid(at * c.channels, n * c.channels), c.rate, c.channels }, joined);
            at += n;
        }
        ASSERT_EQ(joined.size(), whole.size()) << c.rate;
        for (qsizetype i = 0; i < whole.size(); ++i)
            ASSERT_NEAR(joined[i], whole[i], 1) << c.rate << " at " << i;
        // Channels are averaged: the first output sample is the ramp's start.
        EXPECT_EQ(whole.first(), 0) << c.rate;
    }
}

// Among these cases, English locales with either separator and "C" get a recogniser while the
// Chinese and German ones get null; the test fails outright if the English model is missing.
TEST(SpeechRecognizers, OnlyEnglishLocalesHaveAModel)
{
    const struct {
        const char* locale;
        bool made;
    } cases[] = { { "en_US", true }, { "en-GB", true }, { "C", true }, { "zh-CN", false }, { "zh_TW", false },
        { "de_DE", false } };
    const bool installed = speech::PocketSphinxRecognizer::installedEnglishModel().isComplete();
    ASSERT_TRUE(installed) << "the English speech model is not installed";
    for (const auto& c : cases)
        EXPECT_EQ(speech::makeRecognizer(c.locale) != nullptr, c.made) << c.locale;
}

// The real recogniser on a sentence spoken by the speech synthesiser and played in place of
// the microphone: partial results first, then the final text, which ends the sentence.
TEST(PocketSphinxRecognizer, RecognisesASpokenSentenceFromPartialResultsToTheEnd)
{
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    ASSERT_FALSE(espeak.isEmpty()) << "espeak-ng is needed to speak the test sentence";
    QTemporaryDir folder;
    const QString wav = folder.filePath("sentence.wav");
    QProcess speaker;
    // espeak-ng writes the sentence to the WAV file at speed 140 with an American English voice.
    speaker.start(espeak, { "-v", "en-us", "-s", "140", "-w", wav, "the weather is nice today" });
    ASSERT_TRUE(speaker.waitForFinished(120000));
    ASSERT_EQ(speaker.exitCode(), 0) << speaker.readAllStandardError().toStdString();

    auto input = std::make_shared<speechtest::WavFileInput>(wav);
    ASSERT_TRUE(input->isValid());
    auto recognizer = speech::makeRecognizer("en_US");
    ASSERT_TRUE(recognizer);
    // The hook answers Authorized at once on the calling thread.
    SpeechRecognitionManager manager(std::move(recognizer), input,
        [](std::function<void(int)> answer) { answer(SpeechRecognitionManager::Authorized); });

    QList<Reported> results;
    bool inited = false;
    bool closed = false;
    manager.requestAuthorization(
        [&](const std::optional<QString>& text, const std::optional<RecognitionError>& error, bool end) {
            results.append({ text, error, end });
            // Only the closing report has no text, so it marks the end of the run.
            if (!text)
                closed = true;
        },
        [&](bool) { inited = true; });
    // Loading the model and decoding take seconds, more on a busy machine.
    ASSERT_TRUE(testsupport::waitUntil([&] { return closed; }, 600000));
    EXPECT_TRUE(inited);

    // At least one partial result, the final text and the closing report.
    ASSERT_GE(results.size(), 3);
    const Reported closing = results.takeLast();
    EXPECT_FALSE(closing.error) << closing.error->description.toStdString();
    EXPECT_TRUE(closing.endFlag);
    const Reported final = results.takeLast();
    ASSERT_TRUE(final.text);
    EXPECT_GT(final.text->size(), 1);
    EXPECT_TRUE(final.endFlag) << final.text->toStdString();
    ASSERT_FALSE(results.isEmpty()); // partial results came first
    for (const Reported& partial : results) {
        ASSERT_TRUE(partial.text);
        EXPECT_FALSE(partial.text->isEmpty());
        EXPECT_FALSE(partial.endFlag) << partial.text->toStdString();
    }
    EXPECT_FALSE(manager.beginRecognized());
    manager.stop();
}
