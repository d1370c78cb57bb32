#pragma once
// A fixed machine for report tests: known OS numbers, version and folder,
// restored to the running system's when the fixture ends.

#include "core/errorreporting.h"
#include "core/reporttext.h"

#include <optional>

class ReportFixture {
public:
    explicit ReportFixture(ErrorReportingProperties::OsVersion os = {10, 5, 8},
                           std::optional<QString> folder = QStringLiteral("/opt/Tarvosel Apps/bin"),
                           QString version = QStringLiteral("2.19"))
    {
        ErrorReportingProperties::ResetForTests();
        auto& env = ErrorReportingProperties::ErrorReport_Environment();
        env.osVersion = [os] { return os; };
        env.appFolder = [folder] { return folder; };
        env.appVersion = [version] { return version; };
    }
    ~ReportFixture()
    {
        ErrorReportingProperties::ErrorReport_Environment() = ErrorReportingProperties::DefaultReportEnvironment();
        ErrorReportingProperties::ResetForTests();
    }
    ReportFixture(const ReportFixture&) = delete;
    ReportFixture& operator=(const ReportFixture&) = delete;
};

// Lines joined the way the report ends them: one CR after each.
inline QByteArray crLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + '\r';
    return out;
}

// The fixed head of a report on the fixture's machine, up to "ErrorNumber: ".
inline QStringList reportHead(const QString& os = QStringLiteral("Mac OSX Leopard 10.5.8"),
                              const QString& folder = QStringLiteral("/opt/Tarvosel Apps/bin"))
{
    return {QStringLiteral("Report Contents:"),
            QString(),
            QStringLiteral("Application: Tarvosel"),
            QStringLiteral("AppVersion: 2.19"),
            QStringLiteral("Operating System: ") + os,
            QStringLiteral("ProgramInstallDirectory: ") + folder,
            QString()};
}
