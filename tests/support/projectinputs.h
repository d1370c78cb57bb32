#pragma once
// The saved inputs of a project record as text, tag by tag, for comparing
// records in one line with a readable difference.
#include "engine/core/numbers.h"
#include "engine/core/records.h"
#include "engine/project/projectfields.h"

#include <QStringList>
#include <variant>

inline QStringList inputsOf(const SystemType& s)
{
    QStringList out;
    for (const Project::ProjectField& f : Project::projectFields()) {
        if (f.element != Project::Element::Field)
            continue;
        QString v;
        if (auto* t = std::get_if<QString SystemType::*>(&f.member))
            v = s.**t;
        else if (auto* x = std::get_if<float SystemType::*>(&f.member))
            v = Num::text(s.**x);
        else if (auto* i = std::get_if<std::int64_t SystemType::*>(&f.member))
            v = Num::text(s.**i);
        out << QStringLiteral("%1=%2").arg(QLatin1String(f.tag), v);
    }
    return out;
}
