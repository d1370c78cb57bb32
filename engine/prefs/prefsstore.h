#pragma once
// Writing and reading the stored default sets as the preferences file, with
// the recovery from a file that cannot be read. The window methods
// (wMain::Prefs_WriteFile, wMain::Prefs_ReadFile and the Preferences
// window's own pair) call these with their own options.

#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"

#include <functional>

class QObject;

namespace PrefsStore {

// Writes the file at `path`. Never throws: on any failure nothing is
// replaced, beforeMessage runs (it hides the splash window), and the message
// "An error occurred in section Prefs_WriteFile" is shown with the reason
// (icon 2, no parent window). Returns whether the file was written.
bool writeFile(const QString& path, const PrefType& us, const PrefType& metric, const PrefsFile::WriteOptions& options,
               const std::function<void()>& beforeMessage = {});

struct ReadOptions {
    PrefsFile::Locations locations;
    bool tryOlderLocation = true; // the main window also looks in the older folder
    PrefSets readInto;            // receives the file's values
    PrefSets stored;              // reset to factory values when the file is unreadable
    // No file anywhere, or one that cannot be opened. Unset: factory values
    // of every section into readInto.
    std::function<void()> noFile;
    std::function<void()> apply;         // applies the sets; runs on every path, before any message
    std::function<void()> writeBack;     // writes the reset stored sets, after an unreadable file
    std::function<void()> beforeMessage; // hides the splash window
    // Runs right after `stored` was reset, before apply, on both recovery
    // paths: a reader with sets of its own takes the reset values here.
    std::function<void()> adoptReset;
    bool messageWithinWindow = true;
    // The window the read-failure message is modal within, when not the main window.
    QObject* messageParent = nullptr;
};

enum class ReadOutcome {
    Read,           // the file was read
    NoFile,         // no file: factory values
    Recovered,      // unreadable: kept as backup, factory values written back, user told
    RecoveryFailed, // unreadable and the recovery failed: factory values, file left, user told
    Unopenable,     // could not be opened: factory values for this run, file left, user told
};

// Finds the file (current location, then the older one when asked), reads
// it into readInto and applies. A file that exists but cannot be opened is
// left alone. A file that cannot be parsed, or whose root is not
// TarvoselPrefs, is copied to its backup name (a file at the older location
// is then removed), `stored` is reset to factory values, applied and written
// back through the current name, and the user is told "Error
// reading Preferences file, loading defaults.". A failure in that recovery
// resets and applies only, and tells the user without explanation. Only a
// failure inside that last step reaches the caller.
ReadOutcome readFile(const ReadOptions& options);

// Whether the caller may write the sets over the file after this read:
// false when an existing file was left in place because it could not be
// read, so that the user's file is not silently replaced.
bool mayWriteBack(ReadOutcome outcome);

} // namespace PrefsStore
