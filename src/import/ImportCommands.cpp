// The import's command table and its operation.
#include "import/ImportCommands.h"

#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "import/DropImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ImportCommands", text); }

} // namespace

// Reads the whole file into the preview of a DropImport that lives for this call only, then adds
// the chosen frames from it. An empty `frames` means all of them; the result is the error text,
// empty on success.
QString addFileFrames(EditContext context, const QString& path, const QList<int>& frames)
{
    if (!QFileInfo(path).isFile())
        return tr("There is no file %1.").arg(QDir::toNativeSeparators(path));
    // Declared before the DropImport, which keeps a reference to it.
    FrameLoader loader(context.document, context.journal);
    DropImport import(context.document, context.journal, loader);
    const FrameLoader::Outcome read = import.loadFiles({path});
    if (!read.error.isEmpty())
        return read.error;
    const int count = import.preview().frameCount();
    // Every number is checked before the first frame is added, so one bad number leaves the
    // animation unchanged: for a file of 4 frames, 0, 1, 4 is refused as a whole, naming frame 4
    // and the range 0 to 3.
    for (int frame : frames)
        if (frame < 0 || frame >= count)
            return tr("%1 has no frame %2; its frames are 0 to %3.")
                .arg(QFileInfo(path).fileName())
                .arg(frame)
                .arg(count - 1);
    return import.addFrames(frames.isEmpty() ? import.allFrames() : frames).error;
}

void addImportCommands(CommandRegistry& registry)
{
    registry.add({CommandId::AddFileFrames, QT_TRANSLATE_NOOP("tessaly::Commands", "Add frames of a file"),
                  QT_TRANSLATE_NOOP("tessaly::Commands",
                                    "Add all frames of a picture or GIF file, or the chosen ones, at the end"),
                  {}, true, {}, [](EditContext c, const CommandInput& in) {
                      if (in.lines.size() != 1)
                          return tr("Name one file whose frames to add.");
                      QList<int> frames;
                      for (double value : in.values) {
                          // The values arrive as doubles: 2.0 survives the trip through int, 2.5
                          // comes back as 2 and is refused. A -1 passes here and is turned down by
                          // the range check in addFileFrames().
                          if (value != double(int(value)))
                              return tr("Frame numbers are whole numbers.");
                          frames.append(int(value));
                      }
                      return addFileFrames(c, in.lines.first(), frames);
                  }});
}

} // namespace tessaly
