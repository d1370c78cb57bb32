#pragma once
// The project commands: the unsaved-changes question, Save and Save As, Open
// and New, showing a loaded project and the window title. They reach the
// window only through the hooks below; the open project is Globals::SysVal.

#include <QString>
#include <functional>

struct SystemType;

// What the commands read and write of the window; every reference must
// outlive the commands.
struct ProjectWindow {
    QString& curveList; // the chosen pumps
    float& currentCoeff;
    const bool& pressurized;
    std::function<void(const QString&)> setTitle;
    // Runs the body while the program fills the controls (nothing is stored).
    std::function<void(const std::function<void()>&)> whileLoading;
    // Captions and lists in the units of Globals::MetricFlag.
    std::function<void()> showUnits;
    // Sets the system type from code, with its layout and help tags.
    std::function<void(bool)> setSystemType;
    // The Start tab's project type and names.
    std::function<void(const SystemType&)> showProject;
    // The Parameters tab's inputs of the project.
    std::function<void()> loadInputs;
    // Clears the results shown and checks the inputs again.
    std::function<void()> checkInputs;
    // Reads the stored preferences into a fresh project.
    std::function<void()> readPreferences;
    // The chart list's checks and the chart, from the chosen pumps.
    std::function<void()> refreshChart;
    std::function<void()> armTabTimer;
    std::function<void()> showStartTab;
    std::function<void(const QString&)> addRecent;
    // The path of the last project opened or saved (the newest recent
    // project); empty when there is none.
    std::function<QString()> lastProject;
};

class ProjectCommands {
public:
    explicit ProjectCommands(const ProjectWindow& window);

    // Asks about unsaved changes; false when the command is to stop.
    bool File_SaveCheck();
    // True when the project was written.
    bool File_Save(bool saveAs);
    // An empty path asks for the file.
    void File_Open(const QString& path);
    void File_New();
    // Shows the open project in the window and checks it.
    void Params_Load();
    void Setup_SetWindowText();

private:
    ProjectWindow m_w;
};
