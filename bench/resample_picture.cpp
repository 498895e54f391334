// Resizes one picture file with the editor's resampler, for comparing its
// filters with other tools (bench/compare_resampler.sh). Not a benchmark.
//
//   resample_picture INPUT OUTPUT WIDTHxHEIGHT FILTER
#include "editor/effects/Resampler.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <cstdio>

using namespace tessaly;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // image plugins are found through it
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: resample_picture INPUT OUTPUT WIDTHxHEIGHT FILTER\n");
        return 2;
    }
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args[3]);
    const std::optional<ResampleFilter> filter = resampleFilterByName(args[4]);
    if (!size.hasMatch() || !filter) {
        std::fprintf(stderr, "bad size or filter (one of: %s)\n",
                     qPrintable(resampleFilterNames().join(QLatin1Char(' '))));
        return 2;
    }
    const QImage source(args[1]);
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QImage result = resample(source, QSize(size.captured(1).toInt(), size.captured(2).toInt()), *filter);
    if (result.isNull() || !result.save(args[2])) {
        std::fprintf(stderr, "cannot resample or write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
