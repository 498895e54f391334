// The "Options" page: the interface language, hints, and the options that
// the settings file will keep (file association, automatic update and its
// interval). Until settings are stored, those last ones live only as long as
// the editor runs, and association and the updater are not started.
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

    // Shows the language without switching it.
    void showLanguage(InterfaceLanguage language);

signals:
    void languageChosen(tessaly::InterfaceLanguage language);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QGroupBox* m_group;
    QLabel* m_languageLabel;
    QComboBox* m_language;
    QCheckBox* m_hints;
    QCheckBox* m_associate;
    QCheckBox* m_update;
    QComboBox* m_updateInterval;
    QPushButton* m_startUpdate;
    QLabel* m_note;
    QObject* m_hintsFilter;
};

} // namespace tessaly
