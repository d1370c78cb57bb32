// Compiled into every test binary: strict scripted services from the moment
// the application object exists, so that a message box or an error report no
// test scripted fails the test that caused it, also in a test that installs
// no services of its own.
#include "support/scriptedservices.h"

#include <QCoreApplication>

namespace {

void installStrictServices() { static ScriptedServices strict; }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStrictServices)
