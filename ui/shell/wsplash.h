#pragma once
// The splash window shown at start-up, which also serves as the About box:
// the splash picture with the program's version and the pump catalogue's
// version written over it. It closes 2000 ms after it was created or at a
// click, and its closing shows the main window.

#include <QDialog>

class QLabel;

class wSplash final : public QDialog {
    Q_OBJECT
public:
    // The open splash window, or a new one (laid out, its controls created and
    // its Open event run). A call made while it is being created returns it.
    static wSplash* instance();
    // The open splash window, or nullptr.
    static wSplash* existing();
    // Hides the splash window when one is open; never creates one.
    static void HideIfOpen();
    // The About command: the splash window shown over the main window with
    // its timer stopped, so that it stays until clicked.
    static void About(QWidget* mainWindow);

    void Bailnow();
    void DrawPumpDataVersion();

    // The closing timer: fires once, 2000 ms after the controls were created,
    // unless disabled meanwhile.
    struct Timer {
        bool Enabled = true;
        int Period = 2000;
    } tmrSplash;
    QLabel* lblVersion = nullptr;
    QLabel* lblPDV = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wSplash();
    void Layout();
    void CreateControls();
    void Event_Open();
    void Event_Close();
    void tmrSplash_Action();
};
