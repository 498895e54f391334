// Opening a long GIF in the editor window itself: a MainForm on the
// offscreen platform opens a 300-frame 640 x 480 GIF made by FFmpeg
// (testsrc, 15 frames a second for 20 s) as a file named at start is opened,
// and reports
//   first_frame_ms: until the canvas has painted the first frame,
//   last_frame_ms:  until the last frame is in the strip,
//   open_ms:        until the open has returned (the finishing steps done),
//   longest_gap_ms: the longest stretch without serving the event loop
//                   (a 0 ms timer notes the gaps between its turns),
//   peak_MB:        the high-water mark of resident memory during the open,
//                   against budget_MB, the frames' budget of docs/MEMORY.md.
// TESSALY_LOAD_GIF names another file; otherwise the animation is made with
// the ffmpeg command once and kept in the temporary folder. Build without
// sanitizers for meaningful numbers.
#include "app/ui/MainForm.h"
#include "editor/FrameStripModel.h"
#include "editor/ui/AnimationDisplay.h"
#include "editor/ui/InterfaceForm.h"
#include "platform/WorkingSet.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

using namespace tessaly;

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_editor_load";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a static QApplication outlives the GUI's own statics.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

QString animationPath()
{
    if (const QString given = qEnvironmentVariable("TESSALY_LOAD_GIF"); !given.isEmpty())
        return given;
    const QString path = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                         + QStringLiteral("/tessaly_load_testsrc_300x640x480.gif");
    if (QFileInfo::exists(path))
        return path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("testsrc=size=%1x%2:rate=15").arg(kWidth).arg(kHeight),
                                            QStringLiteral("-t"), QStringLiteral("20"), path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear);
}

// Notes when the canvas has painted a frame.
class PaintWatch : public QObject {
public:
    PaintWatch(const AnimationDocument& document, std::function<void()> painted)
        : m_document(document)
        , m_painted(std::move(painted))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_document.isEmpty() && !m_document.canvas().bitmap().isNull())
            m_painted();
        return QObject::eventFilter(watched, event);
    }

private:
    const AnimationDocument& m_document;
    std::function<void()> m_painted;
};

void BM_EditorOpensLongGif(benchmark::State& state)
{
    ensureApplication();
    const QString path = animationPath();
    if (path.isEmpty()) {
        state.SkipWithError("needs the ffmpeg command or TESSALY_LOAD_GIF");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        QTemporaryDir data;
        MainForm form(data.path());
        form.resize(1159, 760);
        form.show();
        QApplication::processEvents();
        trimWorkingSet();
        const bool peakReset = resetPeak();

        AnimationDocument& document = form.document();
        AnimationDisplay* display = form.interfaceForm()->animationDisplay();
        FrameStripModel* strip = form.interfaceForm()->frameStripModel();
        const Clock::time_point start = Clock::now();
        double firstFrameMs = -1, lastFrameMs = -1, longestGapMs = 0;
        PaintWatch watch(document, [&] {
            if (firstFrameMs < 0)
                firstFrameMs = ms(Clock::now() - start);
        });
        display->viewport()->installEventFilter(&watch);
        QObject::connect(strip, &QAbstractItemModel::rowsInserted, &form, [&] {
            if (strip->rowCount() == kFrames && lastFrameMs < 0)
                lastFrameMs = ms(Clock::now() - start);
        });
        Clock::time_point lastTurn = start;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            longestGapMs = std::max(longestGapMs, ms(now - lastTurn));
            lastTurn = now;
        });
        turns.start();

        form.handleFileCommand(FileCommand{FileCommandKind::Open, path});
        const double openMs = ms(Clock::now() - start);
        // The paint of a frame shown only at the end comes with the next turn.
        QApplication::processEvents();
        turns.stop();
        const long peak = peakReset ? statusKb("VmHWM") : -1;
        display->viewport()->removeEventFilter(&watch);
        if (document.frameCount() != kFrames) {
            state.SkipWithError("the animation did not open whole");
            return;
        }
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["last_frame_ms"] = lastFrameMs;
        state.counters["open_ms"] = openMs;
        state.counters["longest_gap_ms"] = longestGapMs;
        state.counters["peak_MB"] = peak / 1024.0;
        state.counters["budget_MB"] = 2.0 * kFrames * kWidth * kHeight * 3 * 1.2 / (1 << 20);
    }
}
BENCHMARK(BM_EditorOpensLongGif)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
