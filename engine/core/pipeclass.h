#pragma once
// The pipe catalogue: six built-in classes per unit system with the user's
// classes behind them, and the friction coefficients.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class PopupMenu;

class PipeClassType {
public:
    // Builds the built-in catalogue.
    PipeClassType();

    std::vector<PipeType> USPipeClasses;
    QStringList USPipeNames;
    std::int64_t USMaxDefaultNames = 0;
    std::vector<PipeType> MetricPipeClasses;
    QStringList MetricPipeNames;
    std::int64_t MetricMaxDefaultNames = 0;
    QStringList PipeCoeff_Names;
    QStringList PipeCoeff_Values;
    std::int64_t MaxDefaultCoeffs = 0;

    // Refills the popup with the sizes of the first class of that name;
    // empty when no class bears it.
    void SetSizeMenu(PopupMenu* popup, const QString& className, Units units) const;
    // Refills the popup with the class names of one unit system.
    void SetPCMenu(PopupMenu* popup, Units units) const;
    // Appends the given classes behind the built-ins; without keep, the user
    // classes already there are dropped first. Sizes whose diameter reads 0 are left out.
    void LoadUserClasses(const std::vector<PipeType>& classes, Units units, bool keep);
    // The six built-in coefficients, then the given rows.
    void LoadUserCoeff(const QStringList& names, const QStringList& values);
    // Inside diameter in inches of the first class entry holding both the
    // name and the size (exact text comparison); -1 when none does. A broken
    // entry (fewer diameters than sizes) is shown in a message and gives -1.
    float PipeID(const QString& className, const QString& size, Units units) const;
    // The same lookup for calculations: never opens a dialog; a broken entry
    // throws OutOfBoundsException for the caller to report.
    float lookupID(const QString& className, const QString& size, Units units) const;

    static const QStringList& builtInCoeffNames();
    static const QStringList& builtInCoeffValues();
};
