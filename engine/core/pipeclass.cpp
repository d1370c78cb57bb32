/*
 * Builds and serves the pipe catalogue. The constructor expands kSizes into six built-in classes
 * per unit system, the metric ones holding diameters converted from the table's inches to
 * millimetres, and sets the built-in friction coefficients. Each class list runs parallel to its
 * name list. USMaxDefaultNames and MetricMaxDefaultNames mark the last built-in index, the loaders
 * append user entries behind it, and the menus and lookups search the lists by exact name. Most
 * methods run inside ErrorReportingProperties::guarded and update the stage value it hands them.
 */
#include "engine/core/pipeclass.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/popupmenu.h"

namespace {

// One nominal size in both systems. Column c of id belongs to class kClassNames[c], so a null
// leaves the size out of that class only: "0.50"/"15" reaches classes 40, 80 and 315, and
// "8.00"/"200" reaches every class but 315.
struct SizeRow {
    const char* us;
    const char* metric;
    const char* id[6]; // "40", "80", "125", "160", "200", "315"; nullptr where the class has no pipe
};

// Inside diameters in inches as stored text; their exact digits are data.
constexpr SizeRow kSizes[] = {
    {"0.50", "15", {"0.622", "0.546", nullptr, nullptr, nullptr, "0.716"}},
    {"0.75", "20", {"0.824", "0.742", nullptr, nullptr, "0.93", "0.894"}},
    {"1.00", "25", {"1.049", "0.957", nullptr, nullptr, "1.189", "1.121"}},
    {"1.25", "32", {"1.38", "1.278", "1.548", "1.532", "1.502", "1.414"}},
    {"1.50", "40", {"1.61", "1.5", "1.784", "1.754", "1.72", "1.618"}},
    {"2.00", "50", {"2.067", "1.939", "2.229", "2.193", "2.149", "2.023"}},
    {"2.50", "65", {"2.469", "2.323", nullptr, "2.655", "2.601", "2.449"}},
    {"3.00", "80", {"3.068", "2.9", "3.284", "3.23", "3.166", "2.962"}},
    {"3.50", "90", {"3.548", "3.364", "3.754", "3.692", "3.62", "3.408"}},
    {"4.00", "100", {"4.026", "3.826", "4.224", "4.154", "4.072", "3.834"}},
    {"5.00", "125", {"5.047", "4.813", "5.221", "5.135", "5.033", "4.739"}},
    {"6.00", "150", {"6.065", "5.761", "6.217", "6.115", "5.993", "5.643"}},
    {"8.00", "200", {"7.981", "7.625", "8.095", "7.961", "7.805", nullptr}},
    {"10.0", "250", {"10.02", "9.564", "10.088", "9.924", "9.728", nullptr}},
    {"12.0", "300", {"11.938", "11.376", "11.966", "11.77", "11.538", nullptr}},
};

const QStringList kClassNames = {QStringLiteral("40"),  QStringLiteral("80"),  QStringLiteral("125"),
                                 QStringLiteral("160"), QStringLiteral("200"), QStringLiteral("315")};

} // namespace

const QStringList& PipeClassType::builtInCoeffNames()
{
    // Parallel to builtInCoeffValues by index: "Default" is 150 and "Alt140" is 140.
    static const QStringList names = {QStringLiteral("Default"), QStringLiteral("Alt140"), QStringLiteral("Alt130"),
                                      QStringLiteral("Alt120"),  QStringLiteral("Alt110"), QStringLiteral("Alt100")};
    return names;
}

const QStringList& PipeClassType::builtInCoeffValues()
{
    static const QStringList values = {QStringLiteral("150"), QStringLiteral("140"), QStringLiteral("130"),
                                       QStringLiteral("120"), QStringLiteral("110"), QStringLiteral("100")};
    return values;
}

PipeClassType::PipeClassType()
{
    ErrorReportingProperties::guarded(QStringLiteral("PipeClassType-Constructor"), [&](std::int64_t& stage) {
        USPipeNames = kClassNames;
        // Set to 5, the index of the last built-in class; LoadUserClasses treats every entry after
        // it as a user class.
        USMaxDefaultNames = USPipeNames.size() - 1;
        // The three lists grow together, one entry per class each time a size has a diameter, so
        // every class's Size and ID come out the same length.
        std::vector<QStringList> usSizes(kClassNames.size()), ids(kClassNames.size()), metricSizes(kClassNames.size());
        for (const SizeRow& row : kSizes) {
            for (qsizetype c = 0; c < kClassNames.size(); ++c) {
                if (!row.id[c])
                    continue;
                usSizes[c].append(QLatin1String(row.us));
                metricSizes[c].append(QLatin1String(row.metric));
                ids[c].append(QLatin1String(row.id[c]));
            }
        }
        stage = 1;
        for (qsizetype i = 0; i < USPipeNames.size(); ++i)
            USPipeClasses.push_back(PipeType{USPipeNames[i], usSizes[i], ids[i]});

        stage = 2;
        MetricPipeNames = kClassNames;
        MetricMaxDefaultNames = MetricPipeNames.size() - 1;
        stage = 3;
        for (qsizetype j = 0; j < MetricPipeNames.size(); ++j) {
            MetricPipeClasses.push_back(PipeType{MetricPipeNames[j], metricSizes[j], ids[j]});
            stage = 4;
            // The metric class holds its own copy of ids, so converting it in place leaves the US
            // class in inches. "0.622" in (unit 4) becomes about 15.8 mm (unit 1) and is written
            // back through Num::text.
            for (QString& id : MetricPipeClasses.back().ID) {
                const float inches = Num::parseSingle(id);
                id = Num::text(Globals::UnitConvert(inches, 4, 1));
            }
        }
        stage = 5;
        PipeCoeff_Names = builtInCoeffNames();
        PipeCoeff_Values = builtInCoeffValues();
    });
}

void PipeClassType::SetSizeMenu(PopupMenu* popup, const QString& className, Units units) const
{
    ErrorReportingProperties::guarded(QStringLiteral("PipeClass-SetSizeMenu"), [&](std::int64_t& stage) {
        PopupMenu& menu = checkedRef(popup, "popup menu");
        menu.removeAllRows();
        const bool us = !isMetric(units);
        const QStringList& names = us ? USPipeNames : MetricPipeNames;
        const std::vector<PipeType>& classes = us ? USPipeClasses : MetricPipeClasses;
        // Stages 1 to 3 mark the US path and 4 to 6 the metric one, so the stage value also tells
        // which unit system ran.
        stage = us ? 1 : 4;
        for (qsizetype i = 0; i < names.size(); ++i) {
            stage = us ? 2 : 5;
            // Names and classes share an index. The loop stops at the first match, so a user class
            // named like a built-in one never fills the menu.
            if (names[i] == className) {
                stage = us ? 3 : 6;
                menu.addRows(checkedAt(classes, i).Size);
                break;
            }
        }
    });
}

void PipeClassType::SetPCMenu(PopupMenu* popup, Units units) const
{
    ErrorReportingProperties::guarded(QStringLiteral("PipeClass-SetPCMenu"), [&](std::int64_t& stage) {
        PopupMenu& menu = checkedRef(popup, "popup menu");
        menu.removeAllRows();
        stage = 1;
        menu.addRows(isMetric(units) ? MetricPipeNames : USPipeNames);
    });
}

void PipeClassType::LoadUserClasses(const std::vector<PipeType>& classes, Units units, bool keep)
{
    const bool us = !isMetric(units);
    ErrorReportingProperties::guarded(QStringLiteral("PipeClass-LoadUserClasses"), [&](std::int64_t& stage) {
        stage = us ? 0 : 5;
        std::vector<PipeType>& list = us ? USPipeClasses : MetricPipeClasses;
        QStringList& names = us ? USPipeNames : MetricPipeNames;
        const std::int64_t firstUser = (us ? USMaxDefaultNames : MetricMaxDefaultNames) + 1;
        if (!keep) {
            stage = us ? 1 : 6;
            // Without keep, both lists drop back to the built-ins: with eight US classes, indices
            // 6 and 7 are erased.
            if (static_cast<std::int64_t>(list.size()) > firstUser)
                list.erase(list.begin() + firstUser, list.end());
            if (names.size() > firstUser)
                names.erase(names.begin() + firstUser, names.end());
        }
        stage = us ? 2 : 7;
        for (const PipeType& given : classes) {
            list.push_back(PipeType{});
            stage = us ? 3 : 8;
            PipeType& entry = list.back();
            entry.Name = given.Name;
            names.append(given.Name);
            stage = us ? 4 : 9;
            for (qsizetype k = 0; k < given.Size.size(); ++k) {
                const QString& id = checkedAt(given.ID, k);
                // A size is kept only when its diameter reads as nonzero. "0", "" and "abc" all
                // drop the size together with its diameter, so the pair stays aligned. The
                // diameter is read through checkedAt because the given ID may be shorter than
                // Size.
                if (Num::parse(id) != 0.0) {
                    entry.Size.append(given.Size[k]);
                    entry.ID.append(id);
                }
            }
        }
    });
}

void PipeClassType::LoadUserCoeff(const QStringList& names, const QStringList& values)
{
    ErrorReportingProperties::guarded(QStringLiteral("PipeClass-LoadUserCoeff"), [&](std::int64_t&) {
        // Starting from the built-ins on each call keeps repeated loads from stacking.
        // MaxDefaultCoeffs becomes 5, each name takes the value at its own index, and values
        // beyond the last name are ignored.
        PipeCoeff_Names = builtInCoeffNames();
        PipeCoeff_Values = builtInCoeffValues();
        MaxDefaultCoeffs = PipeCoeff_Names.size() - 1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString& value = checkedAt(values, i);
            PipeCoeff_Names.append(names[i]);
            PipeCoeff_Values.append(value);
        }
    });
}

float PipeClassType::lookupID(const QString& className, const QString& size, Units units) const
{
    const bool us = !isMetric(units);
    // A class whose name matches but lacks the size does not end the search; a later class of the
    // same name is tried.
    for (const PipeType& entry : us ? USPipeClasses : MetricPipeClasses) {
        if (entry.Name != className)
            continue;
        for (qsizetype k = 0; k < entry.Size.size(); ++k) {
            if (entry.Size[k] != size)
                continue;
            const float id = Num::parseSingle(checkedAt(entry.ID, k));
            // Metric classes store millimetres, so the result is turned back into inches: metric
            // class 40, size 15, holds about 15.8 and gives about 0.622.
            return us ? id : Globals::UnitConvert(id, 1, 4);
        }
    }
    return -1.0f;
}

float PipeClassType::PipeID(const QString& className, const QString& size, Units units) const
{
    try {
        return lookupID(className, size, units);
    } catch (const RuntimeException& e) {
        Globals::DisplayMessage(QStringLiteral("An error occurred in section PipeClass-PipeID:") +
                                    QString::number(ErrorReportingProperties::ErrorReport_Spot),
                                e.message(), QStringLiteral("OK"), QString(), QString(), 2);
        return -1.0f;
    }
}
