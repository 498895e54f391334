// The Publish page: the folder the web page goes to (chosen with "...", never
// typed, kept only while the program runs) and the page's title.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class PublishPage : public DialogPage {
    Q_OBJECT

public:
    explicit PublishPage(QWidget* parent = nullptr);

    QString folder() const;
    QString title() const;

    // Replaces the folder chooser (tests); returns the chosen folder or empty.
    void setFolderChooser(std::function<QString()> choose) { m_choose = std::move(choose); }
    // "...": the chosen folder joins the list and is selected.
    void btnPublishBrowseClick();

    QComboBox* folderList() const { return m_folders; }
    QLineEdit* titleField() const { return m_title; }
    QPushButton* browseButton() const { return m_browse; }

protected:
    void retranslate() override;

private:
    void updateOk();

    QLabel* m_folderLabel;
    QComboBox* m_folders;
    QPushButton* m_browse;
    QLabel* m_titleLabel;
    QLineEdit* m_title;
    std::function<QString()> m_choose;
};

} // namespace tessaly
