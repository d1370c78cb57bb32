/*
 * Runs the Start tab's controls. Each handler reads or writes the open project in Globals::SysVal
 * and the references in the tab state, and calls the state's hooks for the window's part: opening,
 * new projects, the system type follow-ups and the title. Recent projects take one path: the list
 * in memory is written to the recents file, then Recents_LoadList reads the file back and rebuilds
 * the list control and the Open Recent submenu from it. Each row carries its index into the
 * recents vector, so rows map to entries in any order. Loads in the news view pass through
 * HTMLViewer1_CancelLoad, which uses urlLoadFlag to tell the program's own request from a clicked
 * link.
 */
#include "ui/mainwindow/starttab.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/uiservices.h"
#include "engine/project/recents.h"
#include "ui/form/controlarray.h"
#include "ui/mainwindow/newslinks.h"
#include "ui/shell/windowstate.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTreeWidget>

using ErrorReportingProperties::guarded;

namespace {

// Meant to be called inside a catch block, where std::current_exception gives the failure being
// handled.
QString failureText() { return ErrorReportingProperties::ErrorReport_Wrap(std::current_exception())->message(); }

// Throws OutOfBoundsException when there is no lookup or the lookup gives nullptr, with a message
// such as "rbPressurized has no member 2".
QRadioButton& member(const std::function<QRadioButton*(int)>& lookup, const char* name, int index)
{
    QRadioButton* button = lookup ? lookup(index) : nullptr;
    if (!button)
        throw OutOfBoundsException(QStringLiteral("%1 has no member %2").arg(QLatin1String(name)).arg(index));
    return *button;
}

// The list reports double clicks on its rows only; one in an empty list or
// below the last row is a double click in the list as well, with no row chosen.
class BlankDoubleClick final : public QObject {
public:
    // The filter is the list's child, so it is deleted with the list. It watches the viewport
    // because the list's mouse events arrive there.
    BlankDoubleClick(QTreeWidget* list, std::function<void()> action)
        : QObject(list), m_list(list), m_action(std::move(action))
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        // A double click on a row goes on to the list's own handling.
        if (m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return false;
        // With no row chosen, openChosenRecent takes its missing-file path.
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
        m_action();
        // The event is consumed, so the list does not act on it as well.
        return true;
    }

private:
    QTreeWidget* m_list;
    std::function<void()> m_action;
};

} // namespace

StartTab::StartTab(const StartTabControls& controls, const StartTabState& state, QObject* parent)
    : QObject(parent), m_c(controls), m_state(state)
{
    new BlankDoubleClick(m_c.lbRecents, [this] { lbRecents_DoubleClick(FormEventArgs(m_c.lbRecents)); });
}

StartTab::~StartTab() = default;

// ---- System type, project type, project names

void StartTab::rbPressurized_Action(const FormEventArgs& e)
{
    // Member 0 means pressurized; choosing member 1 stores false.
    m_state.pressurized = ControlArray<QRadioButton>::indexOf(e.control) == 0;
    m_state.systemTypeChosen();
}

void StartTab::setSystemTypeFromCode(bool pressurized)
{
    m_state.pressurized = pressurized;
    const int chosen = pressurized ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        // member throws when either button is missing, and systemTypeSet is then not called.
        QRadioButton& button = member(m_c.rbPressurized, "rbPressurized", i);
        const QSignalBlocker quiet(&button);
        // Only the chosen button is checked; auto-exclusivity unchecks the other.
        if (i == chosen)
            button.setChecked(true);
    }
    m_state.systemTypeSet();
}

void StartTab::rbProjectType_Action(const FormEventArgs& e)
{
    const qint64 index = ControlArray<QRadioButton>::indexOf(e.control);
    // While the program fills the controls, the choice is neither stored nor marked as unsaved.
    if (m_state.loadFlag)
        return;
    Globals::SysVal->ProjectType = index;
    Globals::WeNeedToSaveFlag = true;
}

// Stores a name line typed into field when it differs from the record.
void StartTab::storeName(const QLineEdit& field, QString SystemType::*line)
{
    SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
    // An unchanged name marks nothing as unsaved, so leaving the field without editing changes
    // nothing.
    if (project.*line == field.text())
        return;
    project.*line = field.text();
    Globals::WeNeedToSaveFlag = true;
    m_state.namesEdited();
}

void StartTab::efProjectName1_TextChange(const FormEventArgs&)
{
    if (!m_state.loadFlag)
        storeName(*m_c.efProjectName1, &SystemType::ProjectName);
}

void StartTab::efProjectName1_LostFocus(const FormEventArgs&)
{
    // Unlike the text change handler, this one also stores while the loading flag is set.
    storeName(*m_c.efProjectName1, &SystemType::ProjectName);
}

void StartTab::efProjectName2_TextChange(const FormEventArgs&)
{
    if (!m_state.loadFlag)
        storeName(*m_c.efProjectName2, &SystemType::ProjectName2);
}

void StartTab::efProjectName2_LostFocus(const FormEventArgs&)
{
    storeName(*m_c.efProjectName2, &SystemType::ProjectName2);
}

void StartTab::showProject(const SystemType& project)
{
    // An index that names no button leaves none selected.
    for (int i = 0; m_c.rbProjectType && m_c.rbProjectType(i); ++i) {
        // The loop stops at the first index the lookup gives no button for. Example: with three
        // buttons and ProjectType 7, no button ends up checked.
        QRadioButton& button = *m_c.rbProjectType(i);
        const QSignalBlocker quiet(&button);
        if (i == project.ProjectType) {
            button.setChecked(true);
        } else if (button.isChecked()) {
            // An auto-exclusive radio button ignores setChecked(false), so exclusivity is turned
            // off just long enough to uncheck it.
            button.setAutoExclusive(false);
            button.setChecked(false);
            button.setAutoExclusive(true);
        }
    }
    m_c.efProjectName1->setText(project.ProjectName);
    m_c.efProjectName2->setText(project.ProjectName2);
}

// ---- Recent projects, New, Open, Browse

void StartTab::lbRecents_Open(const FormEventArgs&) { Recents_LoadList(); }

void StartTab::lbRecents_Change(const FormEventArgs&)
{
    // Open is enabled only while a row is selected.
    m_c.pbOpen->setEnabled(!m_c.lbRecents->selectedItems().isEmpty());
}

bool StartTab::lbRecents_KeyDown(const FormEventArgs& e)
{
    // Backspace removes the chosen entry; the key still goes on to the list.
    const QList<QTreeWidgetItem*> chosen = m_c.lbRecents->selectedItems();
    if (FormKey::code(e.key) == FormKey::Backspace && !chosen.isEmpty()) {
        bool ok = false;
        // The row's tag is its index into the recents vector; a tag that does not convert deletes
        // nothing.
        const qint64 index = chosen.first()->data(0, Qt::UserRole).toLongLong(&ok);
        if (ok)
            Recents_Delete(index);
    }
    // Returning false lets the key go on to the list.
    return false;
}

void StartTab::openChosenRecent(RecentOpening how)
{
    const QString module =
        how == RecentOpening::Button ? QStringLiteral(" pbOpen_Action") : QStringLiteral(" lbRecents_DoubleClick");
    guarded(module, [this, how](std::int64_t& spot) {
        const QList<QTreeWidgetItem*> chosen = m_c.lbRecents->selectedItems();
        // The button with no row chosen goes straight to the message. A double click with no row
        // chosen throws below, so the list is reloaded first.
        if (how == RecentOpening::DoubleClick || !chosen.isEmpty()) {
            spot = 1;
            try {
                // The row's tag names the entry, whatever order the rows show.
                if (chosen.isEmpty())
                    throw NilObjectException(QStringLiteral("No recent project is chosen"));
                bool ok = false;
                const qint64 index = chosen.first()->data(0, Qt::UserRole).toLongLong(&ok);
                // An index outside the vector also counts as a failure and reloads the list.
                if (!ok || index < 0 || index >= static_cast<qint64>(m_state.recents.size()))
                    throw OutOfBoundsException(QStringLiteral("The chosen row names no recent project"));
                const QString path = m_state.recents[static_cast<std::size_t>(index)].Path;
                spot = 2;
                const QFileInfo file(path);
                // Only an existing regular file is opened. An empty or missing path falls through
                // to the message without a reload.
                if (!path.isEmpty() && file.isFile()) {
                    m_state.openProject(file.absoluteFilePath());
                    return;
                }
            } catch (...) {
                // The reload drops rows that no longer match the file.
                Recents_LoadList();
            }
        }
        spot = 3;
        const int answer = Globals::DisplayMessage(
            QStringLiteral("File Missing"),
            QStringLiteral(
                "The chosen file is either missing or has been moved.  You may cancel or browse for the file."),
            QStringLiteral("Browse..."), QStringLiteral("Cancel"), QString(), 1, true);
        // An answer of 1 opens with an empty path, which asks the user for the file.
        if (answer == 1)
            m_state.openProject(QString());
    });
}

void StartTab::pbOpen_Action(const FormEventArgs&) { openChosenRecent(RecentOpening::Button); }

void StartTab::lbRecents_DoubleClick(const FormEventArgs&) { openChosenRecent(RecentOpening::DoubleClick); }

void StartTab::pbNew_Action(const FormEventArgs&) { m_state.newProject(); }

void StartTab::pbBrowse_Action(const FormEventArgs&) { m_state.openProject(QString()); }

void StartTab::Recents_LoadList()
{
    // The file's part (steps 0 to 5) reports its own failures.
    m_state.recents = Project::loadRecentsFile(m_state.recentsFile());
    // Steps name the section in the error title: 5 for filling the list, 6 for finding the
    // submenu, and 7 to 10 set by the rebuild.
    std::int64_t step = 5;
    QMenu* submenu = nullptr;
    try {
        // With sorting off, rows stay in file order as they are added.
        m_c.lbRecents->setSortingEnabled(false);
        m_c.lbRecents->clear();
        for (std::size_t k = 0; k < m_state.recents.size(); ++k) {
            auto* row = new QTreeWidgetItem(m_c.lbRecents, {m_state.recents[k].Name, m_state.recents[k].Desc});
            // The row's tag is its position in the vector, which the open and delete handlers read
            // back.
            row->setData(0, Qt::UserRole, static_cast<qlonglong>(k));
        }
        m_c.lbRecents->clearSelection();
        m_c.lbRecents->setCurrentItem(nullptr);
        m_c.pbOpen->setEnabled(false);
        step = 6;
        submenu = m_state.recentMenu();
        if (!submenu)
            throw NilObjectException(QStringLiteral("The File menu has no Open Recent item"));
        m_state.rebuildRecentMenu(*submenu, m_state.recents, step);
    } catch (...) {
        const QString reason = failureText();
        m_c.lbRecents->clear();
        m_c.pbOpen->setEnabled(false);
        // The submenu is emptied only once its rebuild has begun; before step 7 it was not
        // touched.
        if (submenu && step >= 7)
            m_state.emptyRecentMenu(*submenu);
        // The list is emptied so that no earlier index matches an entry.
        m_state.recents.clear();
        // The title ends in the step that failed. For example, a failure while adding the
        // separator gives "An error occurred in section Recents_LoadList:9".
        Globals::DisplayMessage(QStringLiteral("An error occurred in section Recents_LoadList:") +
                                    QString::number(step),
                                reason, QStringLiteral("OK"), {}, {}, 2, true);
    }
}

void StartTab::Recents_WriteList()
{
    // The writer tells the user of a failed write itself; the reload that
    // follows shows what the file holds.
    try {
        Project::writeRecentsFile(m_state.recentsFile(), m_state.recents);
    } catch (...) {
    }
}

void StartTab::Recents_AddToList(const QString& path)
{
    // The failure report gives the last spot reached: 0 before the project record, 1 while adding,
    // 4 while writing and reloading.
    std::int64_t spot = 0;
    try {
        const SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
        spot = 1;
        Project::addRecent(m_state.recents, path,
                           Project::recentDescription(project.ProjectName, project.ProjectName2));
        spot = 4;
        Recents_WriteList();
        Recents_LoadList();
    } catch (...) {
        // The path is added to the report under "NewPath" before it is reported.
        ErrorReportingProperties::ErrorReport_Add(path, QStringLiteral("NewPath"));
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Recents_AddToList"), spot);
    }
}

void StartTab::Recents_Clear()
{
    guarded(QStringLiteral("Recents_Clear"), [this](std::int64_t&) { Project::clearRecents(m_state.recents); });
}

void StartTab::Recents_Delete(std::int64_t index)
{
    guarded(QStringLiteral("Recents_Delete"), [this, index](std::int64_t&) {
        // When nothing is deleted, the file is not rewritten.
        if (!Project::deleteRecent(m_state.recents, index))
            return;
        Recents_WriteList();
        Recents_LoadList();
    });
}

// ---- News view and logo

void StartTab::loadNewsPage(QTextBrowser* view)
{
    QTextBrowser& target = checkedRef(view, "news view");
    // The flag stays set for the whole request, so the cancel check treats it as the program's
    // own. Done clears it on every exit, including a throw.
    m_state.urlLoadFlag = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_state.urlLoadFlag};
    FormEventArgs request(&target);
    request.url = m_state.newsAddress;
    // The view reports the program's own request too.
    if (!HTMLViewer1_CancelLoad(request))
        target.setSource(request.url);
}

void StartTab::HTMLViewer1_Open(const FormEventArgs& e) { loadNewsPage(qobject_cast<QTextBrowser*>(e.control)); }

bool StartTab::Canvas2_MouseDown(const FormEventArgs&)
{
    loadNewsPage(m_c.HTMLViewer1);
    return false;
}

bool StartTab::HTMLViewer1_CancelLoad(const FormEventArgs& e)
{
    switch (NewsLinks::decide(e.url, m_state.newsAddress, m_state.urlLoadFlag)) {
    case NewsLinks::Decision::ShowInView: return false;
    // true cancels the load in the view; the link opens outside the program.
    case NewsLinks::Decision::OpenInBrowser: UiServices::instance().openLink(e.url); return true;
    case NewsLinks::Decision::Drop: return true;
    }
    // Reached only with a value outside the enumeration; the load is cancelled.
    return true;
}
