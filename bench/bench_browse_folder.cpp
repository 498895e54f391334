// Browsing a folder of 500 pictures (400 x 300, PNG and GIF mixed) in the
// open dialog's file list with thumbnails ("Outline"): the longest stretch
// without serving the event loop, measured by a 0 ms timer that notes the
// gap between its turns, from the folder change until every thumbnail is
// in; the time until the folder is listed and until the last thumbnail.
//
// Every listed file's thumbnail is asked for at once, as a view that
// scrolls through the whole folder would, so all 500 results come back to
// the interface thread. Runs under the offscreen platform unless another is
// set. Build without sanitizers for meaningful numbers.
#include "import/PreviewReader.h"
#include "import/ui/FileBrowser.h"
#include "output/gif/GifModelWriter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>

using namespace tessaly;

namespace {

constexpr int kPictures = 500;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_browse_folder";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a static QApplication outlives the GUI's own statics.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

bool writeGif(const QString& path, int n)
{
    gif::GifModel model;
    model.screenWidth = kWidth;
    model.screenHeight = kHeight;
    for (int i = 0; i < 256; ++i)
        model.globalColorTable.push_back({uint8_t(i), uint8_t((i * 7 + n) & 255), uint8_t(255 - i)});
    gif::GifFrame f;
    f.width = kWidth;
    f.height = kHeight;
    f.indices.resize(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            f.indices[size_t(y) * kWidth + size_t(x)] = uint8_t((x / 3 + y / 5 + n * 11 + ((x ^ y) & 7)) & 255);
    model.frames.push_back(std::move(f));
    std::vector<uint8_t> bytes;
    if (gif::writeGifModel(model, bytes))
        return false;
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool writePng(const QString& path, int n)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QLinearGradient shade(0, 0, kWidth, kHeight);
    shade.setColorAt(0, QColor::fromHsv(n * 7 % 360, 180, 230));
    shade.setColorAt(1, QColor::fromHsv((n * 7 + 120) % 360, 200, 120));
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), shade);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(n % kWidth, kHeight / 2), 60, 40);
    painter.end();
    return picture.save(path, "PNG");
}

// The folder is made once per run of the benchmark.
const QTemporaryDir* pictureFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir)
        return dir.get();
    dir = std::make_unique<QTemporaryDir>();
    for (int n = 0; n < kPictures; ++n) {
        const QString name = dir->filePath(QStringLiteral("picture %1.%2").arg(n, 3, 10, QLatin1Char('0')).arg(n % 2 ? "gif" : "png"));
        if (!(n % 2 ? writeGif(name, n) : writePng(name, n))) {
            dir.reset();
            return nullptr;
        }
    }
    return dir.get();
}

void BM_BrowseFolderWithThumbnails(benchmark::State& state)
{
    ensureApplication();
    const QTemporaryDir* folder = pictureFolder();
    if (!folder) {
        state.SkipWithError("cannot write the pictures");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        PreviewReader reader;
        FileBrowser browser(reader);
        browser.resize(900, 650);
        browser.setViewMode(FileBrowser::ViewMode::Outline);
        browser.show();
        QApplication::processEvents();

        QSet<QString> thumbnails;
        QObject::connect(&reader, &PreviewReader::thumbnailReady, &browser,
                         [&](const QString& path) { thumbnails.insert(path); });
        QEventLoop loop;
        QTimer turn;
        turn.setInterval(0);
        QTimer limit; // a stuck run ends instead of hanging
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        double longestGap = 0, longestGapAt = 0, listedMs = -1, askMs = 0;
        bool asked = false;
        QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
            const Clock::time_point now = Clock::now();
            if (ms(now - last) > longestGap) {
                longestGap = ms(now - last);
                longestGapAt = ms(now - start);
            }
            last = now;
            QFileSystemModel* files = browser.fileModel();
            if (!asked && files->rowCount(files->index(browser.folder())) == kPictures) {
                listedMs = ms(now - start);
                // What the view asks for as it scrolls over every row.
                QAbstractItemModel* shown = browser.fileView()->model();
                const QModelIndex root = browser.fileView()->rootIndex();
                for (int row = 0; row < shown->rowCount(root); ++row)
                    shown->data(shown->index(row, 0, root), Qt::DecorationRole);
                asked = true;
                askMs = ms(Clock::now() - now); // part of the next gap, also shown alone
            }
            if (thumbnails.size() == kPictures)
                loop.quit();
        });
        turn.start();
        limit.start(120000);
        browser.setFolder(folder->path());
        loop.exec();
        const double totalMs = ms(Clock::now() - start);
        turn.stop();
        if (thumbnails.size() != kPictures) {
            state.SkipWithError("not every thumbnail came in");
            return;
        }
        state.counters["pictures"] = kPictures;
        state.counters["listed_ms"] = listedMs;
        state.counters["all_thumbnails_ms"] = totalMs;
        state.counters["ask_all_ms"] = askMs;
        state.counters["longest_gap_ms"] = longestGap;
        state.counters["longest_gap_end_ms"] = longestGapAt;
    }
}
BENCHMARK(BM_BrowseFolderWithThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
