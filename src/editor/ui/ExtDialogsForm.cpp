// The operation dialog (see the header).
#include "editor/ui/ExtDialogsForm.h"

#include "editor/dialogs/DialogGeometry.h"
#include "editor/ui/dialogs/BlurPage.h"
#include "editor/ui/dialogs/InsertPage.h"
#include "editor/ui/dialogs/NewPage.h"
#include "editor/ui/dialogs/PalettePage.h"
#include "editor/ui/dialogs/PreviewView.h"
#include "editor/ui/dialogs/PublishPage.h"
#include "editor/ui/dialogs/RotatePage.h"
#include "editor/ui/dialogs/ShadowPage.h"
#include "editor/ui/dialogs/SizePage.h"
#include "editor/ui/dialogs/TransColorPage.h"
#include "editor/ui/dialogs/VideoPage.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

// Holds ten operation pages in one stack below a preview area, and shows one page at a time as a
// modal question. A caller first uses prepareShow() to choose the page, the preview and the size,
// then showModal(), which turns btnOKClicked into OK or Cancel. A page's OK signal and the Enter
// key meet in btnOKClick(), its cancel signal and Escape in btnCancelClick(), and both pass
// through done(), which emits closed(). On showing, the flag is cleared and a dialog with a
// preview may grow to suit its picture.
ExtDialogsForm::ExtDialogsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtDialogsForm"));
    setWindowTitle(tr("Operation"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_previewPanel = new QWidget(this);
    m_previewPanel->setObjectName(QStringLiteral("PreviewPanel"));
    auto* panel = new QVBoxLayout(m_previewPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    m_previewScroll = new QScrollArea(m_previewPanel);
    m_previewScroll->setAlignment(Qt::AlignCenter);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_previewDisplay = new PreviewView();
    m_previewDisplay->setObjectName(QStringLiteral("PreviewDisplay"));
    m_previewScroll->setWidget(m_previewDisplay);
    m_rotatePreview = new PreviewView(m_previewPanel);
    m_rotatePreview->setObjectName(QStringLiteral("ImageEnRotate"));
    m_rotatePreview->setFitted(true);
    panel->addWidget(m_previewScroll);
    panel->addWidget(m_rotatePreview);
    layout->addWidget(m_previewPanel, 1);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(m_pages);

    m_new = new NewPage(m_pages);
    m_insert = new InsertPage(m_pages);
    m_size = new SizePage(m_pages);
    m_shadow = new ShadowPage(m_pages);
    m_transColor = new TransColorPage(m_pages);
    m_blur = new BlurPage(m_pages);
    m_rotate = new RotatePage(m_pages);
    m_palette = new PalettePage(m_pages);
    // The order of adding fixes each page's stack index, and prepareShow() and currentPage()
    // convert between that index and Page. Reordering here means reordering the enum.
    for (DialogPage* page : std::initializer_list<DialogPage*>{m_new, m_insert, m_size, m_shadow, m_transColor,
                                                               m_blur, m_rotate, m_palette})
        addPage(page);
    m_video = new VideoPage(m_pages);
    addPage(m_video);
    m_publish = new PublishPage(m_pages);
    addPage(m_publish);
    m_pages->setCurrentIndex(0);
}

void ExtDialogsForm::addPage(DialogPage* page)
{
    m_pages->addWidget(page);
    connect(page, &DialogPage::okClicked, this, &ExtDialogsForm::btnOKClick);
    connect(page, &DialogPage::cancelClicked, this, &ExtDialogsForm::btnCancelClick);
}

void ExtDialogsForm::prepareShow(int width, int height, bool preview, Page page, int pageHeight)
{
    m_pages->setCurrentIndex(page);
    // The stack would be as large as its largest page; only the page shown
    // counts, so a small question gets a small dialog.
    for (int i = 0; i < m_pages->count(); ++i) {
        const QSizePolicy::Policy policy = i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
    // The policies just changed, so the cached sizes must go before minimumSize() is read below.
    layout()->invalidate();
    m_previewPanel->setVisible(preview);
    // At most one of the two views shows: the fitted one for the rotate page, the scrolling one
    // for the others.
    m_previewScroll->setVisible(preview && page != tbRotate);
    m_rotatePreview->setVisible(preview && page == tbRotate);
    // Kept for showEvent(), which passes it on when working out the grown size.
    m_pageHeight = preview ? pageHeight : 0;
    if (preview && pageHeight > 0)
        m_pages->setFixedHeight(pageHeight);
    else {
        // Lifts the fixed height that an earlier showing may have left on the stack.
        m_pages->setMinimumHeight(0);
        m_pages->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    const QSize size(width, height);
    if (preview) {
        // An earlier showing without a preview fixed the dialog's size; unless the limits are
        // lifted, resize() would be held to it.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(size);
    } else {
        // A fixed border: the page fills the dialog.
        setFixedSize(size.expandedTo(layout()->minimumSize()));
    }
    // Centres the dialog on the parent's window: with that centre at (500, 400), a 300 by 200
    // dialog has its own centre at (149, 99) and moves to (351, 301).
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        move(window->geometry().center() - rect().center());
}

ExtDialogsForm::Page ExtDialogsForm::currentPage() const
{
    return Page(m_pages->currentIndex());
}

int ExtDialogsForm::showModal()
{
    // A runner takes the place of exec()'s event loop and works on the shown dialog. If it returns
    // with the dialog still open, that counts as Cancel.
    if (m_runner) {
        btnOKClicked = false;
        show();
        m_runner(*this);
        if (isVisible())
            btnCancelClick();
        return btnOKClicked ? OK : Cancel;
    }
    exec();
    return btnOKClicked ? OK : Cancel;
}

void ExtDialogsForm::btnOKClick()
{
    // Set before accept(), since that emits closed() through done() and a handler may already read
    // the flag.
    btnOKClicked = true;
    accept();
}

void ExtDialogsForm::btnCancelClick()
{
    reject();
}

void ExtDialogsForm::done(int result)
{
    // The base call hides the dialog first, so handlers of closed() find it no longer visible.
    QDialog::done(result);
    emit closed();
}

void ExtDialogsForm::showEvent(QShowEvent* event)
{
    // The dialog is reused, so an OK from the last showing must not count for this one.
    btnOKClicked = false;
    QDialog::showEvent(event);
    if (!m_previewPanel->isVisible())
        return;
    const PreviewView* view = currentPage() == tbRotate ? m_rotatePreview : m_previewDisplay;
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    // The dialog may grow up to the size of the parent's window; without a parent its present size
    // is the limit.
    const QSize limit = window ? window->size() : size();
    const QSize grown = grownDialogSize(size(), m_previewPanel->size(), view->sizeHint(), m_pageHeight, limit);
    if (grown != size())
        resize(grown);
}

void ExtDialogsForm::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog sees the key, which would otherwise press its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnOKClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ExtDialogsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Operation"));
    QDialog::changeEvent(event);
}

} // namespace tessaly
