// Publishing the animation as a small web site: the GIF in an "images"
// subfolder and an index.html that shows it at the canvas size. The GIF goes
// through the writer, the reader with the optimizer (interlacing and packed
// colour maps) and the writer again (the loop setting), all in memory, so a
// cancel or a failure before the end leaves the folder as it was; only then
// are the two files written, as one set (both or neither).
#pragma once

#include "output/DocumentGifExport.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class AnimationDocument;

// Asked after each frame of the first pass, after each image of the second
// and after the second pass; false cancels the publication. The editor
// serves its events here, so that Escape on the progress window is seen.
using PublishCheckpoint = std::function<bool()>;

struct PublishResult {
    enum class Status { Published, Cancelled, Failed };
    Status status = Status::Failed;
    QString error;    // Failed: the message for the user
    QString pagePath; // Published: the index.html written

    bool published() const { return status == Status::Published; }
};

// The loop setting the published GIF gets: "Repeat forever" loops with
// count 0, a count above 1 loops that often; a count of 1 plays once and so
// carries no looping extension; nullopt (a count of 0) keeps the writer's.
std::optional<LoopSetting> publishedLoopSetting(const AnimationDocument& document);

// The browser preview's folder: the per-user folder + "web_preview".
QString webPreviewFolder();

class PagePublisher {
    Q_DECLARE_TR_FUNCTIONS(PagePublisher)

public:
    explicit PagePublisher(const AnimationDocument& document) : m_document(document) {}

    void setCheckpoint(PublishCheckpoint keepGoing) { m_keepGoing = std::move(keepGoing); }

    // Writes `folder`/images/temp.gif and `folder`/index.html, replacing
    // files of those names; missing folders are made. An empty folder is
    // refused: the page goes only where the user said. On a cancel or a
    // failure nothing is written and the folders this run made are removed;
    // what was there before stays untouched.
    PublishResult publish(const QString& folder, const QString& title);

    // The browser preview: publishes into `previewFolder` with the file name
    // of frame 0 as title; a cancel or a failure removes the whole folder,
    // which belongs to the program.
    PublishResult publishPreview(const QString& previewFolder);
    static QString previewTitle(const AnimationDocument& document);

    // The three passes in memory. Empty bytes with no error: cancelled.
    struct Gif {
        std::vector<uint8_t> bytes;
        QString error;
        bool cancelled = false;
    };
    Gif encodeGif();

private:
    bool keepGoing() const { return !m_keepGoing || m_keepGoing(); }

    const AnimationDocument& m_document;
    PublishCheckpoint m_keepGoing;
};

} // namespace tessaly
