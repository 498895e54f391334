// The picture-effect buttons of the Editor page's "Effects" tool: negative,
// grayscale, monochrome, shadow, blur, the flips, the rotate drop-down and
// "Color effects". The command buttons run registry commands by id; before
// each, when the current frame holds vector objects, the rasterize question
// is asked and its answer passed as CommandInput::includeObjects. The
// Shadow, Blur and "Custom value" entries only exist here: the operation
// dialog connects to them, opens its page and then runs their commands.
#pragma once

#include "editor/commands/CommandRegistry.h"

#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessaly {

class InfoForm;

// Asks whether the vector objects are to be drawn in; true: draw them in.
using RasterizeQuestion = std::function<bool()>;

// Runs an effect command as a button does: asks `ask` first when the frames
// it changes hold vector objects (without `ask` the objects stay) and shows
// the command's error over `parent`. Returns what the registry reported.
CommandOutcome runEffectCommand(CommandRegistry& registry, const QString& id, const RasterizeQuestion& ask,
                                QWidget* parent, CommandInput input = {});

class EffectsPanel : public QWidget {
    Q_OBJECT

public:
    explicit EffectsPanel(CommandRegistry& commands, QWidget* parent = nullptr);

    // The window's question (its InfoForm); until one is set the panel asks
    // with an InfoForm of its own.
    void setRasterizeQuestion(RasterizeQuestion ask) { m_ask = std::move(ask); }
    // The question as the buttons ask it.
    bool askRasterize();

    // Whether the effects change every selected frame ("Selected frames")
    // rather than the current one ("Current frame", the default).
    bool selectedFrames() const;
    void setSelectedFrames(bool selected);

    QPushButton* shadowButton() const { return m_shadow; }
    QPushButton* blurButton() const { return m_blur; }
    QToolButton* rotateButton() const { return m_rotate; }
    QAction* rotateCustomAction() const { return m_rotateCustom; }
    QPushButton* colorEffectsButton() const { return m_colorEffects; }
    QPushButton* transitionButton() const { return m_addTransition; }
    QPushButton* animatedTextButton() const { return m_addAnimatedText; }

    // Enables every button by its command's availability.
    void updateEnabled();
    // The "Color effects" dialog on the current frame; OK runs effects.color.
    void openColorEffects();

signals:
    void selectedFramesChanged(bool selected);
    // The colour dialog closed; the editor shows the selection tool's page.
    void colorEffectsClosed();
    // "[ Transition effect ]" on the current frame, after the rasterize
    // question; the window opens the transition generator.
    void transitionRequested(bool includeObjects);
    // "[ Animated text ]" likewise; the window opens the animated-text dialog.
    void animatedTextRequested(bool includeObjects);

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* addCommandButton(const QString& id, const char* name);
    QAction* effectAction(const QString& id, const char* name);
    void retranslate();

    CommandRegistry& m_commands;
    RasterizeQuestion m_ask;
    InfoForm* m_ownQuestion = nullptr;
    QRadioButton* m_currentFrame;
    QRadioButton* m_selectedFrames;
    QToolButton* m_negative;
    QToolButton* m_grayscale;
    QToolButton* m_monochrome;
    QPushButton* m_shadow;
    QPushButton* m_blur;
    QToolButton* m_flipHorizontal;
    QToolButton* m_flipVertical;
    QToolButton* m_rotate;
    QMenu* m_rotateMenu;
    QAction* m_rotateCustom;
    QPushButton* m_colorEffects;
    QPushButton* m_addTransition;
    QPushButton* m_addAnimatedText;
};

} // namespace tessaly
