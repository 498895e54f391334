// One page of the operation dialog: its own controls above its own OK and
// Cancel buttons. The texts follow the interface language.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

class DialogPage : public QWidget {
    Q_OBJECT

public:
    explicit DialogPage(const char* objectName, QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void okClicked();
    void cancelClicked();

protected:
    // The page's own controls go here, above the buttons.
    QVBoxLayout* body() const { return m_body; }
    // Sets every text; called once the controls exist and on a language change.
    virtual void retranslate() {}
    // Call at the end of the subclass's constructor.
    void finish();
    void changeEvent(QEvent* event) override;

private:
    QVBoxLayout* m_body;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace tessaly
