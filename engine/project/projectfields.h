#pragma once
// The saved fields of a project, one row per element of the project file in
// file order. The file's writer and reader, applying a read file, seeding a
// project from a default set and the tests all walk this one table, so a
// field added here reaches every one of them.

#include "engine/core/records.h"

#include <array>
#include <cstdint>
#include <variant>

namespace Project {

// What an element holds: a field of the project record, or one of the
// project's settings kept beside it.
enum class Element {
    Field,
    Version,     // the application's short version text; written, never read
    Units,       // 0 US, any other value metric
    SystemType,  // "0" pressurized, anything else non-pressurized
    Diameter,    // the inside diameter in inches of one pipe run, "-1" when unknown
    Coefficient, // the Hazen-Williams C; 0 keeps the stored one
    ChosenPumps, // the chosen pump curves' captions, comma-separated
};

// Which system type's form shows the field and its older format reads it.
enum class UsedBy { Both, Pressurized, NonPressurized };

enum class FieldKind { Text, Single, Integer };

using FieldMember =
    std::variant<std::monostate, QString SystemType::*, float SystemType::*, std::int64_t SystemType::*>;

struct ProjectField {
    const char* tag; // the element's name
    Element element;
    FieldMember member; // Field rows only
    UsedBy usedBy;
    const char* oldKey;        // key of the older line format; nullptr when it has none
    QString PrefType::*pref;   // the default text that seeds it; nullptr: not seeded
    QString PrefType::*npPref; // the text that seeds it in a non-pressurized project instead
    int pipe;                  // Diameter rows: index into pipeRuns(); -1 otherwise

    FieldKind kind() const;
    // The default text for a project of this system type; nullptr when none seeds it.
    QString PrefType::*defaultText(bool pressurized) const;
};

inline constexpr std::size_t ProjectFieldCount = 37;
const std::array<ProjectField, ProjectFieldCount>& projectFields();

// A pipe run: its class, its size and where the design point puts its diameter.
struct PipeRun {
    QString SystemType::*pipeClass;
    QString SystemType::*size;
    float SystemType::*insideDiameter;
};
// Transport line before and after the valve, manifold, laterals: the order of their Diameter rows.
const std::array<PipeRun, 4>& pipeRuns();

// The row of an older-format key read by the given system type; nullptr when there is none.
const ProjectField* fieldByOldKey(const QString& key, bool pressurized);

// Copies one field from a record to another.
void copyField(const ProjectField& field, const SystemType& from, SystemType& to);

// The most a text field holds (both project names, the add-on description).
inline constexpr qsizetype MaxTextFieldLength = 32767;

// Cuts a text read from a file for `member` to what its field holds; true
// when it was longer. Texts of other members are left as they are.
bool cutToTextField(QString SystemType::*member, QString& text);

} // namespace Project
