#include "App.h"
#include "common/Translations.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/QtAudioRecorder.h"
#include "core/CollectionFixture.h"
#include "page/study/LxStudyRecordWidget.h"
#include "service/editor/EditorMedia.h"
#include "service/files/FileService.h"
#include "support/FakeAudioDevices.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace testsupport;

// The recording sheet opened the way the card editor opens it, with a fake microphone and
// player.
class RecordSheetTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        window.resize(480, 800);
        navigator = new Navigator(&window);
        navigator->resize(480, 800);
        navigator->push(new QWidget);
        window.show();
    }
    void TearDown() override
    {
        delete navigator;
        CollectionTest::TearDown();
    }

    // The sheet with these devices, shown as the editor shows it.
    LxStudyRecordWidget* showSheet(LxStudyRecordWidget::Devices devices, const QString& recordFileName = {})
    {
        auto* sheet = new LxStudyRecordWidget(
            recordFileName, [this](const QString& path) { saved << path; }, [this] { ++cleared; },
            std::move(devices));
        App::ModalOptions options;
        options.height = 300;
        app().modalPage(navigator->top(), sheet, options);
        return sheet;
    }
    LxStudyRecordWidget* open(const QString& recordFileName = {})
    {
        LxStudyRecordWidget::Devices devices;
        devices.recorder = std::make_unique<FakeRecorder>(recorder);
        devices.player = std::make_unique<FakePlayer>(player);
        LxStudyRecordWidget* sheet = showSheet(std::move(devices), recordFileName);
        QCoreApplication::processEvents();
        return sheet;
    }
    // Records until the recorder has taken in `soundMs` of sound, and goes on recording. On a
    // loaded machine the backend's pipeline now and then never takes sound in; the sheet then
    // ends the recording, and the user records again. With `checkEndedTries`, each ended try
    // must have said so and left the sheet empty.
    void recordSomeSound(
        LxStudyRecordWidget* sheet, const AudioRecorderDevice& device, qint64 soundMs, bool checkEndedTries)
    {
        for (int attempt = 1;; ++attempt) {
            tap(sheet, "recordCentre");
            ASSERT_EQ(sheet->flow().status(), AudioRecordFlow::Recording) << toasts().join(' ').toStdString();
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return device.recordedMs() >= soundMs || !sheet->flow().recording(); }, 120000));
            if (sheet->flow().recording())
                return;
            if (checkEndedTries) {
                EXPECT_EQ(sheet->flow().problem(), QString::fromUtf8(AudioRecordFlow::kNotWritten));
            }
            ASSERT_LT(attempt, 4) << "the recorder never took sound in";
            ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet->flow().finishing(); }));
            if (checkEndedTries) {
                EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Empty);
            }
        }
    }
    void tap(LxStudyRecordWidget* sheet, const char* name)
    {
        QTest::mouseClick(sheet->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    static QString counter(LxStudyRecordWidget* sheet) { return sheet->findChild<QLabel*>("recordSeconds")->text(); }
    QPushButton* confirmButton(const char* name)
    {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible())
                if (auto* button = route->findChild<QPushButton*>(name))
                    return button;
        return nullptr;
    }
    QString userFile(const QString& name) const { return QDir(FileService::getUserFilePath()).filePath(name); }
    QStringList toasts() const
    {
        QStringList shown;
        for (const QString& message : log.messages())
            if (message.startsWith("errrorText:"))
                shown << message.mid(QStringLiteral("errrorText:").size());
        return shown;
    }

    std::shared_ptr<FakeRecorderState> recorder = std::make_shared<FakeRecorderState>();
    std::shared_ptr<FakePlayerState> player = std::make_shared<FakePlayerState>();
    QStringList saved;
    int cleared = 0;
    QWidget window;
    Navigator* navigator = nullptr;
    testsupport::LogCapture log;
};

TEST_F(RecordSheetTest, RecordStopAndSaveHandsOverThePlainPath)
{
    QPointer<LxStudyRecordWidget> sheet = open();
    EXPECT_FALSE(sheet->findChild<QToolButton*>("recordClear")->isVisible());
    tap(sheet, "recordCentre");
    ASSERT_EQ(sheet->flow().status(), AudioRecordFlow::Recording);
    EXPECT_TRUE(sheet->recordTimer()->isActive());
    EXPECT_TRUE(sheet->findChild<QToolButton*>("recordClear")->isVisible());
    sheet->tick();
    sheet->tick();
    sheet->tick();
    EXPECT_EQ(counter(sheet), "3S");
    // A tap on the centre while recording changes nothing.
    tap(sheet, "recordCentre");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recording);

    tap(sheet, "recordRight");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recorded);
    EXPECT_FALSE(sheet->recordTimer()->isActive());
    EXPECT_EQ(counter(sheet), "3S");
    const QString path = recorder->started.value(0);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(FileService::getUserFilePath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(".m4a"));

    tap(sheet, "recordRight");
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(saved, QStringList({ path }));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(cleared, 0);
}

// A microphone that runs but takes no sound in: the sheet ends the recording, stops its counter,
// says so, and records again at the next tap.
TEST_F(RecordSheetTest, ARecordingThatTakesNoSoundInEndsAndSaysSo)
{
    recorder->recordedMs = 0;
    QPointer<LxStudyRecordWidget> sheet = open();
    tap(sheet, "recordCentre");
    ASSERT_EQ(sheet->flow().status(), AudioRecordFlow::Recording);
    const QString first = recorder->started.value(0);
    for (int i = 0; i < AudioRecordFlow::kStillSeconds; ++i)
        sheet->tick();
    EXPECT_FALSE(sheet->recordTimer()->isActive());
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Empty);
    EXPECT_EQ(counter(sheet), "0S");
    auto* problem = sheet->findChild<QLabel*>("recordProblem");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), changeLangeString(QString::fromUtf8(AudioRecordFlow::kNotWritten)));
    EXPECT_FALSE(QFileInfo::exists(first));

    recorder->recordedMs = -1;
    tap(sheet, "recordCentre");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recording);
    EXPECT_TRUE(sheet->recordTimer()->isActive());
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(recorder->started.size(), 2);
}

TEST_F(RecordSheetTest, WithoutAMicrophoneTheSheetSaysSo)
{
    recorder->hasInput = false;
    LxStudyRecordWidget* sheet = open();
    tap(sheet, "recordCentre");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Empty);
    EXPECT_FALSE(sheet->recordTimer()->isActive());
    EXPECT_EQ(toasts(), QStringList({ changeLangeString("未检测到麦克风，无法录音") }));
}

TEST_F(RecordSheetTest, ClearingANewRecordingAsksNothing)
{
    LxStudyRecordWidget* sheet = open();
    tap(sheet, "recordCentre");
    sheet->tick();
    tap(sheet, "recordClear");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Empty);
    EXPECT_EQ(counter(sheet), "0S");
    EXPECT_FALSE(sheet->recordTimer()->isActive());
    EXPECT_EQ(confirmButton("confirmOk"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(recorder->started.value(0)));
    EXPECT_EQ(cleared, 0);
}

TEST_F(RecordSheetTest, ClearingTheOpenersRecordingAsksFirst)
{
    QDir().mkpath(FileService::getUserFilePath());
    const QString file = userFile("1700000000000.m4a");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QPointer<LxStudyRecordWidget> sheet = open("1700000000000.m4a");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recorded);

    // Cancelled: everything stays.
    tap(sheet, "recordClear");
    QPushButton* cancel = confirmButton("confirmCancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(confirmButton("confirmTitle"), nullptr); // the title is a label, not a button
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return confirmButton("confirmCancel") == nullptr; }));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(cleared, 0);

    // Confirmed: the file goes, the opener hears of it, the sheet closes.
    tap(sheet, "recordClear");
    QPushButton* ok = confirmButton("confirmOk");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(saved.isEmpty());
}

namespace {

// The program's recorder, taken to have an input whatever the machine has: without one the
// backend records silence.
class AnyInputRecorder : public QtAudioRecorder {
public:
    bool hasInput() const override { return true; }
};

// The program's playback, telling the test how far the clip played and whether it ended.
struct Heard {
    QString file;
    qint64 furthestMs = -1;
    bool ended = false;
};

class ListenedPlayback : public AudioPlaybackDevice {
public:
    explicit ListenedPlayback(std::shared_ptr<Heard> heard)
        : m_heard(std::move(heard))
    {
    }
    void play(const QString& filePath, std::function<void(qint64)> onPosition,
        std::function<void()> onFinished) override
    {
        m_heard->file = filePath;
        std::shared_ptr<Heard> heard = m_heard;
        m_real.play(
            filePath,
            [heard, onPosition](qint64 ms) {
                heard->furthestMs = std::max(heard->furthestMs, ms);
                onPosition(ms);
            },
            [heard, onFinished] {
                heard->ended = true;
                onFinished();
            });
    }
    void stop() override { m_real.stop(); }

private:
    std::shared_ptr<Heard> m_heard;
    QtAudioPlayback m_real;
};

}

// The real recorder: the file it really wrote (the backend may name it otherwise than asked) is
// the one played back, handed over and inserted, and nothing else is left in the user folder.
TEST_F(RecordSheetTest, TheRealRecordersFilePlaysBackAndIsInserted)
{
    auto heard = std::make_shared<Heard>();
    LxStudyRecordWidget::Devices devices;
    auto recorderOwned = std::make_unique<AnyInputRecorder>();
    AnyInputRecorder* realRecorder = recorderOwned.get();
    devices.recorder = std::move(recorderOwned);
    devices.player = std::make_unique<ListenedPlayback>(heard);
    QPointer<LxStudyRecordWidget> sheet = showSheet(std::move(devices));

    // Some sound in the file: the input starts a moment after the recorder.
    ASSERT_NO_FATAL_FAILURE(recordSomeSound(sheet, *realRecorder, 1500, true));
    tap(sheet, "recordRight");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet->flow().finishing(); }));
    EXPECT_TRUE(sheet->flow().problem().isEmpty()) << sheet->flow().problem().toStdString();
    EXPECT_FALSE(sheet->findChild<QLabel*>("recordProblem")->isVisible());
    const QString written = sheet->flow().recordFilePath();
    ASSERT_TRUE(QFileInfo(written).isFile()) << written.toStdString();
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files),
        QStringList { QFileInfo(written).fileName() });

    tap(sheet, "recordCentre");
    ASSERT_EQ(sheet->flow().status(), AudioRecordFlow::Playing);
    ASSERT_TRUE(testsupport::waitUntil([&] { return heard->ended; }));
    EXPECT_EQ(heard->file, written);
    EXPECT_GT(heard->furthestMs, 0);
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recorded);

    tap(sheet, "recordRight");
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet.isNull(); }));
    ASSERT_EQ(saved, QStringList { written });
    // As the editor inserts it: under a new name, the same sound, and only there.
    QFile original(written);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray recorded = original.readAll();
    original.close();
    const auto placed = EditorMedia::takeRecording(saved[0], FileService::getUserFilePath(), 1800000000000);
    ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
    QFile inserted(QDir(FileService::getUserFilePath()).filePath(placed.data));
    ASSERT_TRUE(inserted.open(QIODevice::ReadOnly));
    EXPECT_EQ(inserted.readAll(), recorded);
    EXPECT_EQ(QDir(FileService::getUserFilePath()).entryList(QDir::Files), QStringList { placed.data });
}

// The real recorder whose playback check never answers (a decoder that hangs): the check is
// given up after its limit, the sheet says so, and clearing and recording work again.
TEST_F(RecordSheetTest, APlaybackCheckThatNeverAnswersIsGivenUpAndSaid)
{
    class HangingCheckRecorder : public QtAudioRecorder {
    public:
        explicit HangingCheckRecorder(std::shared_ptr<int> asked)
            : QtAudioRecorder([asked](QObject*, const QString&, std::function<void(const QString&)>) { ++*asked; },
                300)
        {
        }
        bool hasInput() const override { return true; }
    };
    auto asked = std::make_shared<int>(0);
    LxStudyRecordWidget::Devices devices;
    auto recorderOwned = std::make_unique<HangingCheckRecorder>(asked);
    HangingCheckRecorder* realRecorder = recorderOwned.get();
    devices.recorder = std::move(recorderOwned);
    devices.player = std::make_unique<FakePlayer>(player);
    QPointer<LxStudyRecordWidget> sheet = showSheet(std::move(devices));

    // A file with some sound in it, so that the check is what decides.
    ASSERT_NO_FATAL_FAILURE(recordSomeSound(sheet, *realRecorder, 500, false));
    // A try that took no sound in was checked too when it ended: count this recording's checks.
    const int askedBefore = *asked;
    tap(sheet, "recordRight");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sheet->flow().finishing(); }, 120000));
    EXPECT_EQ(*asked - askedBefore, 1);
    EXPECT_EQ(sheet->flow().problem(), QString::fromUtf8(AudioRecordFlow::kUnchecked));
    auto* problem = sheet->findChild<QLabel*>("recordProblem");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), changeLangeString(QString::fromUtf8(AudioRecordFlow::kUnchecked)));
    EXPECT_TRUE(log.text().contains("gave no answer")) << log.text().toStdString();
    // Not handed over as a recording that plays; the sheet stays and answers.
    tap(sheet, "recordRight");
    EXPECT_FALSE(sheet.isNull());
    EXPECT_TRUE(saved.isEmpty());
    tap(sheet, "recordClear");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Empty);
    EXPECT_FALSE(problem->isVisible());
    tap(sheet, "recordCentre");
    EXPECT_EQ(sheet->flow().status(), AudioRecordFlow::Recording);
    tap(sheet, "recordClear");
}
