// The callers of the operation dialog: each prepares its page from the
// document, shows the dialog and, after OK, runs the page's command through
// the registry (or hands the values back to its caller). The vector-objects
// question comes first where the canvas holds objects.
#pragma once

#include "document/Colour.h"
#include "editor/FrameInfoCommands.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/ui/ColourBox.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>

namespace tessaly {

class AnimationDocument;
class ExtDialogsForm;
class InfoForm;

class OperationDialogs : public QObject {
    Q_OBJECT

public:
    OperationDialogs(CommandRegistry& commands, QWidget* window);
    ~OperationDialogs() override;

    // The application's dialog and question forms; without them the first
    // use makes forms of its own.
    void setForms(ExtDialogsForm* dialog, InfoForm* question);
    ExtDialogsForm& dialog();
    // Replaces the vector-objects question (true: make them raster).
    void setRasterizeQuestion(std::function<bool()> ask) { m_ask = std::move(ask); }
    // Whether Shadow, Blur and Rotate change every selected frame (the Effects
    // tool's choice); without one they change the current frame.
    void setEffectTarget(std::function<bool()> selectedFrames) { m_selectedFrames = std::move(selectedFrames); }
    void setErrorReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
    void setColourPicker(ColourPicker picker);
    // How the effect pages render their previews: the picture and the page's
    // values (shadow: intensity, blur, distance; blur: radius; rotate: angle).
    using PreviewRenderer = std::function<QImage(const QImage&, const QList<double>&)>;
    void setPreviewRenderers(PreviewRenderer shadow, PreviewRenderer blur, PreviewRenderer rotate);

    struct NewDocumentValues {
        QSize size;
        RgbTriple colour;
    };
    // The New page; nullopt when cancelled.
    std::optional<NewDocumentValues> askNewDocument();
    // The Insert page; true: as a new frame, nullopt when cancelled.
    std::optional<bool> askPasteAsNewFrame(const QString& caption);
    // The Video page before an AVI or SWF export: the audio file to add
    // (empty for none); nullopt when cancelled.
    std::optional<QString> askVideoExport(const QString& caption, bool avi);
    // The Size page, frame or canvas mode, and its command. True when it ran.
    bool frameSize();
    bool canvasSize();
    // The Transparent colour page on the canvas; the picked colour.
    std::optional<QColor> pickTransparentColour();
    // The Palette page and frame.palette. True when it ran.
    bool palette();
    // The palette's Apply menu: the last replacement to the target frames.
    bool canApplyPalette() const;
    void applyPalette(ApplyTo target);
    // The Shadow, Blur and Rotate pages and their effects commands.
    bool shadow();
    bool blur();
    bool rotate();
    // The Publish page and output.publish with its folder and title. True
    // when it ran (a cancel counts; a failure shows its message).
    bool publish();

signals:
    // A palette replacement was made (the Apply menu can carry it).
    void paletteReplacementMade();

private:
    AnimationDocument& document() const;
    // The vector-objects question when the frames concerned hold `objects`;
    // nullopt when it is not asked.
    std::optional<bool> askAboutObjects(bool objects);
    bool runCommand(const QString& id, const CommandInput& input);
    bool size(bool frameMode);
    bool effect(int page, const QString& id);
    void connectDialog();
    void renderEffectPreview();
    void reloadRotatePreview(bool includeObjects);

    CommandRegistry& m_commands;
    QWidget* m_window;
    QPointer<ExtDialogsForm> m_dialog;
    QPointer<InfoForm> m_question;
    std::function<bool()> m_ask;
    std::function<bool()> m_selectedFrames;
    std::function<void(const QString&)> m_report;
    std::optional<ColourPicker> m_picker;
    PreviewRenderer m_renderShadow;
    PreviewRenderer m_renderBlur;
    PreviewRenderer m_renderRotate;
    QImage m_effectSource;     // the picture the effect pages render on
    QImage m_effectSourceSeen; // rotate: the frame as it is seen, for free angles
};

} // namespace tessaly
