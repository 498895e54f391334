// The Publish page (see the header).
#include "editor/ui/dialogs/PublishPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tessaly {

// Asks for the folder a web page goes to and for the page's title. The folder list starts empty
// and grows only through btnPublishBrowseClick(), which adds or finds the chosen folder, selects
// it and then has updateOk() enable OK. folder() returns the selected entry, so it is empty until
// a first choice is made.
PublishPage::PublishPage(QWidget* parent)
    : DialogPage("tbPublish", parent)
{
    auto* grid = new QGridLayout();
    m_folderLabel = new QLabel(this);
    m_folders = new QComboBox(this);
    m_folders->setObjectName(QStringLiteral("cmbPublishSave"));
    m_folders->setEditable(false); // only folders the user chose
    m_folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folders->setMinimumContentsLength(20);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("btnPublishBrowse"));
    m_browse->setAutoDefault(false);
    m_titleLabel = new QLabel(this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("edPublishPageTitle"));
    m_folderLabel->setBuddy(m_folders);
    m_titleLabel->setBuddy(m_title);
    grid->addWidget(m_folderLabel, 0, 0);
    grid->addWidget(m_folders, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    grid->addWidget(m_titleLabel, 1, 0);
    grid->addWidget(m_title, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);
    body()->addStretch(1);
    connect(m_browse, &QPushButton::clicked, this, &PublishPage::btnPublishBrowseClick);
    finish();
    // The list is still empty here, so the page opens with OK disabled.
    updateOk();
}

void PublishPage::retranslate()
{
    m_folderLabel->setText(tr("Folder:"));
    m_titleLabel->setText(tr("Page title:"));
    m_browse->setToolTip(tr("Choose the folder for the web page"));
}

QString PublishPage::folder() const
{
    return m_folders->currentText();
}

QString PublishPage::title() const
{
    return m_title->text();
}

void PublishPage::btnPublishBrowseClick()
{
    // A chooser that was set takes the place of the system's folder dialog, which opens at the
    // desktop.
    const QString chosen = m_choose ? m_choose()
                                    : QFileDialog::getExistingDirectory(
                                          this, tr("Folder for the web page"),
                                          QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // An empty result means nothing was chosen; the list and its selection stay unchanged.
    if (chosen.isEmpty())
        return;
    // Brings different spellings to one form before the search, so "site/" and "./site" both
    // become "site" and share one entry.
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    int index = m_folders->findText(folder);
    // Only a folder not yet listed is added, and it goes to the end, hence the index count() - 1.
    if (index < 0) {
        m_folders->addItem(folder);
        index = m_folders->count() - 1;
    }
    // The folder just chosen is the one meant.
    m_folders->setCurrentIndex(index);
    updateOk();
}

// Must run after every change to the list, as OK does not follow it by itself. The title plays no
// part, so it may be left empty.
void PublishPage::updateOk()
{
    // The page goes only into a folder the user chose.
    okButton()->setEnabled(m_folders->count() > 0);
}

} // namespace tessaly
