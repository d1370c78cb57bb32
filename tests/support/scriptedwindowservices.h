#pragma once
// A WindowServices that answers dialogs from a script and holds timers until
// the test fires them. A dialog the test did not script fails the test.

#include "ui/shell/windowservices.h"

#include <QList>
#include <QPointer>

class ScriptedWindowServices final : public WindowServices {
public:
    ScriptedWindowServices() { WindowServices::install(this); }
    ~ScriptedWindowServices() override { WindowServices::install(nullptr); }
    ScriptedWindowServices(const ScriptedWindowServices&) = delete;
    ScriptedWindowServices& operator=(const ScriptedWindowServices&) = delete;

    // Answers given in order. Each answer of the print dialog may set up the
    // printer first (a PDF file, say) through onPrintDialog.
    QList<bool> pageSetupAnswers;
    QList<bool> printAnswers;
    std::function<void(QPrinter&)> onPrintDialog;
    std::function<void(QPrinter&)> onPageSetupDialog;
    QList<std::optional<PictureSaveChoice>> pictureAnswers;

    int pageSetupCalls = 0;
    int printCalls = 0;
    // The window each dialog was given to belong to, in order.
    QList<QPointer<QWidget>> pageSetupParents;
    QList<QPointer<QWidget>> printParents;
    QList<PictureSaveRequest> pictureRequests;

    struct Timer {
        int ms;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> action;
    };
    QList<Timer> timers;
    // Runs the timers asked for so far, in order (those asked for while they
    // run wait for the next call); a timer whose context has gone is dropped.
    // Returns how many ran.
    int fireTimers();

    bool pageSetupDialog(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    std::optional<PictureSaveChoice> savePictureDialog(const PictureSaveRequest& request) override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;
};
