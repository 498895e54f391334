// "Options" page.
#include "editor/ui/OptionsPage.h"

#include "editor/ui/ComboWidth.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Swallows tool-tip events while hints are off, for every widget at once.
class HintsFilter : public QObject {
public:
    using QObject::QObject;
    // Starts true to match the hints box, which is ticked before its `toggled` is connected, so
    // that first tick never reaches the filter. A different start value in one place needs the
    // same change in the other.
    bool enabled = true;

protected:
    // Returning true ends the event's delivery, so the widget under the mouse never gets to show
    // its tip. Other events, and tool tips while `enabled` is true, go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!enabled && event->type() == QEvent::ToolTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

OptionsPage::OptionsPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabOptions"));
    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(this);
    auto* grid = new QGridLayout(m_group);

    m_languageLabel = new QLabel(m_group);
    m_language = new QComboBox(m_group);
    m_language->setObjectName(QStringLiteral("cmbLanguage"));
    // Entry names are set with the language: " Russian", " English" in English.
    m_language->addItems({QString(), QString()});
    // The enum's number serves as the list index, so the order of InterfaceLanguage must match the
    // entries: 0 Russian, 1 English. `showLanguage` relies on the same match.
    m_language->setCurrentIndex(int(CurrentInterfaceLanguage()));
    m_hints = new QCheckBox(m_group);
    m_hints->setObjectName(QStringLiteral("chkEnableHints"));
    m_hints->setChecked(true);
    m_associate = new QCheckBox(m_group);
    m_associate->setObjectName(QStringLiteral("chkAssociate"));
    m_fullColourLabel = new QLabel(m_group);
    m_fullColour = new QComboBox(m_group);
    m_fullColour->setObjectName(QStringLiteral("cmbFullColour"));
    m_fullColour->addItems({QString(), QString()});
    // The `&` in the label's text gives a keyboard shortcut that moves the focus to this list; a
    // label without a buddy would have nothing to focus.
    m_fullColourLabel->setBuddy(m_fullColour);
    m_update = new QCheckBox(m_group);
    m_update->setObjectName(QStringLiteral("chkUpdate"));
    // The updater is a setting that stays off unless the user turns it on.
    m_update->setChecked(false);
    m_updateInterval = new QComboBox(m_group);
    m_updateInterval->setObjectName(QStringLiteral("spUpdateCombo"));
    // Empty entries reserve indexes 0 to 2; `retranslate` only renames existing entries, so this
    // count must match its list of intervals.
    for (int i = 0; i < 3; ++i)
        m_updateInterval->addItem(QString());
    // Index 1 is "Every 2 weeks", the choice until `setUpdateInterval` gives another.
    m_updateInterval->setCurrentIndex(1);
    m_startUpdate = new QPushButton(m_group);
    m_startUpdate->setObjectName(QStringLiteral("spStartUpdateButton"));
    m_startUpdate->setEnabled(false);
    m_note = new QLabel(m_group);
    m_note->setObjectName(QStringLiteral("lbOptionsNote"));
    m_note->setWordWrap(true);

    grid->addWidget(m_languageLabel, 0, 0);
    grid->addWidget(m_language, 0, 1);
    grid->addWidget(m_hints, 1, 0, 1, 2);
    grid->addWidget(m_associate, 2, 0, 1, 2);
    // The lists' entries are long in some languages: they follow the
    // language (not just the first showing), and the colour method takes a
    // row of its own under its caption.
    for (QComboBox* list : {m_fullColour, m_updateInterval})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(m_fullColourLabel, 3, 0, 1, 2);
    grid->addWidget(m_fullColour, 4, 0, 1, 2);
    grid->addWidget(m_update, 5, 0, 1, 2);
    grid->addWidget(m_updateInterval, 6, 0);
    grid->addWidget(m_startUpdate, 6, 1);
    grid->addWidget(m_note, 7, 0, 1, 2);
    layout->addWidget(m_group);
    layout->addStretch(1);

    auto* filter = new HintsFilter(this);
    m_hintsFilter = filter;
    // Installed on the application object, the filter sees events before the widgets they are
    // meant for, including widgets outside this page.
    qApp->installEventFilter(filter);

    // `activated` comes only from a user's choice, also when the current entry is picked again, so
    // `languageChosen` can name the language already in use.
    connect(m_language, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        emit languageChosen(index == 0 ? InterfaceLanguage::Russian : InterfaceLanguage::English);
    });
    // `toggled` also fires for `setChecked`, so the filter follows both the user and
    // `setHintsEnabled`. The connections below use `clicked` and `activated` instead, which keeps
    // values set by code from raising `optionsChanged`.
    connect(m_hints, &QCheckBox::toggled, this, [filter](bool on) { filter->enabled = on; });
    connect(m_hints, &QCheckBox::clicked, this, &OptionsPage::optionsChanged);
    connect(m_update, &QCheckBox::clicked, this, &OptionsPage::optionsChanged);
    connect(m_updateInterval, qOverload<int>(&QComboBox::activated), this, &OptionsPage::optionsChanged);
    connect(m_fullColour, qOverload<int>(&QComboBox::activated), this, &OptionsPage::optionsChanged);

    // Comes last because it writes to every caption and list entry created above.
    retranslate();
}

OptionsPage::~OptionsPage()
{
    // The filter is a child of this page, so it still exists here; Qt deletes the children only
    // after this body has run.
    qApp->removeEventFilter(m_hintsFilter);
}

// Renaming entries in place, rather than clearing and refilling the lists, keeps the selected
// indexes through a change of language.
void OptionsPage::retranslate()
{
    m_group->setTitle(tr("Options"));
    m_languageLabel->setText(tr("Language"));
    m_language->setItemText(0, tr(" Russian"));
    m_language->setItemText(1, tr(" English"));
    m_hints->setText(tr("Enable hints"));
    m_associate->setText(tr("Associate project files (*.tsproj) with program"));
    m_fullColourLabel->setText(tr("&Over 256 colours"));
    m_fullColour->setItemText(0, tr("Median cut (closest colours)"));
    m_fullColour->setItemText(1, tr("Histogram (the classic reduction)"));
    m_fullColour->setToolTip(tr("How Save and Save As reduce a frame that holds more colours than a GIF palette"));
    keepEntriesWhole(m_fullColour);
    m_update->setText(tr("Automatic program update"));
    const QStringList intervals = {tr("Every week"), tr("Every 2 weeks"), tr("Every month")};
    for (int i = 0; i < intervals.size(); ++i)
        m_updateInterval->setItemText(i, intervals[i]);
    keepEntriesWhole(m_updateInterval);
    m_startUpdate->setText(tr("Start update"));
    m_startUpdate->setToolTip(tr("This version has no updater"));
    m_note->setText(tr("These options are kept between runs. This version never looks for updates "
                       "over the network: the update options are only kept."));
}

void OptionsPage::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so an open page changes its
    // texts at once.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool OptionsPage::hintsEnabled() const { return m_hints->isChecked(); }
bool OptionsPage::associateProjects() const { return m_associate->isChecked(); }
bool OptionsPage::autoUpdate() const { return m_update->isChecked(); }
int OptionsPage::updateInterval() const { return m_updateInterval->currentIndex(); }
int OptionsPage::fullColourMethod() const { return m_fullColour->currentIndex(); }

void OptionsPage::setHintsEnabled(bool on)
{
    // The filter follows through `toggled`, which is not a user's change.
    m_hints->setChecked(on);
}

// `setChecked` emits `toggled` but not `clicked`, so a restored value does not come back as
// `optionsChanged`.
void OptionsPage::setAutoUpdate(bool on)
{
    m_update->setChecked(on);
}

// With three entries, 0 to 2 are taken, while -1 or 3 leaves the current choice. Without the
// check, -1 would clear the selection and `updateInterval` would return -1.
void OptionsPage::setUpdateInterval(int index)
{
    if (index >= 0 && index < m_updateInterval->count())
        m_updateInterval->setCurrentIndex(index);
}

// Accepts 0 or 1; other numbers leave the method as it was, so `fullColourMethod` keeps returning
// a valid index.
void OptionsPage::setFullColourMethod(int index)
{
    if (index >= 0 && index < m_fullColour->count())
        m_fullColour->setCurrentIndex(index);
}

void OptionsPage::showLanguage(InterfaceLanguage language)
{
    // Holds back the list's signals, such as `currentIndexChanged`, until the function returns.
    const QSignalBlocker blocker(m_language);
    m_language->setCurrentIndex(int(language));
}

} // namespace tessaly
