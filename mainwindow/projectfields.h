#pragma once
// The project record's fields by name, as the form's rows give them, so the
// form names a field once and code reaches it through the record. Kept apart
// so it can be pointed at the engine's own field table when there is one.

#include "core/records.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

using ProjectFieldRef = std::variant<float SystemType::*, std::int64_t SystemType::*, QString SystemType::*>;

// The field of SystemType with that member name; nothing for an unknown name.
std::optional<ProjectFieldRef> projectField(const QString& name);
