// Frame strip view.
#include "editor/ui/FrameStripView.h"

#include "editor/ui/ThumbnailDelegate.h"

#include <QContextMenuEvent>
#include <QItemSelection>
#include <QScrollBar>
#include <algorithm>

namespace tessaly {

// Shows the thumbnails in a single row and keeps selections made by the user apart from those set
// by the program. showSelection applies a selection and records it in m_shownRows and
// m_shownCurrent. The mouse and key handlers change the selection first and then call
// reportIfChanged, which compares it with that record and emits userSelected only when it differs.
FrameStripView::FrameStripView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("FramesDisplay"));
    setItemDelegate(new ThumbnailDelegate(this));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    // One row of cells, the permanent scroll bar and the frame at both edges: a cell of 100, a bar
    // of 16 and a frame of 1 give 118.
    setFixedHeight(ThumbnailDelegate::cellSize().height() + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
}

QList<int> FrameStripView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model promises no order, and the comparison in reportIfChanged needs one.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FrameStripView::showSelection(const QList<int>& rows, int current)
{
    if (!model() || !selectionModel())
        return;
    QItemSelection selection;
    for (int row : rows) {
        if (row >= 0 && row < model()->rowCount())
            selection.select(model()->index(row, 0), model()->index(row, 0));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Scrolling only when the current frame moved keeps the user's scroll position through
    // ordinary refreshes.
    const bool currentMoved = current != m_shownCurrent;
    if (current >= 0 && current < model()->rowCount()) {
        // NoUpdate keeps the selection made just above.
        selectionModel()->setCurrentIndex(model()->index(current, 0), QItemSelectionModel::NoUpdate);
        if (currentMoved)
            scrollTo(model()->index(current, 0), QAbstractItemView::PositionAtCenter);
    }
    // Read back from the view, because rows outside the model were skipped.
    m_shownRows = selectedRows();
    m_shownCurrent = current;
    viewport()->update();
}

void FrameStripView::reportIfChanged()
{
    const QList<int> rows = selectedRows();
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    if (rows == m_shownRows && current == m_shownCurrent)
        return;
    m_shownRows = rows;
    m_shownCurrent = current;
    // Losing the current frame is recorded but not reported.
    if (current >= 0)
        emit userSelected(rows, current);
}

void FrameStripView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right click selects the frame under the mouse unless it is
        // already part of the selection, which the menu then acts on.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && selectionModel()) {
            const auto command = selectionModel()->isSelected(index) ? QItemSelectionModel::NoUpdate
                                                                      : QItemSelectionModel::ClearAndSelect;
            selectionModel()->setCurrentIndex(index, command);
            reportIfChanged();
        }
        // The base class never sees a right press, so it cannot alter the selection.
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
    reportIfChanged();
}

void FrameStripView::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton)
        reportIfChanged();
}

void FrameStripView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    reportIfChanged();
}

void FrameStripView::keyPressEvent(QKeyEvent* event)
{
    QListView::keyPressEvent(event);
    reportIfChanged();
}

void FrameStripView::contextMenuEvent(QContextMenuEvent* event)
{
    if (model() && model()->rowCount() > 0)
        emit contextMenuWanted(event->globalPos());
    event->accept();
}

} // namespace tessaly
