#include "mainwindow/wmain.h"

wMain::wMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tarvosel"));
    setFixedSize(800, 600);
}
