// The web page commands as registry entries: "Generate animation and
// web-pages" (output.publish, into a folder the caller names) and "Preview
// animation in browser" (output.previewInBrowser, into the per-user preview
// folder). The handlers run headlessly; a window gives them its progress
// window, its event serving and the browser through PublishServices.
#pragma once

#include "output/PagePublisher.h"

#include <QString>
#include <functional>
#include <memory>

namespace tessaly {

class CommandRegistry;

struct PublishServices {
    // Asked at every checkpoint; false cancels (empty: never cancelled).
    PublishCheckpoint checkpoint;
    // The progress window: shown with true before the work, closed with false.
    std::function<void(bool running)> busy;
    // Shows the written page; empty: the page is only written.
    std::function<void(const QString& pagePath)> openPage;
    // Where the browser preview is written.
    std::function<QString()> previewFolder = webPreviewFolder;
};

void addPublishCommands(CommandRegistry& registry, std::shared_ptr<PublishServices> services);

} // namespace tessaly
