// The "Options" page: the interface language, hints, file association, how
// GIF saves reduce frames of more than 256 colours, and the automatic update
// with its interval. The main window keeps them in the
// options file. The update options are kept only: this program never looks
// for updates over the network, so no updater is started.
#pragma once

#include "app/InterfaceLanguage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tessaly {

class OptionsPage : public QWidget {
    Q_OBJECT

public:
    explicit OptionsPage(QWidget* parent = nullptr);
    ~OptionsPage() override;

    bool hintsEnabled() const;
    bool associateProjects() const;
    bool autoUpdate() const;
    int updateInterval() const; // 0 every week, 1 every 2 weeks, 2 every month
    int fullColourMethod() const; // 0 median cut, 1 histogram

    // Shows the language without switching it.
    void showLanguage(InterfaceLanguage language);
    // Values read from the options file; they emit nothing.
    void setHintsEnabled(bool on);
    void setAutoUpdate(bool on);
    void setUpdateInterval(int index);
    void setFullColourMethod(int index);

signals:
    void languageChosen(tessaly::InterfaceLanguage language);
    // The user changed hints, the full-colour method or an update option.
    void optionsChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QGroupBox* m_group;
    QLabel* m_languageLabel;
    QComboBox* m_language;
    QCheckBox* m_hints;
    QCheckBox* m_associate;
    QLabel* m_fullColourLabel;
    QComboBox* m_fullColour;
    QCheckBox* m_update;
    QComboBox* m_updateInterval;
    QPushButton* m_startUpdate;
    QLabel* m_note;
    QObject* m_hintsFilter;
};

} // namespace tessaly
