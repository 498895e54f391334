// The Insert page: whether a pasted picture becomes a new frame or goes into
// the current one.
#pragma once

#include "editor/ui/dialogs/DialogPage.h"

class QRadioButton;

namespace tessaly {

class InsertPage : public DialogPage {
    Q_OBJECT

public:
    explicit InsertPage(QWidget* parent = nullptr);

    bool asNewFrame() const;
    QRadioButton* newFrameButton() const { return m_newFrame; }
    QRadioButton* currentFrameButton() const { return m_currentFrame; }

protected:
    void retranslate() override;

private:
    QRadioButton* m_newFrame;
    QRadioButton* m_currentFrame;
};

} // namespace tessaly
