#pragma once
// The Start tab at work: the system type, the project type and names, the
// recent projects with New, Open and Browse, and the news view with the logo
// that reloads it. It drives controls handed to it and reaches the window
// only through the state below, so it works without the main window.

#include "engine/core/records.h"
#include "ui/form/formtable.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTextBrowser;
class QTreeWidget;

// The controls of the Start tab. The radio button sets are control arrays:
// lookup(i) gives member i or nullptr.
struct StartTabControls {
    QTreeWidget* lbRecents = nullptr;
    QAbstractButton* pbOpen = nullptr;
    QLineEdit* efProjectName1 = nullptr;
    QLineEdit* efProjectName2 = nullptr;
    QTextBrowser* HTMLViewer1 = nullptr;
    std::function<QRadioButton*(int)> rbPressurized;
    std::function<QRadioButton*(int)> rbProjectType;
};

// The window state the tab reads and writes, and what it asks of the window;
// every reference must outlive the tab. The open project is Globals::SysVal.
struct StartTabState {
    std::vector<RecentType>& recents;
    bool& pressurized;
    bool& urlLoadFlag; // the program's own news request is under way
    const bool& loadFlag;
    QUrl newsAddress;
    // Where the recent-projects file is kept.
    std::function<QString()> recentsFile;
    // File > Open Recent, or nullptr when the menu bar has none.
    std::function<QMenu*()> recentMenu;
    // Rebuilds the submenu from the list, following the list load's steps
    // (see RecentMenu::rebuild); emptyRecentMenu takes every item out.
    std::function<void(QMenu&, const std::vector<RecentType>&, std::int64_t&)> rebuildRecentMenu;
    std::function<void(QMenu&)> emptyRecentMenu;
    // The project commands: Open (an empty path asks for the file) and New.
    std::function<void(const QString&)> openProject;
    std::function<void()> newProject;
    // The user chose a system type; the window follows with its defaults.
    std::function<void()> systemTypeChosen;
    // The program set the system type: layout and help tags follow.
    std::function<void()> systemTypeSet;
    // A project name changed: the title follows.
    std::function<void()> namesEdited;
};

class StartTab : public QObject {
    Q_OBJECT
public:
    StartTab(const StartTabControls& controls, const StartTabState& state, QObject* parent = nullptr);
    ~StartTab() override;

    // ---- System type, project type, project names
    void rbPressurized_Action(const FormEventArgs& e);
    // Chooses the system type from code: the button is set silently, then
    // the layout and the help tags follow; the inputs are the caller's.
    void setSystemTypeFromCode(bool pressurized);
    void rbProjectType_Action(const FormEventArgs& e);
    void efProjectName1_TextChange(const FormEventArgs& e);
    void efProjectName1_LostFocus(const FormEventArgs& e);
    void efProjectName2_TextChange(const FormEventArgs& e);
    void efProjectName2_LostFocus(const FormEventArgs& e);
    // Shows the project type and names of `project`; the caller keeps the
    // controls from storing (the loading flag).
    void showProject(const SystemType& project);

    // ---- Recent projects, New, Open, Browse
    void lbRecents_Open(const FormEventArgs& e);
    void lbRecents_Change(const FormEventArgs& e);
    bool lbRecents_KeyDown(const FormEventArgs& e);
    void lbRecents_DoubleClick(const FormEventArgs& e);
    void pbOpen_Action(const FormEventArgs& e);
    void pbNew_Action(const FormEventArgs& e);
    void pbBrowse_Action(const FormEventArgs& e);
    void Recents_LoadList();
    void Recents_WriteList();
    void Recents_AddToList(const QString& path);
    // Empties the list in memory only.
    void Recents_Clear();
    void Recents_Delete(std::int64_t index);

    // ---- News view and logo
    // The program's own request for the news page in view.
    void loadNewsPage(QTextBrowser* view);
    void HTMLViewer1_Open(const FormEventArgs& e);
    bool HTMLViewer1_CancelLoad(const FormEventArgs& e);
    bool Canvas2_MouseDown(const FormEventArgs& e);

private:
    enum class RecentOpening { Button, DoubleClick };
    void openChosenRecent(RecentOpening how);
    void storeName(const QLineEdit& field, QString SystemType::*line);

    StartTabControls m_c;
    StartTabState m_state;
};
