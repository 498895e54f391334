// The open dialog's preview strip on the files page: thumbnails of the
// frames of the selected files, read by PreviewReader on a worker thread
// while the dialog stays responsive. A file that cannot be read shows a
// placeholder with its reason as the tip.
#pragma once

#include "import/PreviewReader.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;

namespace tessaly {

class PreviewStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 115;

    PreviewStrip(PreviewReader& reader, QWidget* parent = nullptr);

    // The file of each entry, in strip order.
    QStringList entryFiles() const;
    const QList<PreviewEntry>& entries() const { return m_entries; }
    bool isLoading() const { return m_reader.previewRunning(); }
    // How many times files were read into the strip (tests see a re-read).
    int rebuildCount() const { return m_rebuilds; }

    void clear();
    void trim(int keep);
    void rebuild(const QStringList& files);
    // Escape while the strip reads: stops and empties it.
    void cancel();
    void retranslate();

signals:
    void loadingChanged(bool loading);

private:
    void fileRead(int job, const QList<PreviewEntry>& entries);

    PreviewReader& m_reader;
    QList<PreviewEntry> m_entries;
    int m_job = 0;
    int m_rebuilds = 0;
    QListWidget* m_view;
    QProgressBar* m_spLoadProgress;
    QLabel* m_spLoadPanel;
};

} // namespace tessaly
