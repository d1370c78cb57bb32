#include "engine/core/uiservices.h"

namespace {

// Before the window layer installs its services (and in tools without a
// window) nothing may block: every question is answered with cancel.
class SilentServices final : public UiServices {
public:
    QObject* mainWindow() const override { return nullptr; }
    int messageBox(const MessageBoxRequest&) override { return 0; }
    QString openFileDialog(const FileDialogRequest&) override { return {}; }
    QString saveFileDialog(const FileDialogRequest&) override { return {}; }
    void openLink(const QUrl&) override {}
    void quit() override {}
    void showErrorReport(const QString&) override {}
    void postErrorReport(const QString&) override {}
};

SilentServices g_silent;
UiServices* g_current = &g_silent;

} // namespace

UiServices& UiServices::instance() { return *g_current; }

void UiServices::install(UiServices* services) { g_current = services ? services : &g_silent; }
