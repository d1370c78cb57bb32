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

// Where the report's facts about the program and the machine come from.
// The defaults ask the running system; tests replace them.
struct ReportEnvironment {
    // The system the program runs on, as its own name and kernel say it.
    std::function<QString()> osName;
    std::function<QString()> appVersion;
    // The program's own folder as a path, or nothing when there is none.
    std::function<std::optional<QString>()> appFolder;
};
ReportEnvironment& ErrorReport_Environment();
ReportEnvironment DefaultReportEnvironment();

// The running system: its product name and kernel version, such as
// "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64".
QString CurrentOsName();
// The system text from the environment ("Unknown" when it can't be had).
QString ErrorReport_OSVersion();

// The report's lines, without their CRs, from the context as it stands now.
QStringList ErrorReport_Lines(const QString& osText);

} // namespace ErrorReportingProperties
