// The Start tab: system type, project type and names, the recent projects
// with New, Open and Browse, and the news view with the logo that reloads it.
#include "mainwindow/wmain.h"

#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "core/uiservices.h"
#include "core/globals.h"
#include "mainwindow/newslinks.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

using ErrorReportingProperties::guarded;

const QString wMain::NewsAddress = QStringLiteral("http://www.quenmar.example/directlinks/DIRedi/index.html");

// ---- System type, project type, project names

void wMain::rbPressurized_Action(const FormEventArgs& e)
{
    // The first button of the pair means pressurized; any other index clears the flag before
    // Setup_Pressurized rebuilds the tab for it.
    PressurizedFlag = ControlArray<QRadioButton>::indexOf(e.control) == 0;
    Setup_Pressurized();
}

// Sets the system type without going through rbPressurized_Action: the buttons are checked with
// their signals blocked, and Setup_Locations and Setup_Help run instead of Setup_Pressurized.
void wMain::setSystemTypeFromCode(bool pressurized)
{
    PressurizedFlag = pressurized;
    const int chosen = pressurized ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        QRadioButton& button = rbPressurized.at(i);
        // The blocker lives for one loop pass, so the check made below raises no action handler;
        // only the chosen button is set here.
        const QSignalBlocker quiet(&button);
        if (i == chosen)
            button.setChecked(true);
    }
    Setup_Locations();
    Setup_Help();
}

void wMain::rbProjectType_Action(const FormEventArgs& e)
{
    const qint64 index = ControlArray<QRadioButton>::indexOf(e.control);
    // While LoadFlag is set, checks made by loading a project change neither the record nor the
    // save flag.
    if (LoadFlag)
        return;
    Globals::SysVal->ProjectType = index;
    Globals::WeNeedToSaveFlag = true;
}

namespace {
// Stores a name line typed into field when it differs from the record.
void storeName(wMain& w, const QLineEdit& field, QString SystemType::*line)
{
    SystemType& project = checkedRef(Globals::SysVal.get(), "project record");
    // An unchanged name returns early, so a LostFocus right after the TextChange that stored it
    // marks nothing to save and leaves the title alone.
    if (project.*line == field.text())
        return;
    project.*line = field.text();
    Globals::WeNeedToSaveFlag = true;
    w.Setup_SetWindowText();
}
} // namespace

void wMain::efProjectName1_TextChange(const FormEventArgs&)
{
    if (!LoadFlag)
        storeName(*this, *efProjectName1, &SystemType::ProjectName);
}

void wMain::efProjectName1_LostFocus(const FormEventArgs&)
{
    // Unlike TextChange, focus loss stores the name even while LoadFlag is set.
    storeName(*this, *efProjectName1, &SystemType::ProjectName);
}

void wMain::efProjectName2_TextChange(const FormEventArgs&)
{
    if (!LoadFlag)
        storeName(*this, *efProjectName2, &SystemType::ProjectName2);
}

void wMain::efProjectName2_LostFocus(const FormEventArgs&)
{
    storeName(*this, *efProjectName2, &SystemType::ProjectName2);
}

// ---- Recent projects, New, Open, Browse

void wMain::lbRecents_Open(const FormEventArgs&) { Recents_LoadList(); }

// Open is enabled only while a row is selected.
void wMain::lbRecents_Change(const FormEventArgs&) { pbOpen->setEnabled(!lbRecents->selectedItems().isEmpty()); }

bool wMain::lbRecents_KeyDown(const FormEventArgs& e)
{
    // Backspace removes the chosen entry; the key still goes on to the list.
    const QList<QTreeWidgetItem*> chosen = lbRecents->selectedItems();
    if (e.key == QString(QChar(8)) && !chosen.isEmpty()) {
        bool ok = false;
        // The row's UserRole data holds its index into Recents; a row without a whole number there
        // is left in place.
        const qint64 index = chosen.first()->data(0, Qt::UserRole).toLongLong(&ok);
        if (ok)
            Recents_Delete(index);
    }
    return false;
}

namespace {
// The list reports double clicks on its rows only; one in an empty list or
// below the last row is a double click in the list as well, with no row chosen.
class BlankDoubleClick final : public QObject {
public:
    // Parented to the list, so Qt deletes the filter with it; it sits on the viewport because that
    // is where the list's mouse events arrive.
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
        // A double click on a row is left to the list and its own double-click handling.
        if (m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            return false;
        // With no selection and no current item the action sees no chosen row, so the open path
        // throws, reloads the list and asks to browse; the event is consumed.
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
        m_action();
        return true;
    }

private:
    QTreeWidget* m_list;
    std::function<void()> m_action;
};

enum class RecentOpening { Button, DoubleClick };

void openChosenRecent(wMain& w, RecentOpening how)
{
    // The module text names the handler that started the open, for guarded.
    const QString module =
        how == RecentOpening::Button ? QStringLiteral(" pbOpen_Action") : QStringLiteral(" lbRecents_DoubleClick");
    guarded(module, [&w, how](std::int64_t& spot) {
        const QList<QTreeWidgetItem*> chosen = w.lbRecents->selectedItems();
        // The Open button with nothing chosen goes straight to the missing-file message; a double
        // click always tries the chosen row first.
        if (how == RecentOpening::DoubleClick || !chosen.isEmpty()) {
            // spot marks how far the body got: 1 while the row is read, 2 once the path is known,
            // 3 at the message.
            spot = 1;
            try {
                // The row's tag names the entry, whatever order the rows show.
                if (chosen.isEmpty())
                    throw NilObjectException(QStringLiteral("No recent project is chosen"));
                bool ok = false;
                const qint64 index = chosen.first()->data(0, Qt::UserRole).toLongLong(&ok);
                // The tag must index an existing entry; for example tag 3 with two entries in
                // Recents throws.
                if (!ok || index < 0 || index >= static_cast<qint64>(w.Recents.size()))
                    throw OutOfBoundsException(QStringLiteral("The chosen row names no recent project"));
                const QString path = w.Recents[static_cast<std::size_t>(index)].Path;
                spot = 2;
                const QFileInfo file(path);
                // An empty path, or one that is not an existing file, falls through to the message
                // without reloading the list.
                if (!path.isEmpty() && file.isFile()) {
                    w.File_Open(file.absoluteFilePath());
                    return;
                }
            } catch (...) {
                // Any failure above reloads the list, and the message below still appears.
                w.Recents_LoadList();
            }
        }
        spot = 3;
        const int answer = Globals::DisplayMessage(
            QStringLiteral("File Missing"),
            QStringLiteral(
                "The chosen file is either missing or has been moved.  You may cancel or browse for the file."),
            QStringLiteral("Browse..."), QStringLiteral("Cancel"), QString(), 1, true);
        // Answer 1 opens the browse dialog, as the Browse button does.
        if (answer == 1)
            w.File_Open();
    });
}
} // namespace

void wMain::pbOpen_Action(const FormEventArgs&) { openChosenRecent(*this, RecentOpening::Button); }

void wMain::lbRecents_DoubleClick(const FormEventArgs&) { openChosenRecent(*this, RecentOpening::DoubleClick); }

void wMain::Start_Setup()
{
    // Each call installs another filter, so this must run once per window, or one blank double
    // click would open twice.
    new BlankDoubleClick(lbRecents, [this] { lbRecents_DoubleClick(FormEventArgs(lbRecents)); });
}

void wMain::pbNew_Action(const FormEventArgs&) { File_New(); }

void wMain::pbBrowse_Action(const FormEventArgs&) { File_Open(); }

// ---- News view and logo

void wMain::loadNewsPage(QTextBrowser* view)
{
    QTextBrowser& target = checkedRef(view, "news view");
    // URLLoadFlag is true only while this request is made; Done clears it on every way out,
    // exceptions included.
    URLLoadFlag = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{URLLoadFlag};
    FormEventArgs request(&target);
    // The request goes through HTMLViewer1_CancelLoad like any link; only a false answer sets it
    // as the view's source.
    request.url = QUrl(NewsAddress);
    // The view reports the program's own request too.
    if (!HTMLViewer1_CancelLoad(request))
        target.setSource(request.url);
}

void wMain::HTMLViewer1_Open(const FormEventArgs& e) { loadNewsPage(qobject_cast<QTextBrowser*>(e.control)); }

bool wMain::Canvas2_MouseDown(const FormEventArgs&)
{
    loadNewsPage(HTMLViewer1);
    return false;
}

bool wMain::HTMLViewer1_CancelLoad(const FormEventArgs& e)
{
    // decide gets the requested URL, the news address and whether loadNewsPage is running.
    // Returning true cancels the load; OpenInBrowser hands the link to the system first.
    switch (NewsLinks::decide(e.url, QUrl(NewsAddress), URLLoadFlag)) {
    case NewsLinks::Decision::ShowInView: return false;
    case NewsLinks::Decision::OpenInBrowser: UiServices::instance().openLink(e.url); return true;
    case NewsLinks::Decision::Drop: return true;
    }
    // A value outside the three decisions cancels the load.
    return true;
}
