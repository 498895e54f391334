// The dialog that lays formatted text over the current frame and inserts a
// run of frames in which it comes in, stays and goes (animtext/AnimText.h
// builds the run, animtext/AnimTextCommand.h inserts it). Its choices stay
// from one opening to the next; the smoothness bars and the shadow box
// return to their defaults on close. Open it with openForCurrentFrame.
#pragma once

#include "editor/EditContext.h"
#include "generators/animtext/AnimText.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextCharFormat;
class QToolButton;

namespace tessaly {

class AnimationDocument;
class RichTextEditor;
class TextPositionForm;
class UndoJournal;
class UserDialogs;

class AnimTextForm : public QDialog {
    Q_OBJECT
public:
    explicit AnimTextForm(QWidget* parent = nullptr);
    ~AnimTextForm() override;

    // Takes the current frame's picture as the background
    // (`makeObjectsRaster`: the answer to the vector-objects question, draw
    // them in) and runs the dialog modally. Returns the dialog's result.
    int openForCurrentFrame(EditContext context, bool makeObjectsRaster);
    // The same preparation without running the dialog (tests drive it).
    void prepare(EditContext context, bool makeObjectsRaster);

    // Messages, the colour chooser and the position dialog go through here;
    // the dialog keeps its own plain UserDialogs unless given another (not owned).
    void setDialogs(UserDialogs* dialogs);
    // The position dialog to use (not owned); without one the dialog makes its own.
    void setTextPositionForm(TextPositionForm* form);

    RichTextEditor* editor() const { return m_editor; }
    // The text and the choices as the run is built from them.
    animtext::AnimTextOptions options() const;
    const QImage& textPicture() const { return m_textPicture; }
    const std::vector<animtext::AnimTextPicture>& preview() const { return m_preview; }
    bool isPlaying() const { return m_playTimer.isActive(); }
    QPoint textOrigin() const { return m_origin; }

    // Draws the text over the background into the text view.
    void renderText();
    // "View animation": builds the run and plays it in the text view.
    void viewAnimation();
    // "Change text origin": the position dialog on the text picture.
    void changeTextOrigin();

public slots:
    void accept() override;
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void retranslate();
    void buildTextPage(QWidget* page);
    void buildEffectPage(QWidget* page, QComboBox*& effects, QSlider*& smoothness, QComboBox* duration);
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(int tag);
    void fontSizeEdited(const QString& text);
    void chooseFontColour();
    void showFormatAt();
    void textChanged();
    void stopPreview();
    void showPreviewPicture(int index);
    bool textIsEmpty() const;

    std::unique_ptr<UserDialogs> m_ownDialogs;
    UserDialogs* m_dialogs = nullptr;
    TextPositionForm* m_positionForm = nullptr;
    AnimationDocument* m_document = nullptr;
    UndoJournal* m_journal = nullptr;
    const FrameProgress* m_progress = nullptr;
    int baseFrame = 0;
    bool CanWork = false;
    bool DoRaster = false;
    bool FUpdating = false;
    QImage m_background;
    QImage m_textPicture;
    QPoint m_origin;
    QColor m_colour = Qt::black;
    uint32_t m_seed = 0;
    std::vector<animtext::AnimTextPicture> m_preview;
    int m_shown = 0;
    QTimer m_playTimer;
    QTimer m_typingTimer;

    QTabWidget* m_tabs = nullptr;
    RichTextEditor* m_editor = nullptr;
    QFontComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QPushButton* m_fontColour = nullptr;
    QToolButton* m_bold = nullptr;
    QToolButton* m_italic = nullptr;
    QToolButton* m_underline = nullptr;
    QToolButton* m_align[4] = {};
    QCheckBox* m_shadow = nullptr;
    QLabel* m_textView = nullptr;
    QComboBox* m_showEffect = nullptr;
    QComboBox* m_hideEffect = nullptr;
    QComboBox* m_duration = nullptr;
    QSlider* m_showSmoothness = nullptr;
    QSlider* m_hideSmoothness = nullptr;
    QLabel* m_showLabel = nullptr;
    QLabel* m_hideLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    QLabel* m_showSmoothLabel = nullptr;
    QLabel* m_hideSmoothLabel = nullptr;
    QPushButton* m_position = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tessaly
