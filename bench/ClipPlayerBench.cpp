// The sound clip player with clips of every length: how long after "play" the first sample is
// ready for the sound output (the clip is loaded and its clock runs), and the peak resident
// memory from the start until a second of it has played (VmHWM, reset before each case, less
// what was resident before it). The clips are made with ffmpeg at the start: a 1 s, a 20-minute
// and a 2-hour MP3 tone (mono, 16 kHz) and a 200 MB WAV (stereo, 44.1 kHz, about 19 minutes).
//
// The review pager's case: the pager keeps a player in each of its three slots and stops the
// one it leaves; ten neighbouring cards with a 20-minute clip each are shown in turn, each
// played for half a second. Its figures are the peak and the resident memory at the end, above
// what was resident before.
//
// Under the tests' smoke run (BRILO_BENCH_CARDS set) the clips are 1 s and 3 s long.

#include "component/ClipPlayer.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

QString g_folder;
bool g_smoke = false;

// Turns the event loop until `done` or `timeoutMs`; whether it was done.
bool spinUntil(const std::function<bool()>& done, qint64 timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(
        QStringLiteral("ffmpeg"), QStringList { "-nostdin", "-loglevel", "error", "-y" } + arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// A tone of `seconds` as plain MP3 frames (mono, 16 kHz, 32 kbit/s, no header frame). Long ones
// are a minute's clip repeated byte by byte: the frames join into one stream.
QString toneMp3(const QString& name, int seconds)
{
    const QString path = g_folder + '/' + name;
    const int piece = std::min(seconds, 60);
    const QString piecePath = g_folder + QStringLiteral("/piece-%1.mp3").arg(piece);
    if (!QFile::exists(piecePath)
        && !ffmpeg({ "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(piece), "-ac",
            "1", "-ar", "16000", "-b:a", "32k", "-id3v2_version", "0", "-write_xing", "0", piecePath }))
        return {};
    QFile in(piecePath);
    QFile out(path);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return {};
    const QByteArray bytes = in.readAll();
    for (int i = 0; i < seconds / piece; ++i)
        out.write(bytes);
    return path;
}

QString toneWav(const QString& name, int seconds)
{
    const QString path = g_folder + '/' + name;
    if (!ffmpeg({ "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-ac",
            "2", "-ar", "44100", "-c:a", "pcm_s16le", path }))
        return {};
    return path;
}

struct Clip {
    const char* name;
    QString path;
};
std::vector<Clip> g_clips;
QString g_pagerClip;

void BM_FirstSampleAndPeakMemory(benchmark::State& state)
{
    const Clip& clip = g_clips.at(size_t(state.range(0)));
    state.SetLabel(clip.name);
    if (clip.path.isEmpty()) {
        state.SkipWithError("ffmpeg made no clip");
        return;
    }
    double firstSampleMs = 0;
    double peakMb = 0;
    for (auto _ : state) {
        auto player = std::make_unique<ClipPlayer>();
        const double before = bench::statusMegabytes("VmRSS");
        bench::resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        player->setSource(QUrl::fromLocalFile(clip.path));
        player->play();
        // Asked to play while loading: the output starts as soon as it is loaded.
        if (!spinUntil([&] { return player->mediaStatus() != ClipPlayer::LoadingMedia; }, 300000)
            || player->mediaStatus() == ClipPlayer::InvalidMedia) {
            state.SkipWithError("the clip did not load");
            return;
        }
        firstSampleMs = double(clock.nsecsElapsed()) / 1e6;
        const qint64 from = player->position();
        spinUntil(
            [&] {
                return player->position() >= from + 1000 || player->mediaStatus() == ClipPlayer::EndOfMedia;
            },
            30000);
        peakMb = bench::statusMegabytes("VmHWM") - before;
        player->stop();
        player.reset();
    }
    state.counters["first_sample_ms"] = firstSampleMs;
    state.counters["peak_added_mb"] = peakMb;
}

void BM_PagerOverTenLongClips(benchmark::State& state)
{
    if (g_pagerClip.isEmpty()) {
        state.SkipWithError("ffmpeg made no clip");
        return;
    }
    double peakMb = 0;
    double endMb = 0;
    for (auto _ : state) {
        std::array<std::unique_ptr<ClipPlayer>, 3> places;
        for (auto& slot : places)
            slot = std::make_unique<ClipPlayer>();
        const double before = bench::statusMegabytes("VmRSS");
        bench::resetPeakMemory();
        for (int card = 0; card < 10; ++card) {
            // Each card names a file of its own.
            const QString path = g_folder + QStringLiteral("/card-%1.mp3").arg(card);
            QFile::remove(path);
            QFile::link(g_pagerClip, path);
            ClipPlayer* player = places.at(size_t(card % 3)).get();
            player->stop();
            player->setSource(QUrl::fromLocalFile(path));
            player->play();
            if (!spinUntil([&] { return player->mediaStatus() != ClipPlayer::LoadingMedia; }, 300000)) {
                state.SkipWithError("a clip did not load");
                return;
            }
            const qint64 from = player->position();
            spinUntil([&] { return player->position() >= from + 500; }, 30000);
            // The pager leaves the card: its slot's player stops and keeps its clip.
            player->stop();
        }
        peakMb = bench::statusMegabytes("VmHWM") - before;
        endMb = bench::statusMegabytes("VmRSS") - before;
    }
    state.counters["peak_added_mb"] = peakMb;
    state.counters["end_added_mb"] = endMb;
}

}

int main(int argc, char** argv)
{
    QTemporaryDir folder(QDir::tempPath() + "/brilo-clip-bench-XXXXXX");
    g_folder = folder.path();
    g_smoke = qEnvironmentVariableIsSet("BRILO_BENCH_CARDS");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    if (g_smoke) {
        g_clips = { { "1 s mp3", toneMp3("one.mp3", 1) }, { "3 s wav", toneWav("three.wav", 3) } };
        g_pagerClip = toneMp3("pager.mp3", 3);
    } else {
        g_clips = { { "1 s mp3", toneMp3("one.mp3", 1) }, { "20 min mp3", toneMp3("twenty.mp3", 20 * 60) },
            { "2 h mp3", toneMp3("two-hours.mp3", 2 * 3600) }, { "200 MB wav", toneWav("big.wav", 1134) } };
        g_pagerClip = g_clips.at(1).path;
    }
    for (size_t i = 0; i < g_clips.size(); ++i)
        benchmark::RegisterBenchmark((std::string("BM_FirstSampleAndPeakMemory/") + g_clips[i].name).c_str(),
            BM_FirstSampleAndPeakMemory)
            ->Arg(int64_t(i))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PagerOverTenLongClips", BM_PagerOverTenLongClips)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
