// The web page command table (see the header).
#include "output/PublishCommands.h"

#include "document/AnimationDocument.h"
#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

namespace tessaly {

namespace {

// Registers the two web page commands and runs their publications. Each handler finds its folder
// and passes a small function to runPublication, which sets up a PagePublisher, guards the
// document during the work and opens the page on success. Both handlers hold the same
// PublishServices through a shared pointer, so it outlives the registration and its callbacks are
// looked up at each run. The returned string is empty after a cancel as well as after a success.
bool hasFrames(const AnimationDocument& document, const UndoJournal&)
{
    return !document.isEmpty();
}

// Runs one publication with the services around it: the progress window
// while it runs, the browser only when the page was written.
QString runPublication(AnimationDocument& document, const PublishServices& services,
                       const std::function<PublishResult(PagePublisher&)>& publish)
{
    PagePublisher publisher(document);
    publisher.setCheckpoint(services.checkpoint);
    PublishResult result;
    {
        // Nothing may change the document while the passes serve events.
        const AnimationDocument::BulkOperation busyDocument(document);
        if (services.busy)
            services.busy(true);
        result = publish(publisher);
        if (services.busy)
            services.busy(false);
    }
    // The block above has ended the bulk operation by now, so the document is released before the
    // browser is called.
    if (result.published() && services.openPage)
        services.openPage(result.pagePath);
    return result.error;
}

} // namespace

void addPublishCommands(CommandRegistry& registry, std::shared_ptr<PublishServices> services)
{
    Command publish;
    publish.id = CommandId::Publish;
    publish.caption = QT_TRANSLATE_NOOP("tessaly::Commands", "Generate animation and web-pages");
    publish.help = QT_TRANSLATE_NOOP("tessaly::Commands",
                                     "Write the animation and a web page that shows it into a folder");
    publish.changesDocument = false;
    publish.available = hasFrames;
    publish.handler = [services](EditContext context, const CommandInput& input) {
        // The first input line is the folder and the second the title. A missing line reads as
        // empty, which publish refuses for the folder but accepts for the title.
        const QString folder = input.lines.value(0);
        const QString title = input.lines.value(1);
        return runPublication(context.document, *services,
                              [&](PagePublisher& publisher) { return publisher.publish(folder, title); });
    };
    registry.add(std::move(publish));

    Command preview;
    preview.id = CommandId::PreviewInBrowser;
    preview.caption = QT_TRANSLATE_NOOP("tessaly::Commands", "Preview animation in browser");
    preview.help = QT_TRANSLATE_NOOP("tessaly::Commands", "Show the animation on a web page in the browser");
    preview.changesDocument = false;
    preview.available = hasFrames;
    preview.handler = [services](EditContext context, const CommandInput&) {
        // A cancelled or failed preview deletes this folder with all it contains, so previewFolder
        // must name one that holds nothing else.
        const QString folder = services->previewFolder ? services->previewFolder() : webPreviewFolder();
        return runPublication(context.document, *services,
                              [&](PagePublisher& publisher) { return publisher.publishPreview(folder); });
    };
    registry.add(std::move(preview));
}

} // namespace tessaly
