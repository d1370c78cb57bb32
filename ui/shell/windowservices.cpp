/*
 * Keeps the WindowServices in use behind a file-local pointer that starts at a default, whose
 * dialogs report cancelled and whose timer runs through Qt.
 */
#include "ui/shell/windowservices.h"

#include <QTimer>

namespace {

// Nothing may block before the program installs its services.
class DefaultWindowServices final : public WindowServices {
public:
    bool pageSetupDialog(QPrinter&, QWidget*) override { return false; }
    bool printDialog(QPrinter&, QWidget*) override { return false; }
    std::optional<PictureSaveChoice> savePictureDialog(const PictureSaveRequest&) override { return std::nullopt; }
    void singleShot(int ms, QObject* context, std::function<void()> action) override
    {
        QTimer::singleShot(ms, context, std::move(action));
    }
};

DefaultWindowServices g_default;
WindowServices* g_current = &g_default;

} // namespace

WindowServices& WindowServices::instance() { return *g_current; }

// A null argument puts the default back, so instance never returns a reference through null.
void WindowServices::install(WindowServices* services) { g_current = services ? services : &g_default; }
