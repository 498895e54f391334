// Main window: the file menus, the title bar and which commands are available.
#include "app/ui/MainForm.h"

#include "editor/ui/InterfaceForm.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace tessaly {

namespace {

QAction* makeAction(QObject* parent, const char* name, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(parent);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

void MainForm::buildMenus()
{
    m_newMenu = menuBar()->addMenu(QString());
    m_openMenu = menuBar()->addMenu(QString());
    m_saveMenu = menuBar()->addMenu(QString());

    QAction* createNew = makeAction(this, "menuCreateNew", QKeySequence(Qt::CTRL | Qt::Key_N));
    m_newMenu->addAction(createNew);
    connect(createNew, &QAction::triggered, this, &MainForm::menuCreateNewClick);

    QAction* open = makeAction(this, "menuOpen", QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* openProject = makeAction(this, "menuOpenProject", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QAction* addImage = makeAction(this, "menuAddImage", QKeySequence(Qt::Key_F2));
    m_openMenu->addActions({open, openProject, addImage});
    connect(open, &QAction::triggered, this, &MainForm::menuOpenClick);
    connect(openProject, &QAction::triggered, this, &MainForm::menuOpenProjectClick);
    connect(addImage, &QAction::triggered, this, &MainForm::menuAddImageClick);

    QAction* save = makeAction(this, "menuSave", QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs = makeAction(this, "menuSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction* saveProject = makeAction(this, "menuSaveProject", QKeySequence(Qt::SHIFT | Qt::Key_S));
    m_saveMenu->addActions({save, saveAs, saveProject});
    connect(save, &QAction::triggered, this, &MainForm::menuSaveClick);
    connect(saveAs, &QAction::triggered, this, &MainForm::menuSaveAsClick);
    connect(saveProject, &QAction::triggered, this, &MainForm::menuSaveProjectClick);

    // The title bar: New, Open, Save, Undo, Redo and the caption.
    m_titleBar = addToolBar(QString());
    m_titleBar->setObjectName(QStringLiteral("TitleBar"));
    m_titleBar->setMovable(false);
    QAction* newButton = makeAction(this, "tbItemNewButton");
    QAction* openButton = makeAction(this, "tbItemOpenButton");
    QAction* saveButton = makeAction(this, "tbItemSaveButton");
    QAction* undoButton = makeAction(this, "tbItemUndoButton", QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redoButton = makeAction(this, "tbItemRedoButton", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    m_titleBar->addActions({newButton, openButton, saveButton});
    m_titleBar->addSeparator();
    m_titleBar->addActions({undoButton, redoButton});
    m_titleBar->addSeparator();
    m_tbItemCaption = new QLabel(m_titleBar);
    m_tbItemCaption->setObjectName(QStringLiteral("tbItemCaption"));
    m_tbItemCaption->setAlignment(Qt::AlignCenter);
    QFont bold = m_tbItemCaption->font();
    bold.setBold(true);
    m_tbItemCaption->setFont(bold);
    m_tbItemCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_titleBar->addWidget(m_tbItemCaption);
    connect(newButton, &QAction::triggered, this, &MainForm::menuCreateNewClick);
    connect(openButton, &QAction::triggered, this, &MainForm::menuOpenClick);
    connect(saveButton, &QAction::triggered, this, &MainForm::menuSaveClick);
    connect(undoButton, &QAction::triggered, this, &MainForm::btnUndoClick);
    connect(redoButton, &QAction::triggered, this, &MainForm::btnRedoClick);
    connect(&m_journal, &UndoJournal::changed, this, &MainForm::EnableDisableControls);

    retranslateMenus();
    setCaption(QString());
}

void MainForm::retranslateMenus()
{
    m_newMenu->setTitle(tr("&New"));
    m_openMenu->setTitle(tr("&Open"));
    m_saveMenu->setTitle(tr("&Save"));
    action(QStringLiteral("menuCreateNew"))->setText(tr("Create new animation"));
    action(QStringLiteral("menuOpen"))->setText(tr("Open animation"));
    action(QStringLiteral("menuOpenProject"))->setText(tr("Open project"));
    action(QStringLiteral("menuAddImage"))->setText(tr("Add image"));
    action(QStringLiteral("menuSave"))->setText(tr("Save current animation"));
    action(QStringLiteral("menuSaveAs"))->setText(tr("Save animation as..."));
    action(QStringLiteral("menuSaveProject"))->setText(tr("Save project"));
    m_titleBar->setWindowTitle(tr("Title bar"));
    const struct {
        const char* name;
        QString text;
    } buttons[] = {
        {"tbItemNewButton", tr("Create new animation")}, {"tbItemOpenButton", tr("Open animation")},
        {"tbItemSaveButton", tr("Save animation")},      {"tbItemUndoButton", tr("Undo")},
        {"tbItemRedoButton", tr("Redo")},
    };
    for (const auto& b : buttons) {
        QAction* a = action(QLatin1String(b.name));
        a->setText(b.text);
        a->setToolTip(b.text);
    }
}

void MainForm::changeEvent(QEvent* event)
{
    // The menus, the title bar and the product's name in the caption are set
    // by code, so they follow the language here.
    if (event->type() == QEvent::LanguageChange && m_titleBar) {
        retranslateMenus();
        setCaption(m_captionFile);
    }
    QMainWindow::changeEvent(event);
}

QAction* MainForm::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void MainForm::EnableDisableControls()
{
    const bool hasFrames = !m_document.isEmpty();
    const bool idle = !m_document.isBusy();
    for (const char* name : {"menuSave", "menuSaveAs", "menuSaveProject", "tbItemSaveButton"})
        action(QLatin1String(name))->setEnabled(hasFrames && idle);
    action(QStringLiteral("tbItemUndoButton"))->setEnabled(idle && m_journal.canUndo());
    action(QStringLiteral("tbItemRedoButton"))->setEnabled(idle && m_journal.canRedo());
    for (const char* name : {"menuCreateNew", "menuOpen", "menuOpenProject", "menuAddImage", "tbItemNewButton",
                             "tbItemOpenButton"})
        action(QLatin1String(name))->setEnabled(idle);
    m_interfaceForm->EnableDisableTabs(hasFrames);
}

QString MainForm::caption() const
{
    return m_tbItemCaption->text();
}

void MainForm::setCaption(const QString& fileName)
{
    m_captionFile = fileName;
    const QString name = QFileInfo(fileName).fileName();
    m_tbItemCaption->setText(name.isEmpty() ? tr("Lumatrix Tessaly") : name);
    setWindowTitle(name.isEmpty() ? tr("Lumatrix Tessaly") : name + QStringLiteral(" - ") + tr("Lumatrix Tessaly"));
}

void MainForm::setTitleCommandsVisible(bool visible)
{
    for (QAction* a : m_titleBar->actions())
        if (a->objectName().startsWith(QLatin1String("tbItem")))
            a->setVisible(visible);
}

} // namespace tessaly
