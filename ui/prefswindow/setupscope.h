#pragma once
// Preferences::SetupScope, for the window's own source files: SetupFlag
// raised and the value controls' signals blocked while the program fills
// controls, both restored on every exit.

#include "ui/prefswindow/preferences.h"

#include <QSignalBlocker>
#include <vector>

class Preferences::SetupScope {
public:
    explicit SetupScope(Preferences& window) : m_window(window), m_was(window.SetupFlag)
    {
        window.SetupFlag = true;
        for (const FormControls::Entry& e : window.m_controls.entries()) {
            QWidget* w = e.widget;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))
                m_blocked.emplace_back(w);
        }
    }
    ~SetupScope() { m_window.SetupFlag = m_was; }
    SetupScope(const SetupScope&) = delete;
    SetupScope& operator=(const SetupScope&) = delete;

private:
    Preferences& m_window;
    const bool m_was;
    std::vector<QSignalBlocker> m_blocked;
};
