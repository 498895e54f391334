// PreviewStrip: the files page's preview of frames.
#include "import/ui/PreviewStrip.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// A chessboard behind the thumbnail shows where a frame is transparent.
QPixmap onChessboard(const QImage& thumbnail)
{
    // The board has no alpha channel, so the thumbnail's clear pixels end up showing the squares
    // painted here first.
    QImage board(thumbnail.size(), QImage::Format_RGB32);
    QPainter painter(&board);
    constexpr int cell = 8;
    // A cell's colour follows the parity of its column plus row: x=8, y=0 gives 1, grey; x=8, y=8
    // gives 2, white. Cells that overhang the right or bottom edge are clipped by the painter.
    for (int y = 0; y < board.height(); y += cell)
        for (int x = 0; x < board.width(); x += cell)
            painter.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? QColor(204, 204, 204) : Qt::white);
    painter.drawImage(0, 0, thumbnail);
    painter.end();
    return QPixmap::fromImage(board);
}

} // namespace

PreviewStrip::PreviewStrip(PreviewReader& reader, QWidget* parent)
    : QWidget(parent)
    , m_reader(reader)
{
    m_view = new QListWidget(this);
    m_view->setObjectName(QStringLiteral("PreviewView"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setFlow(QListView::LeftToRight);
    // Without wrapping the thumbnails stay in one row, which the fixed height below relies on.
    m_view->setWrapping(false);
    m_view->setMovement(QListView::Static);
    m_view->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    m_view->setSpacing(4);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setFixedHeight(kThumbnailSize + 44);
    m_spLoadProgress = new QProgressBar(this);
    m_spLoadProgress->setObjectName(QStringLiteral("spLoadProgress"));
    m_spLoadProgress->setRange(0, 100);
    m_spLoadProgress->hide();
    m_spLoadPanel = new QLabel(this);
    m_spLoadPanel->setObjectName(QStringLiteral("spLoadPanel"));
    m_spLoadPanel->hide();
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_spLoadPanel);
    progress->addWidget(m_spLoadProgress, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addLayout(progress);

    connect(&m_reader, &PreviewReader::previewFileRead, this, &PreviewStrip::fileRead);
    connect(&m_reader, &PreviewReader::previewProgress, this, [this](int job, int percent) {
        if (job == m_job)
            m_spLoadProgress->setValue(percent);
    });
    // Only the end of the current job resets the progress widgets; the end of a replaced job must
    // not hide the progress of its successor.
    connect(&m_reader, &PreviewReader::previewFinished, this, [this](int job, bool) {
        if (job != m_job)
            return;
        m_spLoadProgress->hide();
        m_spLoadPanel->hide();
        m_spLoadProgress->setValue(0);
        emit loadingChanged(false);
    });
    retranslate();
}

void PreviewStrip::retranslate()
{
    m_spLoadPanel->setText(tr("Loading..."));
}

// Files repeat when several entries come from the same one, so positions match the strip.
QStringList PreviewStrip::entryFiles() const
{
    QStringList files;
    for (const PreviewEntry& entry : m_entries)
        files.append(entry.file);
    return files;
}

// Leaves m_job and the progress widgets alone: the previewFinished handler hides those.
void PreviewStrip::clear()
{
    if (m_reader.previewRunning())
        m_reader.cancelPreview();
    m_entries.clear();
    m_view->clear();
}

// Drops entries from the end only, so the numbers on the remaining thumbnails stay right. With
// five entries, keep = 2 removes the fifth, fourth and third; a keep at or above the size changes
// nothing. It must not be negative.
void PreviewStrip::trim(int keep)
{
    while (m_entries.size() > keep) {
        m_entries.removeLast();
        // takeItem hands over ownership, so the item is deleted here.
        delete m_view->takeItem(m_view->count() - 1);
    }
}

void PreviewStrip::rebuild(const QStringList& files)
{
    // An empty list therefore still stops a running job and empties the strip, but starts and
    // counts nothing.
    clear();
    if (files.isEmpty())
        return;
    ++m_rebuilds;
    m_job = m_reader.startPreview(files, kThumbnailSize);
    m_spLoadProgress->setValue(0);
    m_spLoadProgress->show();
    m_spLoadPanel->show();
    emit loadingChanged(true);
}

void PreviewStrip::cancel()
{
    clear();
}

void PreviewStrip::fileRead(int job, const QList<PreviewEntry>& entries)
{
    if (job != m_job)
        return;
    for (const PreviewEntry& entry : entries) {
        m_entries.append(entry);
        const QString name = QFileInfo(entry.file).fileName();
        // Passing m_view appends the item, keeping rows parallel to m_entries. The entry is
        // already appended, so numbering starts at 1; a failed second entry shows its file name
        // and the next is still 3.
        auto* item = new QListWidgetItem(QIcon(onChessboard(entry.thumbnail)),
                                         entry.failed() ? name : QString::number(m_entries.size()), m_view);
        item->setToolTip(entry.failed() ? name + QLatin1Char('\n') + entry.error : name);
    }
}

} // namespace tessaly
