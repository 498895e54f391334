// The banner master's third step: five message tabs, each a rich-text editor
// with its formatting bar, showing and hiding effect, duration, position and
// shadow, a view of the message over the banner, and the two previews (this
// message, the whole banner). It only gathers the messages; the run is built
// by the banner model.
#pragma once

#include "generators/banner/BannerRun.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;

namespace tessaly {

class BannerMessagesPage : public QWidget {
    Q_OBJECT
public:
    explicit BannerMessagesPage(QWidget* parent = nullptr);

    // Every message back to its defaults: text 1 "Enter your text", the
    // others empty, "Cross Fade", "0,5 sec", hiding "No", at (0, 0).
    void reset();
    // The banner background the messages are drawn over.
    void setBackground(const QImage& background);
    const QImage& background() const { return m_background; }

    std::vector<banner::BannerMessage> messages() const;
    QTextEdit* editor(int k) const { return m_tabs[size_t(k)].editor; }
    QTabWidget* tabs() const { return m_tabWidget; }
    void setShowEffect(int k, int effect);
    void setHideEffect(int k, int effect);
    void setDurationMs(int k, int ms);

    // Shows a message that needs an answer (a message box; tests replace it).
    std::function<void(const QString&)> showMessage;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Tab {
        QWidget* page = nullptr;
        QTextEdit* editor = nullptr;
        QToolButton* bold = nullptr;
        QToolButton* italic = nullptr;
        QToolButton* underline = nullptr;
        std::array<QToolButton*, 4> align{};
        QFontComboBox* font = nullptr;
        QComboBox* size = nullptr;
        QToolButton* colour = nullptr;
        QComboBox* show = nullptr;
        QComboBox* hide = nullptr;
        QComboBox* duration = nullptr;
        QSpinBox* x = nullptr;
        QSpinBox* y = nullptr;
        QCheckBox* shadow = nullptr;
        QPushButton* preview = nullptr;
        QLabel* view = nullptr;
        std::array<QLabel*, 6> captions{};
    };

    void buildTab(int k);
    void retranslate();
    void fillEffectLists(Tab& tab);
    // Applies a character format to the selection, or the word at the caret.
    void mergeFormat(int k, const QTextCharFormat& format);
    void showFormatAt(int k);
    void renderView(int k);
    void scheduleRender(int k);
    void previewMessage(int k);
    void previewAll();
    void playPreview(const std::vector<banner::BannerPicture>& pictures);

    std::array<Tab, banner::kMaxMessages> m_tabs;
    QTabWidget* m_tabWidget = nullptr;
    QImage m_background;
    QTimer* m_renderTimer = nullptr;
    int m_pendingRender = -1;
    bool m_updating = false; // the bar follows the caret; its handlers do nothing meanwhile
};

} // namespace tessaly
