#pragma once
// WindowServices over Qt's dialogs and timers, for the running program.

#include "ui/shell/windowservices.h"

class QtWindowServices final : public WindowServices {
public:
    bool pageSetupDialog(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    std::optional<PictureSaveChoice> savePictureDialog(const PictureSaveRequest& request) override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;
};
