#pragma once
// The project fields the form's rows name. An input names the field it edits
// by its row in the project's field table (the tag of its file element), so
// the form, the project file and the defaults share one list of fields; a
// result field names the record member it shows (results are not saved).

#include "engine/core/records.h"
#include "engine/project/projectfields.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

// The saved field with that tag; nullptr when the table has no field of that name.
const Project::ProjectField* editedField(const QString& tag);

using ResultMember = std::variant<float SystemType::*, std::int64_t SystemType::*>;
// The result member of SystemType with that name; nothing for an unknown name.
std::optional<ResultMember> shownField(const QString& name);
