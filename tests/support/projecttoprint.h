#pragma once
// A project to print: the record the window would hold, and the snapshot
// that points at it.

#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"

struct ProjectToPrint {
    SystemType sys;
    ProjectSnapshot rest;
    ProjectSnapshot snapshot() const
    {
        ProjectSnapshot s = rest;
        s.sys = &sys;
        return s;
    }
};
