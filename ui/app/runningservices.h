#pragma once
// The Qt services of the running program, installed for as long as this
// object lives. Message boxes attach to the main window once it exists;
// documents from the desktop open in it; the news view fetches over the network.

#include "ui/form/newsbrowser.h"
#include "ui/shell/qtuiservices.h"
#include "ui/shell/qtwindowservices.h"

class RunningServices {
public:
    RunningServices();
    ~RunningServices();
    RunningServices(const RunningServices&) = delete;
    RunningServices& operator=(const RunningServices&) = delete;

private:
    QtUiServices m_ui;
    QtWindowServices m_window;
    NetworkPageFetcher m_fetcher;
};
