#pragma once
// The names and folders the save, open and export dialogs offer, and the
// file a save writes for the name chosen there.

#include <QString>

namespace Project {

// The name of a project that has no file yet.
inline const QString UntitledName = QStringLiteral("Untitled.qzi");

// Whether `fileName` names a file of the open project: neither empty nor
// "Untitled.qzi" (a file really named so counts as none).
bool hasProjectFile(const QString& fileName);

// The name offered by Save and Save As: the current file's name when the
// project has one; else the first project name followed by ".qzi", made safe
// as a file name (the characters " / \ : * ? < > |, which no file name holds
// or the dialog reads as a list or a folder, are left out; control characters
// and leading dots become "_"; runs of spaces become one); else
// "Untitled.qzi". ".qzi" is appended when the name holds it nowhere, in any
// letter case.
QString suggestedSaveName(const QString& currentFileName, const QString& projectName);

// The file a save writes for `chosen`, the save dialog's answer: a folder
// gets the suggested name, and a name that does not end in ".qzi" (in any
// letter case) gets it, as "site plan" becomes "site plan.qzi".
QString projectSavePath(const QString& chosen, const QString& suggested);

// The folder a save or export dialog opens in: the folder of the project's
// file when it has one that is still there, else the user's documents folder
// when it exists, else the home folder.
QString saveDialogFolder(const QString& currentFileName, const QString& currentFilePath);

// The folder the open dialog starts in: the open project's folder; else the
// folder of `lastProjectPath` (the last project opened or saved) when it is
// still there; else the documents folder, as saveDialogFolder gives it.
QString openDialogFolder(const QString& currentFileName, const QString& currentFilePath,
                         const QString& lastProjectPath);

// Whether a save may write `written`, the file it will write once the
// extension is added (the dialogs ask no question of their own): yes when it
// is no file, else as the user answers the question whether to replace it.
bool mayReplace(const QString& written);

} // namespace Project
