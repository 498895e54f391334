// The banner master wizard, embedded in the main window's form container:
// step 1 the banner size, step 2 the background and its frame, step 3 the
// messages (BannerMessagesPage). "Finish" builds the banner through the
// banner model and hands it to the main window, which replaces the document;
// "Cancel" leaves everything as it was. The wizard only gathers choices.
#pragma once

#include "document/Colour.h"
#include "generators/banner/BannerBackground.h"
#include "generators/banner/BannerRun.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace tessaly {

class BannerMessagesPage;

class MasterBannerForm : public QWidget {
    Q_OBJECT
public:
    explicit MasterBannerForm(QWidget* parent = nullptr);

    // Every choice back to its defaults, step 1 shown.
    void start();
    int step() const; // 0, 1 or 2

    // The choices so far, as the model takes them.
    banner::BannerSizeChoice sizeChoice() const;
    banner::BannerFill fill() const;
    banner::BannerFrame frame() const;
    BannerMessagesPage* messagesPage() const { return m_messages; }

    // "Browse ..." of step 1 and of step 2 without their file dialogs.
    void chooseSizePicture(const QString& path);
    void chooseFillPicture(const QString& path);

    // The banner "Finish" made and the colour its frames record.
    const std::vector<banner::BannerPicture>& generated() const { return m_generated; }
    RgbTriple backgroundColour() const;
    void releaseGenerated() { m_generated.clear(); }

    // Shows a message that needs an answer (a message box; tests replace it).
    std::function<void(const QString&)> showMessage;

public slots:
    void next();
    void back();
    void finish();
    void cancel();

signals:
    // generated() holds the banner; the main window replaces the document.
    void finished();
    void cancelled();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildSizePage();
    QWidget* buildBackgroundPage();
    void retranslate();
    void showStep(int step);
    void updateSizeControls();
    void updateSizePreview();
    void updateBackgroundControls();
    void updateBackground();
    void setColourButton(QToolButton* button, const QColor& colour);
    QColor chooseColour(QToolButton* button);

    QStackedWidget* m_steps = nullptr;
    BannerMessagesPage* m_messages = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_stepTitle = nullptr;
    QLabel* m_stepHint = nullptr;

    // Step 1.
    QRadioButton* m_standard = nullptr;
    QComboBox* m_standardSizes = nullptr;
    QRadioButton* m_user = nullptr;
    QSpinBox* m_userWidth = nullptr;
    QSpinBox* m_userHeight = nullptr;
    QLabel* m_widthCaption = nullptr;
    QLabel* m_heightCaption = nullptr;
    QRadioButton* m_picture = nullptr;
    QPushButton* m_pictureBrowse = nullptr;
    QLabel* m_picturePath = nullptr;
    QSize m_pictureSize;
    QLabel* m_sizePreview = nullptr;
    QLabel* m_sizeText = nullptr;

    // Step 2.
    QRadioButton* m_oneColour = nullptr;
    QToolButton* m_colour = nullptr;
    QRadioButton* m_gradient = nullptr;
    QToolButton* m_gradientStart = nullptr;
    QToolButton* m_gradientEnd = nullptr;
    QComboBox* m_gradientStyle = nullptr;
    QRadioButton* m_fillPicture = nullptr;
    QPushButton* m_fillBrowse = nullptr;
    QLabel* m_fillPath = nullptr;
    QString m_fillFile;
    QRadioButton* m_tile = nullptr;
    QRadioButton* m_stretch = nullptr;
    QRadioButton* m_centre = nullptr;
    QCheckBox* m_frameOn = nullptr;
    std::array<QSpinBox*, 4> m_frameSides{}; // top, left, bottom, right
    std::array<QLabel*, 4> m_frameCaptions{};
    QCheckBox* m_frameSame = nullptr;
    QToolButton* m_frameColour = nullptr;
    std::array<QLabel*, 3> m_colourCaptions{}; // colour, start, end
    QLabel* m_styleCaption = nullptr;
    QLabel* m_backgroundPreview = nullptr;
    QLabel* m_backgroundText = nullptr;
    QImage m_background;
    QString m_backgroundError;

    std::vector<banner::BannerPicture> m_generated;
    bool m_updating = false;
};

} // namespace tessaly
