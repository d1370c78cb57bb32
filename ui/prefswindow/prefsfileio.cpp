// The window's reading and writing of the preferences file, and OK's commit.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/prefs/prefscommit.h"
#include "engine/prefs/prefsstore.h"
#include "ui/shell/windowstate.h"

#include <QCoreApplication>

using ErrorReportingProperties::guarded;

namespace {

std::optional<PrefsFile::Locations>& injectedLocations()
{
    static std::optional<PrefsFile::Locations> where;
    return where;
}

} // namespace

void Preferences::setLocations(const PrefsFile::Locations& where) { injectedLocations() = where; }

PrefsFile::Locations Preferences::locations() { return injectedLocations().value_or(PrefsFile::Locations::standard()); }

void Preferences::Prefs_ReadFile()
{
    PrefsStore::ReadOptions options;
    options.locations = locations();
    // The window reads the current location only.
    options.tryOlderLocation = false;
    options.readInto = PrefsTemp;
    options.stored = Globals::PrefValues;
    options.noFile = [this] { SetDefaults(-1); };
    options.apply = [this] { Prefs_Load(); };
    options.adoptReset = [this] {
        // The reset stored sets, user classes and coefficient rows included,
        // become the working copy, whether or not the damaged file could be
        // kept aside: the window shows what the rewritten file holds, and OK
        // cannot commit empty values.
        for (std::size_t j = 0; j < 2; ++j)
            checkedRef(PrefsTemp[j].get(), "working set") = checkedRef(Globals::PrefValues[j].get(), "stored set");
    };
    options.writeBack = [this] { Prefs_WriteFile(); };
    options.messageParent = this;
    PrefsStore::readFile(options);
}

void Preferences::Prefs_WriteFile()
{
    const PrefType& us = checkedRef(Globals::PrefValues[0].get(), "stored US set");
    const PrefType& metric = checkedRef(Globals::PrefValues[1].get(), "stored metric set");
    const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
    // The user's rows are those after the built-in ones, counted: the
    // window's MaxDefaultCoeffs is still 0 while it opens.
    const qsizetype builtIn = PipeClassType::builtInCoeffNames().size();
    PrefsFile::CoefficientBlock coefficients;
    coefficients.currentName = us.PipeCoeff_CurrentName;
    coefficients.currentValue = us.PipeCoeff_CurrentValue;
    coefficients.names = catalogue.PipeCoeff_Names.mid(builtIn);
    coefficients.values = catalogue.PipeCoeff_Values.mid(builtIn);
    PrefsFile::WriteOptions options;
    options.version = PrefsFile::programVersion();
    options.appPath = PrefsFile::applicationFolderPath();
    options.orificeSizeAsNumber = true;
    options.coefficients = coefficients;
    const QString path = locations().currentFile();
    if (path.isEmpty())
        return;
    PrefsStore::writeFile(path, us, metric, options);
}

bool Preferences::Prefs_TempToPerm()
{
    return guarded(QStringLiteral("Prefs-Prefs_TempToPerm"), false, [this](std::int64_t& spot) {
        PrefsCommit::commit(PrefsTemp, Globals::PrefValues, spot);
        return true;
    });
}

void Preferences::pbOK_Action(const FormEventArgs&)
{
    // A commit that failed changed nothing: nothing is written and the
    // window stays open with its edits.
    if (!Prefs_TempToPerm())
        return;
    Prefs_WriteFile();
    close();
}
