/*
 * Picks a dialog's parent: none before the main window shows, then a visible non-splash modal
 * window, else the main window.
 */
#include "ui/shell/dialogparent.h"

#include "ui/shell/wsplash.h"

#include <QApplication>
#include <QWidget>

QWidget* dialogParent(QWidget* mainWindow)
{
    if (!mainWindow || !mainWindow->isVisible())
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && !qobject_cast<const wSplash*>(modal))
        return modal;
    return mainWindow;
}
