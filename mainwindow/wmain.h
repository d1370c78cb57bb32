#pragma once
// The main window. For now a titled frame; the tabs come with the form.

#include <QMainWindow>

class wMain : public QMainWindow {
    Q_OBJECT
public:
    explicit wMain(QWidget* parent = nullptr);
};
