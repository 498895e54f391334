// tessaly-cli banner: the banner master without its window. Size, background,
// frame and messages go through the wizard's own model, and the animation
// that "Finish" would make is saved as a GIF or a project.
#include "cli/CliCommands.h"

#include "document/AnimationDocument.h"
#include "editor/ColourText.h"
#include "generators/GeneratorCommands.h"
#include "generators/animtext/AnimText.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/banner/BannerBackground.h"
#include "generators/banner/BannerRun.h"
#include "output/DocumentGifExport.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"

#include <QRegularExpression>
#include <optional>

namespace tessaly::cli {

namespace {

// Turns a command line into a banner animation and saves it. The helpers read one option value
// each and report a bad one by an empty optional or false, which the command answers with a
// message, this usage text and the usage exit code. Once the whole line is read, the background
// picture is built first, then the run of pictures for the messages on top of it, then a fresh
// document from those pictures, which is written to the output file. A failure in these later
// stages ends the command with the failure code and no usage text.
const char* const kBannerUsage =
    "usage: tessaly-cli banner OUT.gif|OUT.tsproj [--size WxH]\n"
    "         [--background colour:RRGGBB|gradient:STYLE,RRGGBB,RRGGBB|picture:FILE,tile|stretch|centre]\n"
    "         [--frame N|TOP,LEFT,BOTTOM,RIGHT[,RRGGBB]]\n"
    "         --message TEXT [--show EFFECT] [--hide EFFECT] [--duration MS] [--position X,Y] [--shadow]\n"
    "         [--message TEXT ...]   (at most 5 messages; the options after a message are its own)\n";

// Both limits are inclusive. Text that is empty, not a whole number or too large for an int fails
// the conversion and gives nullopt, like a value outside the limits: with 1..50, " 12 " gives 12
// and "51" gives nullopt.
std::optional<int> number(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<QColor> colour(const QString& text)
{
    const std::optional<RgbTriple> c = colourFromText(text);
    if (!c)
        return std::nullopt;
    return c->toQColor();
}

// Splits at the first colon only, so a path may hold more of them: "picture:C:/a.png,tile" gives
// the kind "picture" and the value "C:/a.png,tile". `fill` is changed only when the whole value is
// good, and a later --background replaces the kind set by an earlier one.
bool readBackground(const QString& text, banner::BannerFill& fill)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString kind = text.left(colon).toLower();
    const QString value = text.mid(colon + 1);
    if (kind == QLatin1String("colour") || kind == QLatin1String("color")) {
        const std::optional<QColor> c = colour(value);
        if (!c)
            return false;
        fill.kind = banner::FillKind::Colour;
        fill.colour = *c;
        return true;
    }
    if (kind == QLatin1String("gradient")) {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() != 3)
            return false;
        const std::optional<int> style = number(parts[0], 1, banner::kGradientStyles);
        const std::optional<QColor> start = colour(parts[1]), end = colour(parts[2]);
        if (!style || !start || !end)
            return false;
        fill.kind = banner::FillKind::Gradient;
        // The command line counts styles from 1, the model from 0: style 1 is stored as 0.
        fill.gradientStyle = *style - 1;
        fill.gradientStart = *start;
        fill.gradientEnd = *end;
        return true;
    }
    if (kind == QLatin1String("picture")) {
        // The mode follows the last comma, so a file name may hold commas.
        const int comma = value.lastIndexOf(QLatin1Char(','));
        // Refuses a value without a comma (-1) and one with no file name before it (0).
        if (comma <= 0)
            return false;
        const QString mode = value.mid(comma + 1).toLower();
        if (mode == QLatin1String("tile"))
            fill.pictureMode = banner::PictureMode::Tile;
        else if (mode == QLatin1String("stretch"))
            fill.pictureMode = banner::PictureMode::Stretch;
        else if (mode == QLatin1String("centre") || mode == QLatin1String("center"))
            fill.pictureMode = banner::PictureMode::Centre;
        else
            return false;
        fill.kind = banner::FillKind::Picture;
        fill.picturePath = value.left(comma);
        return true;
    }
    return false;
}

bool readFrame(const QString& text, banner::BannerFrame& frame)
{
    // The number of parts tells whether a colour is present: 1 or 4 parts are sizes alone, 2 or 5
    // end in a colour. "2,3,4,5,FF0000" loses its last part to the colour and leaves top 2, left
    // 3, bottom 4 and right 5.
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() == 2 || parts.size() == 5) {
        const std::optional<QColor> c = colour(parts.takeLast());
        if (!c)
            return false;
        frame.colour = *c;
    }
    std::vector<int> sides;
    for (const QString& part : parts) {
        const std::optional<int> side = number(part, banner::kMinFrameSide, banner::kMaxFrameSide);
        if (!side)
            return false;
        sides.push_back(*side);
    }
    if (sides.size() == 1) {
        frame.sameOnAllSides = true;
        // One size is stored in `left` alone, with the flag set; the other three sides keep the
        // values they had.
        frame.left = sides[0];
    } else if (sides.size() == 4) {
        frame.sameOnAllSides = false;
        frame.top = sides[0];
        frame.left = sides[1];
        frame.bottom = sides[2];
        frame.right = sides[3];
    } else {
        // Reached with three sizes, or with six and more, which match none of the accepted forms.
        return false;
    }
    // Switched on only after the whole value was accepted; without --frame it keeps the default of
    // BannerFrame.
    frame.on = true;
    return true;
}

// An effect of the animated-text lists: its number or name, or "No" / 0.
std::optional<int> effect(const QString& text)
{
    // "No" and 0 are settled before the lookup, because a 0 from the lookup is treated below as a
    // name that was not found.
    if (text.trimmed() == QLatin1String("0") || text.trimmed().compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return 0;
    const int found = transitionEffectFromText(text);
    if (found == 0 || !animtext::isAnimTextEffect(found))
        return std::nullopt;
    return found;
}

} // namespace

int runBanner(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!args.isEmpty() && (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h"))) {
        out << kBannerUsage;
        return Ok;
    }
    if (args.isEmpty() || args.front().startsWith(QLatin1String("--"))) {
        err << kBannerUsage;
        return Usage;
    }
    const QString output = args.front();
    banner::BannerSizeChoice size;
    // The size is taken from `size.user`; without --size that member keeps its default.
    size.mode = banner::SizeMode::User;
    banner::BannerFill fill;
    banner::BannerFrame frame;
    std::vector<banner::BannerMessage> messages;
    // Returns the exit code, so that a branch of the loop can report and leave in one statement.
    // The cast gives the lambda the return type int.
    const auto bad = [&](const QString& what) {
        err << "tessaly-cli banner: " << what << "\n" << kBannerUsage;
        return int(Usage);
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // --shadow is the one option without a value. For the others the next argument is taken
        // whatever it looks like, so a message text may itself begin with "--".
        const bool flag = a == QLatin1String("--shadow");
        if (!flag && i + 1 >= args.size())
            return bad(QStringLiteral("%1 needs a value").arg(a));
        const QString value = flag ? QString() : args[i + 1];
        // Steps over the value just taken: in "OUT.gif --message Hi --shadow" the loop reads "Hi"
        // at index 2 and goes on with --shadow at 3.
        if (!flag)
            ++i;
        if (a == QLatin1String("--size")) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)[xX](\\d+)$")).match(value);
            // The pattern admits any count of digits; a side too long for an int fails in number()
            // and is reported like one that is out of range.
            const std::optional<int> w = m.hasMatch() ? number(m.captured(1), 1, banner::kMaxUserSide) : std::nullopt;
            const std::optional<int> h = m.hasMatch() ? number(m.captured(2), 1, banner::kMaxUserSide) : std::nullopt;
            if (!w || !h)
                return bad(QStringLiteral("the size is WxH, each side 1..%1").arg(banner::kMaxUserSide));
            size.user = QSize(*w, *h);
        } else if (a == QLatin1String("--background")) {
            if (!readBackground(value, fill))
                return bad(QStringLiteral("bad background '%1'").arg(value));
        } else if (a == QLatin1String("--frame")) {
            if (!readFrame(value, frame))
                return bad(QStringLiteral("bad frame '%1' (sizes 1..50)").arg(value));
        } else if (a == QLatin1String("--message")) {
            if (int(messages.size()) == banner::kMaxMessages)
                return bad(QStringLiteral("at most %1 messages").arg(banner::kMaxMessages));
            banner::BannerMessage message;
            message.html = value.isEmpty() ? QString() : animtext::styledTextHtml(value, animtext::TextFormat{});
            // From here on this message is messages.back(), the one that the options following it
            // change.
            messages.push_back(message);
        } else if (messages.empty()) {
            return bad(QStringLiteral("%1 belongs to a --message before it").arg(a));
        } else if (a == QLatin1String("--show") || a == QLatin1String("--hide")) {
            const std::optional<int> e = effect(value);
            if (!e)
                return bad(QStringLiteral("'%1' is not an effect of the animated-text list").arg(value));
            (a == QLatin1String("--show") ? messages.back().showEffect : messages.back().hideEffect) = *e;
        } else if (a == QLatin1String("--duration")) {
            const std::optional<int> ms = number(value, 0, animtext::kMaxDurationMs);
            if (!ms)
                return bad(QStringLiteral("the duration is 0..%1 ms").arg(animtext::kMaxDurationMs));
            messages.back().durationMs = *ms;
        } else if (a == QLatin1String("--position")) {
            const QStringList xy = value.split(QLatin1Char(','));
            // The part count is tested first, so that xy[1] is read only when it exists.
            const std::optional<int> x = xy.size() == 2 ? number(xy[0], 0, 3000) : std::nullopt;
            const std::optional<int> y = xy.size() == 2 ? number(xy[1], 0, 3000) : std::nullopt;
            if (!x || !y)
                return bad(QStringLiteral("the position is X,Y, each 0..3000"));
            messages.back().position = QPoint(*x, *y);
        } else if (flag) {
            messages.back().shadow = true;
        } else {
            return bad(QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    if (messages.empty())
        return bad(QStringLiteral("give at least one --message"));

    // The order matters: the run is built from the finished background picture, and the document
    // from the run's pictures.
    const banner::BackgroundResult background = banner::buildBannerBackground(banner::bannerSize(size), fill, frame);
    if (!background.error.isEmpty()) {
        err << "tessaly-cli banner: " << background.error << "\n";
        return Failed;
    }
    const banner::BannerRun run = banner::buildBannerRun(background.picture, messages);
    if (!run.error.isEmpty()) {
        err << "tessaly-cli banner: " << run.error << "\n";
        return Failed;
    }
    AnimationDocument doc;
    UndoJournal journal;
    journal.attach(&doc);
    // Only a plain colour fill has one colour to hand on; gradients and pictures use white.
    const RgbTriple backgroundColour = RgbTriple::fromQColor(fill.kind == banner::FillKind::Colour ? fill.colour
                                                                                                    : QColor(Qt::white));
    if (const QString error = banner::replaceDocumentWithBanner({doc, journal}, run.pictures, backgroundColour);
        !error.isEmpty()) {
        err << "tessaly-cli banner: " << error << "\n";
        return Failed;
    }
    QString error;
    if (output.endsWith(QLatin1String(".tsproj"), Qt::CaseInsensitive)) {
        // The project writer is given the frames to save as 0-based indexes, here the whole
        // document: 3 frames give 0, 1, 2.
        QList<int> all;
        for (int i = 0; i < doc.frameCount(); ++i)
            all.append(i);
        error = writeProjectFile(doc, all, output, output);
    } else {
        // A name without the project suffix is saved as a GIF, whatever its own suffix is.
        error = savePlainGif(doc, output);
    }
    if (!error.isEmpty()) {
        err << "tessaly-cli banner: cannot save " << output << ": " << error << "\n";
        return Failed;
    }
    out << "saved " << doc.frameCount() << " frames of " << doc.animation().canvasWidth << " x "
        << doc.animation().canvasHeight << " to " << output << "\n";
    return Ok;
}

} // namespace tessaly::cli
