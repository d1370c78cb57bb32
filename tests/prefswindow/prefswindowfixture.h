#pragma once
// A Preferences window over a preferences file in a temporary folder, with
// strict scripted services: the stored sets start as the factory sets, and
// the window is deleted with the fixture.
#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "prefs/prefsfile.h"
#include "prefswindow/prefsaccess.h"
#include "support/scriptedservices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace PrefsWindowTest {

inline PrefSets factorySets()
{
    PrefSets sets{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(sets, -1, -1);
    return sets;
}

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class Fixture {
public:
    Fixture()
    {
        Globals::resetWindowStateForTests();
        ErrorReportingProperties::ResetForTests();
        Globals::PrefValues = factorySets();
        Preferences::setLocations({dir.path(), QString()});
    }
    ~Fixture()
    {
        delete Preferences::current();
        flushDeletes();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    QString file() const { return Preferences::locations().currentFile(); }
    void writeFile(const PrefType& us, const PrefType& metric) const
    {
        PrefsFile::WriteOptions options;
        options.version = QStringLiteral("2.19");
        PrefsFile::saveText(file(), PrefsFile::composeText(us, metric, options));
    }
    class Preferences* open()
    {
        class Preferences* w = Preferences();
        w->open();
        return w;
    }

    QTemporaryDir dir;
    ScriptedServices services;
};

} // namespace PrefsWindowTest
