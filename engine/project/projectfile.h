#pragma once
// The project file (".qzi"): tag text of 37 elements under <Tarvosel>,
// written line by line and read back by text search. Files of the older
// key/value line format are recognised and read as well (oldprojectfile.h).
//
// Reading is a transaction: readProjectFile parses and checks the whole file
// and changes nothing; applyProjectFile, which cannot fail, then puts a
// complete read over a project already seeded from the stored defaults.
// The elements and their order are those of projectFields().

#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/project/oldprojectfile.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class PipeClassType;

namespace Project {

// What a project keeps beside its record.
struct ProjectSettings {
    Units units = Units::US;
    bool pressurized = true;
    float coefficient = 150; // Hazen-Williams C of every pipe
    QString curveList;       // the chosen pumps' captions, comma-separated

    bool operator==(const ProjectSettings&) const = default;
};

// The application's short version text written into every file.
QString shortVersionText();

// ---- Writing

// The whole file: declaration, <Tarvosel>, the 37 element lines (each a tab
// and XMLMakeNode of the value), </Tarvosel>; every line ends in "\n".
// The four diameters are looked up in `catalogue` for the project's units, in
// inches, or "-1" when the catalogue lacks the pipe. A pressurized project is
// written "0", a non-pressurized one "1"; the units "0" US, "1" metric.
QString projectFileText(const SystemType& project, const ProjectSettings& settings, const PipeClassType& catalogue);

// Writes the text through saveWholeFile, so a failed write leaves any old file
// whole. An empty path gives false without a message; any other failure shows
// "An error occurred in writing the project file:" and gives false.
bool writeProjectFile(const QString& path, const QString& text);
bool writeProjectFile(const QString& path, const SystemType& project, const ProjectSettings& settings,
                      const PipeClassType& catalogue);

// ---- Reading

// What a current-format file holds. Numbers are finite singles, the project
// type is 0 to 2.
struct CurrentProjectValues {
    SystemType values;        // the saved inputs, names and project type; results stay 0
    ProjectSettings settings; // a coefficient of 0 keeps the stored one
    // Saved inside diameters as text (inches, "-1" when unknown when saved), in pipeRuns() order.
    std::array<QString, 4> savedDiameters;
};

struct ProjectFileContents {
    bool oldFormat = false;
    // Read as far as it could be: a current-format text that is not well
    // formed (cut off, say), or a text longer than its field, cut.
    bool damaged = false;
    CurrentProjectValues current; // when !oldFormat
    OldProjectValues old;         // when oldFormat
};

struct ProjectReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    QString error; // why a read failed
    ProjectFileContents contents;

    bool ok() const { return status == Status::Read; }
};

// True when the text is the older line format: it holds "VersionNum" and
// none of the tags <version>, <metricflag>, <pressurizedflag>.
bool isOldProjectText(const QByteArray& bytes);

// Parses a whole file's bytes without any message: Read, or Failed with the
// reason (a project type outside 0 to 2, a number no single can hold, a
// current-format text that holds none of the project's elements). A text
// with a UTF-16 or UTF-32 byte order mark is read in that encoding; a
// current-format text that is not valid UTF-8 is read as Latin-1. Texts for
// the text fields are cut to MaxTextFieldLength.
ProjectReadResult parseProjectFile(const QByteArray& bytes);

// Reads and parses the file at `path`. An empty path or a missing file gives
// Missing without a message; any failure, also a file that is not a regular
// file or is larger than ReadLimit::Project, shows "An error occurred in
// reading project file:" with the reason and gives Failed.
ProjectReadResult readProjectFile(const QString& path);

// ---- Applying

struct AppliedProject {
    ProjectSettings settings;
    bool pipeClassesAdded = false; // the pipe popups need refilling
};

// Puts a complete read over the open project, whose record, settings and pipe
// catalogue already hold the stored defaults (`stored`), and gives the
// project's settings after it.
// Current format: every saved field, the units, the system type, the
// coefficient (unless the file's is 0) and the chosen pumps; each pipe the
// catalogue lacks is added from its saved diameter (LoadUserClasses, keep).
// Old format: the system type and the fields the file carries; the other
// settings stay as stored.
AppliedProject applyProjectFile(const ProjectFileContents& contents, const ProjectSettings& stored, SystemType& project,
                                PipeClassType& catalogue);

// Adds `size` with the saved inch diameter `savedIdInches` to the entry named
// `pipeClass` (the last of that name, else a new one at the end). For a
// metric project the diameter is stored in millimetres. A blank class or
// size, or a diameter that is not a positive number, is not added; returns
// whether it was.
bool collectMissingPipe(std::vector<PipeType>& classes, const QString& pipeClass, const QString& size,
                        const QString& savedIdInches, Units units);

} // namespace Project
