// The frame strip: one horizontal row of thumbnails with a scroll bar that is
// always shown and multi-selection. Only selections the user makes (mouse or
// keyboard) are reported, so the selection can be copied into the document
// without echoing the document's own changes back; a right click selects the
// frame under the mouse and asks for the context menu.
#pragma once

#include <QList>
#include <QListView>

namespace tessaly {

class FrameStripView : public QListView {
    Q_OBJECT

public:
    explicit FrameStripView(QWidget* parent = nullptr);

    // Shows the document's selection without reporting it back.
    void showSelection(const QList<int>& rows, int current);
    QList<int> selectedRows() const;

signals:
    void userSelected(const QList<int>& rows, int current);
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void reportIfChanged();

    QList<int> m_shownRows;
    int m_shownCurrent = -1;
};

} // namespace tessaly
