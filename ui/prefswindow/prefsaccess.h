#pragma once
// The Preferences window's accessor and the main window's Preferences
// command. Include from source files only: once this function is declared,
// the name Preferences stands for it, and the class must be written
// `class Preferences`.

#include "ui/prefswindow/preferences.h"

// The open Preferences window, or a new one over the main window. It shows nothing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // named like its class on purpose
class Preferences* Preferences();
#pragma GCC diagnostic pop

// The Preferences menu command: the window shown over the main window,
// window-modal, returning at once. A failure is reported as "MH-Prefs" and
// answers false.
bool Prefs_Show();
