// Not a benchmark: draws the contact sheet of every transition effect at
// 50 % (docs/transitions.png) for scripts/transition-sheet.sh. Each cell is
// the effect between two pictures, with its number below; the numbers are
// those of `tessaly-cli edit --transition-list`.
#include "generators/transitions/TransitionEffects.h"
#include "generators/transitions/TransitionEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

using namespace tessaly::transitions;

namespace {

constexpr int kCellWidth = 96, kCellHeight = 72, kCaption = 16, kSheetColumns = 16, kGap = 4;

// A picture that shows its own orientation: a gradient with a letter.
QImage sample(QRgb from, QRgb to, const QString& letter)
{
    QImage image(kCellWidth, kCellHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kCellWidth, kCellHeight);
    gradient.setColorAt(0, QColor::fromRgb(from));
    gradient.setColorAt(1, QColor::fromRgb(to));
    painter.fillRect(image.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: transition_sheet OUT.png\n", stderr);
        return 2;
    }
    const QImage start = sample(qRgb(20, 60, 160), qRgb(90, 170, 230), QStringLiteral("A"));
    const QImage end = sample(qRgb(200, 80, 20), qRgb(250, 200, 60), QStringLiteral("B"));
    const int rows = (kEffectCount + kSheetColumns - 1) / kSheetColumns;
    const int cellW = kCellWidth + kGap, cellH = kCellHeight + kCaption + kGap;
    QImage sheet(kSheetColumns * cellW + kGap, rows * cellH + kGap, QImage::Format_RGB32);
    sheet.fill(qRgb(255, 255, 255));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        const int x = kGap + (effect - 1) % kSheetColumns * cellW, y = kGap + (effect - 1) / kSheetColumns * cellH;
        painter.drawImage(x, y, render(effect, 50, start, end, 1));
        painter.drawText(QRect(x, y + kCellHeight, kCellWidth, kCaption), Qt::AlignCenter, QString::number(effect));
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "transition_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
