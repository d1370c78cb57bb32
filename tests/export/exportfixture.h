/*
 * Loads the pump catalogue into catalogue and xml on construction and hands out chart sources for
 * the export tests. calculated runs the operating-point calculation on its own copy of the system,
 * with US units and coefficient 150, and returns that copy; source sets the same units and
 * coefficient.
 */
#pragma once
// What the export tests draw from: the fixture catalogue and the sample
// projects, calculated as the window would have them.
#include "draw/export/chartpicture.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/sampleprojects.h"

#include <pugixml.hpp>

struct ExportFixture {
    std::vector<ChartDataType> catalogue;
    std::shared_ptr<pugi::xml_document> xml;

    ExportFixture()
    {
        PumpChart::File_LoadPumpData(QStringLiteral(TARVOSEL_TEST_DATA "/charttab.xml"), catalogue, xml);
    }

    static SystemType calculated(SystemType sys, bool pressurized)
    {
        Hydraulics::Calc_OperatingPoint(sys, Units::US, pressurized, 150, PipeClassType());
        return sys;
    }

    ChartExport::ChartSource source(const SystemType& sys, bool pressurized, const QString& curveList) const
    {
        ChartExport::ChartSource s;
        // The source keeps addresses, not copies, so it is usable only while both the given system
        // and this fixture live.
        s.sys = &sys;
        s.pressurized = pressurized;
        s.units = Units::US;
        s.coeff = 150;
        s.pumpData = &catalogue;
        s.curveList = curveList;
        return s;
    }
};
