// The operation dialog: one modal dialog whose pages (new, insert, size,
// shadow, transparent colour, blur, rotate, palette, video, publish) each
// caller selects before showing it, with a preview panel above the pages.
// Every page has its own OK and Cancel; Enter presses OK, Esc Cancel. The
// dialog only gathers values: after OK the caller runs the operation.
#pragma once

#include <QDialog>
#include <functional>

class QScrollArea;
class QStackedWidget;

namespace tessaly {

class BlurPage;
class DialogPage;
class InsertPage;
class NewPage;
class PalettePage;
class PreviewView;
class PublishPage;
class RotatePage;
class ShadowPage;
class SizePage;
class TransColorPage;
class VideoPage;

class ExtDialogsForm : public QDialog {
    Q_OBJECT

public:
    // The pages in the order of the page control.
    enum Page { tbNew, tbInsert, tbResize, tbShadow, tbTransColor, tbBlur, tbRotate, tbPalette, tbVideo, tbPublish };
    enum Result { OK = 1, Cancel = 2 };

    explicit ExtDialogsForm(QWidget* parent = nullptr);

    // PrepareShowExtDialog: the size, the page, and whether the preview panel
    // shows (without it the page fills a dialog of fixed size). `pageHeight`
    // is the page's height below the preview. Centres the dialog on its
    // parent window.
    void prepareShow(int width, int height, bool preview, Page page, int pageHeight = 0);
    Page currentPage() const;
    // Shows the dialog modally; OK or Cancel.
    int showModal();
    // Tests answer the dialog instead of a modal loop: the function gets the
    // shown dialog and presses its buttons.
    void setModalRunner(std::function<void(ExtDialogsForm&)> runner) { m_runner = std::move(runner); }

    void btnOKClick();
    void btnCancelClick();
    bool btnOKClicked = false;

    NewPage* newPage() const { return m_new; }
    InsertPage* insertPage() const { return m_insert; }
    SizePage* sizePage() const { return m_size; }
    ShadowPage* shadowPage() const { return m_shadow; }
    TransColorPage* transColorPage() const { return m_transColor; }
    BlurPage* blurPage() const { return m_blur; }
    RotatePage* rotatePage() const { return m_rotate; }
    PalettePage* palettePage() const { return m_palette; }
    VideoPage* videoPage() const { return m_video; }
    PublishPage* publishPage() const { return m_publish; }
    // The picture views of the preview panel: PreviewDisplay (shadow, blur,
    // transparent colour, palette) and the fitted rotate view.
    PreviewView* previewDisplay() const { return m_previewDisplay; }
    PreviewView* rotatePreview() const { return m_rotatePreview; }
    QWidget* previewPanel() const { return m_previewPanel; }
    QStackedWidget* pageControl() const { return m_pages; }

signals:
    // Emitted when the dialog closes either way: the editor repaints.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void addPage(DialogPage* page);

    std::function<void(ExtDialogsForm&)> m_runner;
    QWidget* m_previewPanel;
    QScrollArea* m_previewScroll;
    PreviewView* m_previewDisplay;
    PreviewView* m_rotatePreview;
    QStackedWidget* m_pages;
    NewPage* m_new;
    InsertPage* m_insert;
    SizePage* m_size;
    ShadowPage* m_shadow;
    TransColorPage* m_transColor;
    BlurPage* m_blur;
    RotatePage* m_rotate;
    PalettePage* m_palette;
    VideoPage* m_video;
    PublishPage* m_publish;
    int m_pageHeight = 0;
};

} // namespace tessaly
