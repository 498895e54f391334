// Start panel.
#include "editor/ui/StartPanel.h"

#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The plain path is kept apart from the row's text, which gains a translated "(missing)" when the
// file is gone and so cannot be used to open it.
constexpr int kPathRole = Qt::UserRole;
constexpr int kMissingRole = Qt::UserRole + 1;

} // namespace

// Builds the buttons through choice(), which already needs m_commands and m_trigger from the
// initialiser list. The texts and the list rows are filled separately, by retranslate() and
// showEntries().
StartPanel::StartPanel(CommandRegistry& commands, CommandTrigger trigger, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_trigger(std::move(trigger))
{
    setObjectName(QStringLiteral("spSplashMasterPanel"));
    // A child widget does not paint its background by default, so the editor beneath would show
    // through.
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(24);

    auto* choices = new QVBoxLayout();
    auto* top = new QHBoxLayout();
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lbWhatToDo"));
    QFont big = m_heading->font();
    // Scales the style's own size, so a 10 point font becomes 16 points and the heading keeps its
    // proportion to the other texts.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_heading->setFont(big);
    top->addWidget(m_heading, 1);
    m_help = choice("btnHelp", CommandId::Help, this);
    m_help->defaultAction()->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    m_help->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_about = choice("btnAbout", CommandId::About, this);
    m_about->defaultAction()->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    m_about->setToolButtonStyle(Qt::ToolButtonIconOnly);
    top->addWidget(m_help);
    top->addWidget(m_about);
    choices->addLayout(top);
    choices->addSpacing(12);

    // Each row holds the address of a member pointer, which lets the loop both build the button
    // and store it where retranslate() looks for it. The order of the rows is the order on screen.
    const struct {
        QToolButton** button;
        const char* name;
        const QString& command;
        QStyle::StandardPixmap icon;
    } steps[] = {
        {&m_open, "bsbtnOpen", CommandId::Open, QStyle::SP_DialogOpenButton},
        {&m_openProject, "bsbtnOpenProject", CommandId::OpenProject, QStyle::SP_DirOpenIcon},
        {&m_create, "bsbtnCreate", CommandId::New, QStyle::SP_FileIcon},
        {&m_createBanner, "bsbtnCreateBanner", CommandId::NewBanner, QStyle::SP_FileDialogDetailedView},
    };
    for (const auto& step : steps) {
        QToolButton* button = choice(step.name, step.command, this);
        // On the action: the button shows its default action's icon.
        button->defaultAction()->setIcon(style()->standardIcon(step.icon));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        *step.button = button;
        choices->addWidget(button);
    }
    choices->addStretch(1);
    layout->addLayout(choices, 1);

    auto* recent = new QFrame(this);
    recent->setObjectName(QStringLiteral("sPanel5"));
    recent->setFrameShape(QFrame::StyledPanel);
    auto* recentLayout = new QVBoxLayout(recent);
    m_recentHeading = new QLabel(recent);
    m_recentHeading->setObjectName(QStringLiteral("lbRecentDocuments"));
    QFont bold = m_recentHeading->font();
    bold.setBold(true);
    m_recentHeading->setFont(bold);
    m_list = new QListWidget(recent);
    m_list->setObjectName(QStringLiteral("bsAppMenuPageListBox1"));
    m_list->setIconSize(QSize(16, 16));
    // Lets the list measure one item for them all, which holds while each row is a single line
    // with the same icon size.
    m_list->setUniformItemSizes(true);
    // Cutting long paths in the middle keeps the file name at the end readable.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_clear = choice("bsbtnClearRecent", CommandId::ClearRecent, recent);
    recentLayout->addWidget(m_recentHeading);
    recentLayout->addWidget(m_list, 1);
    recentLayout->addWidget(m_clear, 0, Qt::AlignRight);
    layout->addWidget(recent, 1);

    // One click opens, as in a menu; Enter opens the current entry. Not
    // "activated", which a double-click would send after the click.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { openEntry(m_list->row(item)); });
    m_list->installEventFilter(this);

    // Has to come last: it writes to the buttons' actions and walks the list, so they must exist
    // by now.
    retranslate();
}

// Makes a button whose text, icon and enabled state come from its default action, so later changes
// belong on defaultAction(). The action is named after the button: "btnHelp" gets "act_btnHelp".
// `parent` places the button alone; the action stays with the panel, even for the clear button
// inside the recent frame.
QToolButton* StartPanel::choice(const char* name, const QString& command, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // The action is a child of the panel so the window enables it with the
    // rest of its command actions.
    QAction* action = makeCommandAction(m_commands, command, this,
                                        (QByteArrayLiteral("act_") + name).constData(), false, m_trigger);
    button->setDefaultAction(action);
    return button;
}

void StartPanel::retranslate()
{
    m_heading->setText(tr("What do you want to do?"));
    m_open->defaultAction()->setText(tr("Open existing animation"));
    m_openProject->defaultAction()->setText(tr("Open animation project"));
    m_create->defaultAction()->setText(tr("Create new animation"));
    // The line break gives this button a second line that explains the first.
    m_createBanner->defaultAction()->setText(
        tr("Create animated banner") + QLatin1Char('\n') + tr("Run the master to create animated banner"));
    m_help->defaultAction()->setText(tr("Help"));
    m_help->defaultAction()->setToolTip(tr("Help"));
    m_about->defaultAction()->setText(tr("About"));
    m_about->defaultAction()->setToolTip(tr("About"));
    m_recentHeading->setText(tr("Recent documents"));
    m_clear->defaultAction()->setText(tr("Clear list"));
    // The rows hold translated text too, the "(missing)" mark and its tool tip, so they are
    // written again in the new language.
    refreshMissing();
}

void StartPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool StartPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // currentRow() is -1 when no entry is current; Enter then takes the ordinary path.
        // Otherwise true is returned even if the entry could not be opened, so the list does not
        // handle the key as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentRow() >= 0) {
            openEntry(m_list->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartPanel::showEvent(QShowEvent* event)
{
    // Files may have gone or come back while the panel was hidden, so the marks are renewed before
    // it appears.
    refreshMissing();
    QWidget::showEvent(event);
}

// Replaces the old rows and keeps the given order. Items get nothing but their path here;
// refreshMissing() derives the text, icon and mark from it. An empty list leaves the panel without
// rows.
void StartPanel::showEntries(const QList<RecentDocument>& entries)
{
    m_list->clear();
    for (const RecentDocument& entry : entries) {
        auto* item = new QListWidgetItem(m_list);
        item->setData(kPathRole, entry.path);
    }
    refreshMissing();
}

void StartPanel::refreshMissing()
{
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon goneIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const QString path = item->data(kPathRole).toString();
        // isFile() is also false for a folder, so a path that now names a directory counts as
        // missing.
        const bool missing = !QFileInfo(path).isFile();
        // This stored mark is what entryMissing() reads; it tells how the file stood at the last
        // refresh, not at the moment of asking.
        item->setData(kMissingRole, missing);
        item->setIcon(missing ? goneIcon : fileIcon);
        item->setText(missing ? tr("%1 (missing)").arg(path) : path);
        item->setToolTip(missing ? tr("The file no longer exists") : path);
        // Set in both cases, so an entry whose file has come back loses its grey colour again.
        item->setForeground(missing ? palette().brush(QPalette::Disabled, QPalette::Text)
                                    : palette().brush(QPalette::Active, QPalette::Text));
    }
}

QString StartPanel::entryPath(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    // item() gives null for a row outside the list; the empty path is what makes openEntry() stop
    // for such a row.
    return item ? item->data(kPathRole).toString() : QString();
}

bool StartPanel::entryMissing(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    // A row that does not exist counts as missing, so a caller never takes it for one that can be
    // opened.
    return !item || item->data(kMissingRole).toBool();
}

bool StartPanel::openEntry(int row)
{
    // Checks the disk again before trusting the mark, since the file may have been deleted while
    // the panel was in view. The row then also changes its look before missingEntryChosen is
    // emitted.
    refreshMissing();
    // A copy of the path, so neither the signal nor the command below depends on the list item
    // still being there.
    const QString path = entryPath(row);
    if (path.isEmpty())
        return false;
    if (entryMissing(row)) {
        emit missingEntryChosen(path);
        return false;
    }
    CommandInput input;
    input.lines = {path};
    // Through the window's own trigger the command cannot carry a value, so
    // the entry runs on the registry directly.
    const CommandOutcome outcome = m_commands.run(CommandId::OpenRecent, input);
    // False therefore also covers a command that did not run, not just a missing entry or an
    // invalid row.
    return outcome.ran();
}

} // namespace tessaly
