/*
 * Builds the plain-text error report from two sources: a shared ReportEnvironment of callbacks for
 * the system name, program version and program folder, and the error context's values at the
 * moment of the call. ErrorReport_Environment creates that environment from the defaults on first
 * use, and its callers may replace its callbacks through the returned reference. Each callback
 * runs through ask, so a missing or throwing one gives a fallback value instead of an error.
 */
#include "engine/core/reporttext.h"

#include "engine/core/errorreporting.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

namespace ErrorReportingProperties {

namespace {

// Calls source and returns its value; an empty function, or an exception of any type, gives
// fallback instead.
template <typename T, typename Fallback>
T ask(const std::function<T()>& source, Fallback fallback)
{
    if (!source)
        return fallback;
    try {
        return source();
    } catch (...) {
        // A report about one failure must not raise another.
        return fallback;
    }
}

} // namespace

QString CurrentOsName()
{
    // Whoever reads the report needs the system it came from, not a guess.
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty())
        name = QStringLiteral("Unknown");
    const QString kernel = QSysInfo::kernelVersion();
    if (!kernel.isEmpty())
        name += QStringLiteral(", kernel ") + kernel;
    return name;
}

ReportEnvironment DefaultReportEnvironment()
{
    ReportEnvironment env;
    env.osName = &CurrentOsName;
    env.appVersion = [] { return QCoreApplication::applicationVersion(); };
    env.appFolder = []() -> std::optional<QString> {
        // applicationDirPath needs a QCoreApplication; without one, or when the path is empty, the
        // folder is absent and the report shows its placeholder text.
        if (!QCoreApplication::instance())
            return std::nullopt;
        const QString dir = QCoreApplication::applicationDirPath();
        if (dir.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(dir);
    };
    return env;
}

ReportEnvironment& ErrorReport_Environment()
{
    static ReportEnvironment env = DefaultReportEnvironment();
    return env;
}

QString ErrorReport_OSVersion()
{
    const QString name = ask<QString>(ErrorReport_Environment().osName, QString());
    // The empty fallback from ask means a callback that fails and one that returns empty both end
    // as "Unknown".
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QStringList ErrorReport_Lines(const QString& osText)
{
    const ReportEnvironment& env = ErrorReport_Environment();
    const std::optional<QString> folder = ask<std::optional<QString>>(env.appFolder, std::nullopt);

    QStringList lines;
    lines << QStringLiteral("Report Contents:") << QString() << QStringLiteral("Application: Tarvosel")
          << QStringLiteral("AppVersion: ") + ask<QString>(env.appVersion, QString())
          << QStringLiteral("Operating System: ") + osText
          << QStringLiteral("ProgramInstallDirectory: ") + folder.value_or(QStringLiteral("No Path - f is nil"))
          << QString() << QStringLiteral("ErrorNumber: ") + QString::number(ErrorReport_ErrNum())
          << QStringLiteral("ErrorType: ") + ErrorReport_ErrorType()
          << QStringLiteral("ErrorMessage: ") + ErrorReport_ErrMess()
          << QStringLiteral("ErrorModule: ") + ErrorReport_Module
          << QStringLiteral("ErrorLocation: ") + QString::number(ErrorReport_Spot) << QString()
          << QStringLiteral("Variables:");
    // Both lists always grow together; the shorter bounds the loop all the same.
    const qsizetype pairs = qMin(ErrorReport_ExtraName.size(), ErrorReport_Extra.size());
    for (qsizetype i = 0; i < pairs; ++i)
        lines << ErrorReport_ExtraName[i] + QStringLiteral(": ") + ErrorReport_Extra[i];
    return lines;
}

QString ErrorReport_Text()
{
    QString text;
    // Every line, the last one included, ends in CR: the lines "a" and "b" give "a\rb\r".
    for (const QString& line : ErrorReport_Lines(ErrorReport_OSVersion()))
        text += line + u'\r';
    return text;
}

} // namespace ErrorReportingProperties
