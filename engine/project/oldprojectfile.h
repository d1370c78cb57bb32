#pragma once
// The older project format, read only: a marker line ("Tarvosel" for a
// pressurized project, anything else non-pressurized), then lines of
// key, "||°||", value. Each system type reads the keys projectFields()
// gives it.

#include "engine/core/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Project {

struct OldProjectValues {
    bool pressurized = false;
    SystemType values;    // the converted values of the keys read
    QStringList keys;     // the keys the file sets, each once; the last line of a key counts
    bool textCut = false; // a text was longer than its field and was cut
};

// Parses the bytes. Lines end in CR, LF or CR LF; a key or value that is not
// valid UTF-8 is read as Latin-1 (the separator may be in either encoding).
// False with `error` set when a number does not fit a single.
bool parseOldProjectFile(const QByteArray& bytes, OldProjectValues& out, QString& error);

// Copies the fields the file set into `project`; the rest keep their values.
void applyOldProjectValues(const OldProjectValues& old, SystemType& project);

} // namespace Project
