#pragma once
// A fixed machine for report tests: known system name, version and folder,
// restored to the running system's when the fixture ends.

#include "engine/core/errorreporting.h"
#include "engine/core/reporttext.h"

#include <optional>

class ReportFixture {
public:
    explicit ReportFixture(QString os = QStringLiteral("Test System 1, kernel 5.0"),
                           std::optional<QString> folder = QStringLiteral("/opt/Tarvosel Apps/bin"),
                           QString version = QStringLiteral("2.19"))
    {
        ErrorReportingProperties::ResetForTests();
        auto& env = ErrorReportingProperties::ErrorReport_Environment();
        env.osName = [os] { return os; };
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
inline QStringList reportHead(const QString& os = QStringLiteral("Test System 1, kernel 5.0"),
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
