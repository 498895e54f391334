// The Size page (see the header).
#include "editor/ui/dialogs/SizePage.h"

#include "editor/commands/CommandIds.h"
#include "editor/effects/Resampler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Lets the user enter a size in pixels or percent, plus an origin and options, and turns the page
// into input for a command. The numbers live in m_fields; the four size boxes only show them. An
// edit goes from its box into m_fields, and showFields() then writes all four boxes back, with
// m_showing keeping those writes from counting as edits. prepare() sets the mode and base size for
// each opening, and commandId() and commandInput() read the result.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

QCheckBox* check(QWidget* parent, const char* name, bool on)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

} // namespace

SizePage::SizePage(QWidget* parent)
    : DialogPage("tbResize", parent)
{
    auto* grid = new QGridLayout();
    m_pixels = new QRadioButton(this);
    m_pixels->setObjectName(QStringLiteral("rbSizeInPixels"));
    m_pixels->setChecked(true);
    m_percent = new QRadioButton(this);
    m_percent->setObjectName(QStringLiteral("rbSizePercentage"));
    m_widthPxLabel = new QLabel(this);
    m_heightPxLabel = new QLabel(this);
    m_widthPrsLabel = new QLabel(this);
    m_heightPrsLabel = new QLabel(this);
    m_widthPx = spin(this, "seWidthPx", SizeFields::kMinPixels, SizeFields::kMaxPixels);
    m_heightPx = spin(this, "seHeightPx", SizeFields::kMinPixels, SizeFields::kMaxPixels);
    m_widthPrs = spin(this, "seWidthPrs", 0, SizeFields::kMaxPercent);
    m_heightPrs = spin(this, "seHeightPrs", 0, SizeFields::kMaxPercent);
    for (QSpinBox* box : {m_widthPrs, m_heightPrs})
        box->setSuffix(QStringLiteral(" %"));
    grid->addWidget(m_pixels, 0, 0, 1, 2);
    grid->addWidget(m_percent, 0, 2, 1, 2);
    grid->addWidget(m_widthPxLabel, 1, 0);
    grid->addWidget(m_widthPx, 1, 1);
    grid->addWidget(m_widthPrsLabel, 1, 2);
    grid->addWidget(m_widthPrs, 1, 3);
    grid->addWidget(m_heightPxLabel, 2, 0);
    grid->addWidget(m_heightPx, 2, 1);
    grid->addWidget(m_heightPrsLabel, 2, 2);
    grid->addWidget(m_heightPrs, 2, 3);
    body()->addLayout(grid);

    auto* options = new QGridLayout();
    m_keepAspect = check(this, "chkKeepAspectRatio", true);
    m_centre = check(this, "chkPlaceToCenter", false);
    m_smoothing = check(this, "chkApplySmoothing", true);
    m_includeObjects = check(this, "chkResizeIncludeObjects", false);
    m_allFrames = check(this, "chkApplyToAllFrames", false);
    m_canvasOnly = check(this, "chkChangeOnlyCanvas", false);
    m_filterLabel = new QLabel(this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cmbFilter"));
    m_filter->addItems(resampleFilterNames());
    // A combo box that isn't editable ignores a text it does not list, so the default's name has
    // to be among the names added above. commandInput() passes the choice on as this text, not as
    // an index.
    m_filter->setCurrentText(resampleFilterName(kDefaultResampleFilter));
    options->addWidget(m_keepAspect, 0, 0);
    options->addWidget(m_centre, 0, 1);
    options->addWidget(m_smoothing, 1, 0);
    options->addWidget(m_includeObjects, 1, 1);
    options->addWidget(m_filterLabel, 2, 0);
    options->addWidget(m_filter, 2, 1);
    options->addWidget(m_canvasOnly, 3, 0, 1, 2);
    options->addWidget(m_allFrames, 4, 0, 1, 2);
    body()->addLayout(options);

    // The labels and boxes for the origin are children of the group, so prepare() hides or shows
    // them all by the group alone.
    m_positionGroup = new QGroupBox(this);
    auto* position = new QGridLayout(m_positionGroup);
    m_leftLabel = new QLabel(m_positionGroup);
    m_topLabel = new QLabel(m_positionGroup);
    // The origin may be negative, so the range runs equally far to both sides of 0.
    m_left = spin(m_positionGroup, "seLeft", -SizeFields::kMaxPixels, SizeFields::kMaxPixels);
    m_top = spin(m_positionGroup, "seTop", -SizeFields::kMaxPixels, SizeFields::kMaxPixels);
    position->addWidget(m_leftLabel, 0, 0);
    position->addWidget(m_left, 0, 1);
    position->addWidget(m_topLabel, 0, 2);
    position->addWidget(m_top, 0, 3);
    body()->addWidget(m_positionGroup);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lbResizeNote"));
    m_note->setWordWrap(true);
    body()->addWidget(m_note);
    body()->addStretch(1);

    // Ties a box to the SizeFields method that takes its edits; the method pointer lets one
    // handler serve all four boxes. While m_showing is set the change comes from showFields() and
    // is dropped.
    auto edited = [this](QSpinBox* box, void (SizeFields::*edit)(int)) {
        connect(box, &QSpinBox::valueChanged, this, [this, edit](int value) {
            if (m_showing)
                return;
            (m_fields.*edit)(value);
            // Reads back all four boxes, the edited one included, so the page shows what
            // SizeFields made of the edit and not just what was typed.
            showFields();
        });
    };
    edited(m_widthPx, &SizeFields::editWidth);
    edited(m_heightPx, &SizeFields::editHeight);
    edited(m_widthPrs, &SizeFields::editWidthPercent);
    edited(m_heightPrs, &SizeFields::editHeightPercent);
    // The box was checked before this connection existed, so m_fields has not heard of its
    // starting state; prepare() copies it over.
    connect(m_keepAspect, &QCheckBox::toggled, this, [this](bool on) { m_fields.keepAspect = on; });
    // The two radio buttons share a parent and so exclude each other: picking percent unchecks
    // m_pixels, whose toggled(false) is enough to switch the boxes. No connection to m_percent is
    // needed.
    connect(m_pixels, &QRadioButton::toggled, this, &SizePage::choosePixels);
    choosePixels(true);
    finish();
}

void SizePage::retranslate()
{
    m_pixels->setText(tr("Size in pixels"));
    m_percent->setText(tr("Size Percentage"));
    m_widthPxLabel->setText(tr("Width:"));
    m_heightPxLabel->setText(tr("Height:"));
    m_widthPrsLabel->setText(tr("Width:"));
    m_heightPrsLabel->setText(tr("Height:"));
    m_keepAspect->setText(tr("Keep aspect ratio"));
    m_centre->setText(tr("Place image to the center"));
    m_smoothing->setText(tr("Apply smoothing"));
    m_includeObjects->setText(tr("Include vector objects"));
    m_allFrames->setText(tr("Apply to all frames"));
    m_canvasOnly->setText(tr("Change only canvas size"));
    m_filterLabel->setText(tr("Filter:"));
    m_positionGroup->setTitle(tr("Position"));
    m_leftLabel->setText(tr("Left:"));
    m_topLabel->setText(tr("Top:"));
    m_note->setText(tr("When only the current frame is resized, the canvases of all other frames take the new "
                       "canvas size while their pictures keep their size."));
}

// Starts from a fresh SizeFields, so no size from an earlier opening survives. Choices not set
// here, such as the aspect ratio, centring, the filter and the canvas-only box, keep what the user
// last chose.
void SizePage::prepare(Mode mode, QSize base, QPoint position, bool hasObjects, bool includeObjects, bool allFrames)
{
    m_mode = mode;
    m_fields = SizeFields(base);
    // The new SizeFields knows nothing of the check box, which sends no signal here, so its state
    // is copied by hand.
    m_fields.keepAspect = m_keepAspect->isChecked();
    m_pixels->setChecked(true);
    // setChecked() emits toggled only when the state changes; the direct call puts the boxes right
    // when pixels were already chosen.
    choosePixels(true);
    showFields();
    const bool frameMode = mode == Mode::Frame;
    {
        // The blockers keep anyone connected to these two boxes from taking the filling for an
        // edit. In canvas mode both become 0, which commandInput() then hands on as the position.
        const QSignalBlocker b1(m_left), b2(m_top);
        m_left->setValue(frameMode ? position.x() : 0);
        m_top->setValue(frameMode ? position.y() : 0);
    }
    m_positionGroup->setVisible(frameMode);
    m_allFrames->setVisible(frameMode);
    m_allFrames->setChecked(allFrames);
    m_note->setVisible(frameMode);
    m_canvasOnly->setVisible(!frameMode);
    m_includeObjects->setVisible(hasObjects);
    // commandInput() reads this box even while it is hidden, so without objects it must be
    // unchecked, whatever `includeObjects` says.
    m_includeObjects->setChecked(hasObjects && includeObjects);
}

// Each setValue() that changes a box emits valueChanged. Without the flag, filling the width would
// run editWidth() on m_fields before the other boxes were written. The signals themselves are not
// blocked, so other listeners on the boxes still hear them.
void SizePage::showFields()
{
    m_showing = true;
    m_widthPx->setValue(m_fields.width());
    m_heightPx->setValue(m_fields.height());
    m_widthPrs->setValue(m_fields.widthPercent());
    m_heightPrs->setValue(m_fields.heightPercent());
    m_showing = false;
}

// Only decides which pair can be typed into. The disabled pair goes on being filled by
// showFields().
void SizePage::choosePixels(bool pixels)
{
    m_widthPx->setEnabled(pixels);
    m_heightPx->setEnabled(pixels);
    m_widthPrs->setEnabled(!pixels);
    m_heightPrs->setEnabled(!pixels);
}

QString SizePage::commandId() const
{
    return m_mode == Mode::Frame ? CommandId::FrameSize : CommandId::CanvasSize;
}

CommandInput SizePage::commandInput() const
{
    CommandInput input;
    // Holds in percent mode too: the pixel boxes are disabled then, but showFields() has kept them
    // in step with the percentages.
    input.size = QSize(m_widthPx->value(), m_heightPx->value());
    input.position = QPoint(m_left->value(), m_top->value());
    input.centre = m_centre->isChecked();
    input.choice = m_filter->currentText();
    // One flag with two meanings: "all frames" in frame mode, "canvas only" in canvas mode. The
    // box that belongs to the other mode is hidden and not read.
    input.flag = m_mode == Mode::Frame ? m_allFrames->isChecked() : m_canvasOnly->isChecked();
    input.includeObjects = m_includeObjects->isChecked();
    return input;
}

} // namespace tessaly
