// Fuzz target: the same bytes through the PCX reader and the PSD merged-image
// reader. A failure must come back as an error, never as a crash, a read or
// write out of bounds, or an allocation above the pixel budget.
#include "import/PcxReader.h"
#include "import/PsdReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture_readers";
    static char* argv[] = {name, nullptr};
    static auto app = std::make_unique<QCoreApplication>(argc, argv);

    // A small budget keeps each run fast; the limit itself is under test.
    constexpr qint64 kMaxPixels = qint64(1) << 18;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    using Reader = QImage (*)(const QByteArray&, QString*, qint64);
    const Reader readers[] = {&tessaly::readPcx, &tessaly::readPsdMergedImage};
    for (Reader read : readers) {
        QString error;
        const QImage image = read(bytes, &error, kMaxPixels);
        // The contract the callers rely on: a picture within the budget and no
        // error, or no picture and an error.
        if (image.isNull() == error.isEmpty())
            std::abort();
        if (!image.isNull() && qint64(image.width()) * image.height() > kMaxPixels)
            std::abort();
    }
    return 0;
}
