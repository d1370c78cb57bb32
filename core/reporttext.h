#pragma once
// The plain-text error report: fixed lines about the program and the machine,
// the failure as the error context holds it, then every name/value pair.
// Each line ends in one CR; nothing here ever raises.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace ErrorReportingProperties {

struct OsVersion {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;
};

// Where the report's facts about the program and the machine come from.
// The defaults ask the running system; tests replace them.
struct ReportEnvironment {
    std::function<OsVersion()> osVersion;
    std::function<QString()> appVersion;
    // The program's own folder as a path, or nothing when there is none.
    std::function<std::optional<QString>()> appFolder;
};
ReportEnvironment& ErrorReport_Environment();
ReportEnvironment DefaultReportEnvironment();

// The running system's version; a part it doesn't give is 0.
OsVersion CurrentOsVersion();
// Name chosen by the minor number alone, then "major.minor.patch".
QString OsVersionText(const OsVersion& version);
// The system text from the environment's numbers (0.0.0 if they can't be had).
QString ErrorReport_OSVersion();

// The report's lines, without their CRs, from the context as it stands now.
QStringList ErrorReport_Lines(const QString& osText);

} // namespace ErrorReportingProperties
