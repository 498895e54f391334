// tessaly-cli edit: opens a file as the editor does, runs the registry's
// commands on it in the given order with the undo journal recording, and
// saves the result. Nothing is written unless every action ran.
#include "cli/CliCommands.h"

#include "app/DocumentOpening.h"
#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/commands/EditorCommands.h"
#include "editor/FrameClipboard.h"
#include "editor/dialogs/SizeFields.h"
#include "editor/effects/Resampler.h"
#include "generators/GeneratorCommands.h"
#include "generators/TransitionFrames.h"
#include "generators/animtext/AnimText.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/transitions/TransitionEffects.h"
#include "import/OpenAnimation.h"
#include "import/PictureReader.h"
#include "output/DocumentGifExport.h"
#include "project/ProjectFile.h"
#include "undo/UndoJournal.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <QRegularExpression>
#include <vector>

namespace tessaly::cli {

namespace {

// One action of the command line and the registry command it runs.
struct EditAction {
    const char* option;
    const char* argument; // nullptr: the action takes none
    // An action without its own `help` has this id looked up by printList, which dereferences the
    // result, so it has to be an id that addEditorCommands registers. Where `idFor` is set, the id
    // to run comes from there instead.
    QString commandId;
    // Reads the argument into the command's input; false when it is bad.
    std::function<bool(const QString&, CommandInput&)> read = {};
    // An action whose argument picks the command (--flip h|v); empty: commandId.
    std::function<QString(const QString&)> idFor = {};
    // A command run first, as a user would (select all, then delete); empty: none.
    QString firstId = {};
    const char* help = nullptr; // nullptr: the command's own help
};

// Both bounds are inclusive, and text that does not fit an int fails like text that is no number.
// A `high` below `low` accepts nothing, which parseFrameList relies on when there are no frames.
std::optional<int> numberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// "WxH" or, with `withFilter`, "WxH,FILTER" into the size and the filter's
// name; sizes 2..65535, the filter one of the resampler's.
bool readSize(const QString& text, CommandInput& input, bool withFilter)
{
    // The anchors make the whole argument count, so "640x480px" does not match. Five digits let
    // through numbers such as 99999, so the range is checked separately below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})(?:,(\\w+))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Group 3 is captured only when a comma and a word follow the size. That is how a filter is
    // refused for an action that takes a bare "WxH".
    if (!match.hasMatch() || (!withFilter && match.hasCaptured(3)))
        return false;
    const std::optional<int> width = numberIn(match.captured(1), SizeFields::kMinPixels, SizeFields::kMaxPixels);
    const std::optional<int> height = numberIn(match.captured(2), SizeFields::kMinPixels, SizeFields::kMaxPixels);
    if (!width || !height)
        return false;
    // The size is stored before the filter is checked, so `input` can be half filled when false is
    // returned. The caller has to drop it then, as runEdit does.
    input.size = QSize(*width, *height);
    if (match.hasCaptured(3)) {
        const std::optional<ResampleFilter> filter = resampleFilterByName(match.captured(3));
        if (!filter)
            return false;
        // The resampler's own name for the filter is stored, not the text as typed. Without a
        // filter, `choice` keeps the value it came with.
        input.choice = resampleFilterName(*filter);
    }
    return true;
}


std::optional<double> decimalIn(const QString& text, double low, double high)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The range test is written as a negated "inside" because a NaN fails every comparison.
    // Written as `value < low || value > high`, it would let a NaN through.
    if (!ok || !(value >= low && value <= high))
        return std::nullopt;
    return value;
}

// "I,B,D": intensity 0..100, blur 0..100 (decimal), distance 0..100.
bool readShadow(const QString& text, CommandInput& input)
{
    // Empty parts are kept by the split, so "50,,10" still has three parts and is refused for its
    // empty blur, while "50,10" is refused by the count.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    const std::optional<int> intensity = numberIn(parts[0].trimmed(), 0, 100);
    const std::optional<double> blur = decimalIn(parts[1].trimmed(), 0, 100);
    const std::optional<int> distance = numberIn(parts[2].trimmed(), 0, 100);
    if (!intensity || !blur || !distance)
        return false;
    // The values are told apart only by their place: intensity, blur, distance. "50,2.5,10"
    // becomes {50, 2.5, 10}.
    input.values = {double(*intensity), *blur, double(*distance)};
    return true;
}

// One decimal value in low..high into CommandInput::values.
std::function<bool(const QString&, CommandInput&)> readValue(double low, double high)
{
    // The bounds are captured by value because the returned function is kept in the action table
    // long after this call has ended. On bad text `values` holds a 0, and the false result tells
    // the caller not to use it.
    return [low, high](const QString& text, CommandInput& input) {
        const std::optional<double> value = decimalIn(text, low, high);
        input.values = {value.value_or(0)};
        return value.has_value();
    };
}

// TEXT[,SHOW[,HIDE[,SMOOTHNESS[,SECONDS]]]] of --anim-text; "\," is a comma
// of the text.
bool readAnimText(const QString& text, CommandInput& input)
{
    // The list starts with one empty part so that `parts.back()` exists from the first character
    // on; an empty argument therefore gives an empty TEXT and not an empty list.
    QStringList parts{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a backslash directly before a comma is an escape, and `++i` skips the comma so that
        // it does not also split. `Hi\, you,3` gives "Hi, you" and "3". Any other backslash, one
        // at the very end included, stays in the text.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char(','))
            parts.back() += text[++i];
        else if (text[i] == QLatin1Char(','))
            parts.append(QString());
        else
            parts.back() += text[i];
    }
    if (parts.size() > 5)
        return false;
    // An effect of the animated-text list by its number or name; 0 for "No".
    const auto effect = [&parts](int i, int fallback) -> std::optional<int> {
        // A part that was left out takes the fallback. One that is there but empty does not, and
        // goes through the name lookup below.
        if (i >= parts.size())
            return fallback;
        const QString name = parts[i].trimmed();
        // The answer for "no effect" is given before the list check below, so 0 is accepted
        // whether or not the animated-text list knows it.
        if (name.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 || name == QLatin1String("0"))
            return 0;
        const int number = transitionEffectFromText(name);
        // Being a known effect is not enough: it must also belong to the animated-text list, so a
        // name or number that --transition takes can still be refused here.
        if (!animtext::isAnimTextEffect(number))
            return std::nullopt;
        return number;
    };
    // With TEXT alone, effect 1 brings the text in and 0 lets it go without an effect.
    const std::optional<int> show = effect(1, 1);
    const std::optional<int> hide = effect(2, 0);
    const std::optional<int> smoothness = parts.size() > 3
        ? numberIn(parts[3].trimmed(), animtext::kMinSmoothness, animtext::kMaxSmoothness)
        : std::optional<int>(animtext::kDefaultSmoothness);
    bool ok = parts.size() <= 4;
    const double seconds = ok ? 3.0 : parts[4].trimmed().toDouble(&ok);
    if (!show || !hide || !smoothness || !ok || !(seconds >= 0.01 && seconds <= animtext::kMaxDurationMs / 1000.0))
        return false;
    input.lines = QStringList{parts[0]};
    input.flag = false;
    input.number = *show;
    // The order of the places matters: hide effect, smoothness twice because the one typed number
    // fills both places, then the duration in milliseconds. The duration is rounded to hundredths
    // of a second first: 1.234 gives round(123.4) * 10 = 1230, and the smallest allowed value,
    // 0.01, gives 10 and not 0.
    input.values = {double(*hide), double(*smoothness), double(*smoothness), std::round(seconds * 100.0) * 10.0, 0.0};
    return true;
}

// The table is built once and not changed afterwards, so the pointers that findAction hands out
// stay good for the whole run. Its order is the order of --list. Entries are filled by position,
// so a `{}` must stand for each skipped field before a later one that is given.
const std::vector<EditAction>& editActions()
{
    static const std::vector<EditAction> actions = {
        {"--move-left", nullptr, CommandId::MoveLeft, {}},
        {"--move-right", nullptr, CommandId::MoveRight, {}},
        {"--reverse", nullptr, CommandId::Reverse, {}},
        {"--reverse-selected", nullptr, CommandId::ReverseSelected, {}},
        {"--delay", "CS", CommandId::Delay,
         [](const QString& text, CommandInput& input) {
             // This pattern recurs in the readers below: a bad number is stored as 0 and reported
             // by the false result, upon which runEdit stops without using the input.
             const std::optional<int> delay = numberIn(text, 0, 65535);
             input.number = delay.value_or(0);
             return delay.has_value();
         }},
        {"--disposal", "0..3", CommandId::Disposal,
         [](const QString& text, CommandInput& input) {
             const std::optional<int> disposal = numberIn(text, 0, 3);
             input.number = disposal.value_or(0);
             return disposal.has_value();
         }},
        {"--interlace", "on|off", CommandId::Interlace,
         [](const QString& text, CommandInput& input) {
             // Anything but the exact lower-case words is refused, so a typing error does not
             // count as "off".
             input.flag = text == QLatin1String("on");
             return text == QLatin1String("on") || text == QLatin1String("off");
         }},
        {"--loop", "N|forever", CommandId::Loop,
         [](const QString& text, CommandInput& input) {
             // "forever" is carried by the flag alone and leaves `number` untouched. With a count
             // the flag is false, which is how the two are told apart.
             input.flag = text == QLatin1String("forever");
             if (input.flag)
                 return true;
             const std::optional<int> count = numberIn(text, 0, kMaxLoopCount);
             input.number = count.value_or(0);
             return count.has_value();
         }},
        {"--comment", "TEXT", CommandId::AnimationComment,
         [](const QString& text, CommandInput& input) {
             // Splitting an empty text would give a list with one empty line, so the empty comment
             // is turned into an empty list explicitly.
             input.lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
             return true;
         }},
        {"--frame-size", "WxH[,FILTER]", CommandId::FrameSize,
         [](const QString& text, CommandInput& input) { return readSize(text, input, true); }},
        {"--canvas-size", "WxH[,FILTER]", CommandId::CanvasSize,
         [](const QString& text, CommandInput& input) { return readSize(text, input, true); }},
        {"--canvas-only", "WxH", CommandId::CanvasSize,
         [](const QString& text, CommandInput& input) {
             // --canvas-size runs the same command; the flag is what sets this action apart from
             // it.
             input.flag = true;
             return readSize(text, input, false);
         }},
        {"--negative", nullptr, CommandId::Negative, {}},
        {"--grayscale", nullptr, CommandId::Grayscale, {}},
        {"--monochrome", nullptr, CommandId::Monochrome, {}},
        {"--flip", "h|v", CommandId::FlipHorizontal,
         [](const QString& text, CommandInput&) { return text == QLatin1String("h") || text == QLatin1String("v"); },
         [](const QString& text) { return text == QLatin1String("v") ? CommandId::FlipVertical : CommandId::FlipHorizontal; },
         {}, "mirror the current frame: h left to right, v top to bottom"},
        {"--rotate", "DEG", CommandId::Rotate, readValue(-360, 360)},
        {"--shadow", "I,B,D", CommandId::Shadow, &readShadow},
        {"--blur", "R", CommandId::Blur, readValue(0, 100)},
        {"--transition", "EFFECT[,SMOOTHNESS[,DELAY]]", CommandId::Transition,
         [](const QString& text, CommandInput& input) {
             // The effect is required, the other two parts are optional: "5,20" sets the
             // smoothness and leaves the delay at its default. Commas cannot be escaped here.
             const QStringList parts = text.split(QLatin1Char(','));
             if (parts.size() > 3)
                 return false;
             input.number = transitionEffectFromText(parts[0]);
             const std::optional<int> smoothness = parts.size() > 1
                 ? numberIn(parts[1].trimmed(), kMinTransitionSmoothness, kMaxTransitionSmoothness)
                 : std::optional<int>(kDefaultTransitionSmoothness);
             const std::optional<int> delay = parts.size() > 2 ? numberIn(parts[2].trimmed(), 0, kMaxTransitionDelay)
                                                               : std::optional<int>(kDefaultTransitionDelay);
             // The values are filled in before the check, with 0 for a bad part. The return below
             // then refuses the step if any of the three was bad, an effect number of 0 or less
             // included.
             input.values = {double(smoothness.value_or(0)), double(delay.value_or(0))};
             return input.number > 0 && smoothness && delay;
         }},
        {"--anim-text", "TEXT[,SHOW[,HIDE[,SMOOTHNESS[,SECONDS]]]]", CommandId::AnimText, &readAnimText, {}, {},
         "frames before the current one in which TEXT (\\, for a comma, ~ for a line break) comes in with the "
         "SHOW effect (Cross Fade), stays SECONDS (3) and goes with HIDE (No); effects of the animated-text list "
         "by number or name, No for none; SMOOTHNESS 10..80 pictures per effect (20)"},
        {"--merge-objects", nullptr, CommandId::MergeAllObjects, {}},
        {"--delete-objects", nullptr, CommandId::DeleteObjects, {}, {}, CommandId::SelectAllObjects,
         "Delete every vector object of the current frame"},
        {"--insert-empty", nullptr, CommandId::InsertEmptyFrame, {}},
        {"--duplicate", nullptr, CommandId::DuplicateFrame, {}},
        {"--delete", nullptr, CommandId::DeleteFrames, {}},
        {"--delete-all", nullptr, CommandId::DeleteAllFrames, {}},
        {"--drop-every", "N", CommandId::DropEveryNthFrame,
         [](const QString& text, CommandInput& input) {
             const std::optional<int> n = numberIn(text, 2, 100'000);
             input.number = n.value_or(0);
             return n.has_value();
         }},
        {"--paste-image", "FILE", CommandId::PasteImage,
         [](const QString& text, CommandInput& input) {
             // Only the file's name is kept at this point. runEdit reads the picture when the
             // step's turn comes, so an unreadable file is reported after the document has been
             // opened.
             input.lines = QStringList{text};
             return !text.isEmpty();
         },
         {}, {}, "add the picture of FILE as a paste from the clipboard would (a new frame after the last)"},
        {"--undo", nullptr, CommandId::Undo, {}},
        {"--redo", nullptr, CommandId::Redo, {}},
    };
    return actions;
}

// The comparison is exact, case included. --frames, --all-frames and --rasterize are not in the
// table, so runEdit has to deal with them before it calls this.
const EditAction* findAction(const QString& option)
{
    for (const EditAction& action : editActions())
        if (option == QLatin1String(action.option))
            return &action;
    return nullptr;
}

// One step of the command line: a new selection, the --all-frames
// modifier or an action.
struct EditStep {
    QString option;
    QString argument;
    const EditAction* action = nullptr; // nullptr: --frames or --all-frames
    // Set once the argument has been accepted, with the choice of `idFor` already made: "--flip v"
    // holds FlipVertical here.
    QString commandId;
    CommandInput input;
};

const QString kFramesOption = QStringLiteral("--frames");
const QString kAllFramesOption = QStringLiteral("--all-frames");

// The command help lives in the registry, which needs a document and a journal to be built, so
// empty ones are made for it. The three modifiers are written out by hand because the action table
// does not hold them.
void printList(QTextStream& out)
{
    AnimationDocument document;
    UndoJournal journal;
    CommandRegistry registry({document, journal});
    addEditorCommands(registry);
    const auto line = [&out](const QString& syntax, const QString& help) {
        out << "  " << syntax.leftJustified(24) << help << "\n";
    };
    line(QStringLiteral("--frames LIST"),
         QStringLiteral("select the frames for the actions after it, 0-based: 0,2-4 (at the start: frame 0)"));
    line(kAllFramesOption, QStringLiteral("the --frame-size actions after it resample every frame, not only the "
                                          "selected ones"));
    line(QStringLiteral("--rasterize"),
         QStringLiteral("the effect actions after it draw the frame's vector objects into the picture first "
                        "(without it the objects stay as they are)"));
    for (const EditAction& action : editActions()) {
        QString syntax = QLatin1String(action.option);
        if (action.argument)
            syntax += QLatin1Char(' ') + QLatin1String(action.argument);
        line(syntax, action.help ? QString::fromLatin1(action.help)
                                  : CommandRegistry::help(*registry.find(action.commandId)));
    }
}

} // namespace

// "0,2-4" as ascending distinct 0-based indexes below `count`; nullopt when
// any part is not a number, a range runs backwards or an index is outside.
std::optional<QList<int>> parseFrameList(const QString& text, int count)
{
    QList<int> frames;
    // Empty parts are kept, so an empty text, "0,,2" and a trailing comma are all refused as not
    // being numbers.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        // A single number gives one part, which is then both front and back: "3" is read as 3 to
        // 3. "-1" splits into an empty part and "1" and is refused.
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2)
            return std::nullopt;
        // With a `count` of 0 the upper bound is -1 and no index passes. A list that is returned
        // therefore has at least one entry, and runEdit takes its front without asking.
        const std::optional<int> first = numberIn(ends.front().trimmed(), 0, count - 1);
        const std::optional<int> last = numberIn(ends.back().trimmed(), 0, count - 1);
        if (!first || !last || *first > *last)
            return std::nullopt;
        for (int i = *first; i <= *last; ++i)
            frames.append(i);
    }
    // Sorting has to come first because std::unique removes only neighbouring duplicates: "3,1-3"
    // is collected as 3,1,2,3, sorted to 1,2,3,3 and cut to 1,2,3.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

// Only the suffix of `path` picks the format, in any letter case; a name with any other suffix, or
// none, is written as a GIF.
int saveEdited(const AnimationDocument& document, const QString& path, QTextStream& out, QTextStream& err)
{
    QString error;
    if (path.endsWith(QLatin1String(".tsproj"), Qt::CaseInsensitive)) {
        // The project writer is told which frames to write. It gets all of them, so a selection
        // left by --frames does not narrow what is saved.
        QList<int> all;
        for (int i = 0; i < document.frameCount(); ++i)
            all.append(i);
        error = writeProjectFile(document, all, path, path);
    } else {
        error = savePlainGif(document, path);
    }
    if (!error.isEmpty()) {
        err << "tessaly-cli: cannot save " << path << ": " << error << "\n";
        return Failed;
    }
    out << "saved " << document.frameCount() << " frames to " << path << "\n";
    return Ok;
}

// Works in three stages: read the line into steps, open the file and run the steps, save. Usage is
// returned for a line that cannot be read, and also for a frame list or an action that turns out
// not to fit the document while running. Failed stands for trouble with opening, reading, running
// or saving.
int runEdit(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const char* usage = "usage: tessaly-cli edit IN OUT.gif|OUT.tsproj [--frames LIST] [--all-frames] ACTION...\n"
                        "       tessaly-cli edit --list\n"
                        "       tessaly-cli edit --transition-list\n"
                        "       tessaly-cli edit --anim-text-list\n";
    if (args.size() == 1 && args.front() == QLatin1String("--list")) {
        printList(out);
        return Ok;
    }
    if (args.size() == 1 && args.front() == QLatin1String("--transition-list")) {
        // Effects are counted from 1 with the last one included; these are the numbers
        // --transition takes.
        for (int i = 1; i <= transitions::kEffectCount; ++i)
            out << i << ' ' << transitions::effectName(i) << "\n";
        return Ok;
    }
    if (args.size() == 1 && args.front() == QLatin1String("--anim-text-list")) {
        for (const int effect : animtext::animTextEffects())
            out << effect << ' ' << transitions::effectName(effect) << "\n";
        return Ok;
    }
    // The check on the second argument catches a forgotten OUT: in "edit in.gif --reverse" the
    // action would otherwise become the name of the saved file. IN and OUT without any action
    // pass, and the file is then just opened and saved in the format of OUT.
    if (args.size() < 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--"))) {
        err << usage;
        return Usage;
    }

    // The whole line is read before the file is opened.
    std::vector<EditStep> steps;
    // This modifier is settled while the line is read: it adds no step, but is copied into the
    // input of each step after it. Nothing turns it off again.
    bool rasterize = false;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rasterize")) {
            rasterize = true;
            continue;
        }
        EditStep step;
        step.option = args[i];
        step.input.includeObjects = rasterize;
        // Unlike --rasterize this becomes a step of its own, and it takes effect when the run
        // reaches it.
        if (step.option == kAllFramesOption) {
            steps.push_back(step);
            continue;
        }
        if (step.option != kFramesOption) {
            step.action = findAction(step.option);
            if (!step.action) {
                err << "tessaly-cli edit: unknown action '" << step.option << "' (tessaly-cli edit --list shows them)\n";
                return Usage;
            }
        }
        // A step without an action can only be --frames here, since --all-frames was dealt with
        // above, and --frames needs its list.
        const bool takesArgument = !step.action || step.action->argument;
        if (takesArgument) {
            if (i + 1 >= args.size()) {
                err << "tessaly-cli edit: " << step.option << " needs "
                    << (step.action ? step.action->argument : "LIST") << "\n";
                return Usage;
            }
            // Moving `i` on keeps the argument from being read as the next option, so a comment
            // text may itself begin with "--".
            step.argument = args[++i];
            // The list of --frames is not checked here: how many frames there are is known only
            // once the file is open, and earlier actions may change it.
            if (step.action && step.action->read && !step.action->read(step.argument, step.input)) {
                err << "tessaly-cli edit: bad value '" << step.argument << "' for " << step.option << " (expected "
                    << step.action->argument << ")\n";
                return Usage;
            }
        }
        // `idFor` sees only arguments that `read` has accepted, so for --flip anything that is not
        // "v" must be "h".
        if (step.action)
            step.commandId = step.action->idFor ? step.action->idFor(step.argument) : step.action->commandId;
        steps.push_back(step);
    }

    useMemoryClipboard();
    AnimationDocument document;
    UndoJournal journal;
    // The journal is attached before the file is opened, and the registry below gets the same
    // document and journal, so --undo and --redo work on what the earlier steps recorded.
    journal.attach(&document);
    if (const QString error = OpenDocumentFile(document, journal, args[0], ProjectOpenVariant::Command);
        !error.isEmpty()) {
        err << "tessaly-cli: " << error << "\n";
        return Failed;
    }
    // The steps need a frame to work on, and the range in the message about a bad frame list
    // assumes at least one.
    if (document.isEmpty()) {
        err << "tessaly-cli: " << args[0] << " has no frames\n";
        return Failed;
    }
    CommandRegistry registry({document, journal});
    addEditorCommands(registry);

    // Once set this stays set for the rest of the line, whatever --frames selects later. Only the
    // FrameSize command looks at it.
    bool allFrames = false;
    try {
        for (const EditStep& step : steps) {
            if (step.option == kAllFramesOption) {
                allFrames = true;
                continue;
            }
            if (!step.action) {
                // The list is checked against the number of frames at this step, not at the start:
                // after an action that removed frames, an index that was good before can be
                // refused.
                const std::optional<QList<int>> frames = parseFrameList(step.argument, document.frameCount());
                if (!frames) {
                    err << "tessaly-cli edit: bad frame list '" << step.argument << "' for --frames (0-based, 0.."
                        << document.frameCount() - 1 << ", e.g. 0,2-4)\n";
                    return Usage;
                }
                // The lowest frame of the list becomes the current one, whatever order was typed:
                // "4,1" selects 1 and 4 and makes 1 current.
                document.setSelection(*frames, frames->front());
                document.loadFrameLayer(frames->front());
                continue;
            }
            if (step.commandId == CommandId::PasteImage) {
                // The picture goes through the clipboard, as in the editor.
                QString error;
                const QImage picture = readPicture(step.argument, &error, kMaxPicturePixels);
                if (picture.isNull()) {
                    err << "tessaly-cli: cannot read " << step.argument << ": " << error << "\n";
                    return Failed;
                }
                // Set right before the command runs, so that with several --paste-image actions
                // each one pastes its own picture.
                frameClipboard().setPicture(picture);
            }
            // The steps are const, so the settings known only now go into a copy.
            CommandInput input = step.input;
            // The flag has other meanings for other commands, such as --canvas-only and --loop, so
            // it is overwritten for this one alone. The reader of --frame-size leaves it unset, so
            // nothing is lost.
            if (step.commandId == CommandId::FrameSize)
                input.flag = allFrames;
            // Picture effects act on every frame of the last --frames.
            input.selectedFrames = true;
            // For --delete-objects this runs SelectAllObjects and then DeleteObjects. Most actions
            // have no first command, and its empty id is skipped.
            for (const QString& id : {step.action->firstId, step.commandId}) {
                if (id.isEmpty())
                    continue;
                // Asked for each command just before it runs, so what the first command changed,
                // such as the selection of objects, already counts for the second.
                if (!registry.isAvailable(id)) {
                    err << "tessaly-cli edit: " << step.option
                        << " cannot be used here (nothing it could change with this animation and selection)\n";
                    return Usage;
                }
                // Only the action's own command gets the input that was read; the one run before
                // it gets a blank input.
                const CommandOutcome outcome = registry.run(id, id == step.commandId ? input : CommandInput{});
                if (!outcome.ran()) {
                    err << "tessaly-cli edit: " << step.option << " failed: " << outcome.error << "\n";
                    return Failed;
                }
            }
        }
    } catch (const std::exception& error) {
        // An exception from a step ends here as an ordinary failure, before the save below is
        // reached.
        err << "tessaly-cli edit: " << error.what() << "\n";
        return Failed;
    }
    // Reached only when all steps have run. The early returns above leave their changes in memory,
    // and OUT is not touched.
    return saveEdited(document, args[1], out, err);
}

} // namespace tessaly::cli
