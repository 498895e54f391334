// Fuzz target: a project file from outside through the reader; what decoded
// goes into a scratch document (layers flattened, objects drawn) and out
// through the writer again.
#include "document/AnimationDocument.h"
#include "project/ProjectFile.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QGuiApplication> application;

// Text objects need fonts, so a GUI application on the offscreen platform.
// Qt's font cache is made on first use; the application must go before it
// at exit, or the cache outlives its cleanup and shows up as a leak.
void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_project_reader";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QGuiApplication>(argc, argv);
    QFontMetricsF(QFont()).height();
    std::atexit([] { application.reset(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!application)
        startApplication();

    // Small budgets keep each run fast; the limits themselves are under test.
    tessaly::ProjectReadLimits limits;
    limits.maxPicturePixels = 1 << 14;
    limits.maxTotalPixels = 1 << 16;
    limits.maxSectionBytes = 1 << 20;
    limits.maxObjectsPerBlock = 256;
    limits.maxFrames = 32;
    const tessaly::ProjectReadResult read =
        tessaly::decodeProject(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), limits);
    if (!read.error.isEmpty() || read.contents.frames.empty())
        return 0;

    tessaly::AnimationDocument document;
    tessaly::insertProjectFrames(document, read.contents, true);
    QList<int> all;
    for (int i = 0; i < document.frameCount(); ++i)
        all.append(i);
    tessaly::encodeProject(document, all);
    return 0;
}
