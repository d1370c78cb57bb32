/*
 * Builds the plain-text error report. One process-wide ReportEnvironment is created from
 * DefaultReportEnvironment on first use and supplies the OS version, program version and install
 * folder through replaceable callbacks. ask() calls each callback and falls back to a default when
 * the callback is empty or throws. ErrorReport_Lines joins those facts with the error context's
 * number, type, message, module, spot and name/value pairs, and ErrorReport_Text ends each of
 * those lines with a CR.
 */
#include "core/reporttext.h"

#include "core/errorreporting.h"

#include <QCoreApplication>
#include <QDir>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <array>

namespace ErrorReportingProperties {

namespace {

// The number a version part begins with; 0 when it begins with none.
std::int64_t leadingNumber(const QString& part)
{
    std::int64_t value = 0;
    for (const QChar c : part) {
        // The cap stops the loop before value * 10 could overflow int64, so digits after the cap
        // is passed are dropped; "10abc" gives 10 and "x1" gives 0.
        if (c < u'0' || c > u'9' || value > 1'000'000'000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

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

OsVersion CurrentOsVersion()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    // majorVersion() is negative when Qt knows no version for the running system; minor and micro
    // can also be negative, so they are clamped to 0.
    if (os.majorVersion() >= 0)
        return {os.majorVersion(), qMax(os.minorVersion(), 0), qMax(os.microVersion(), 0)};
    // Where Qt names no version (Linux and others) the distribution's own does.
    const QStringList parts = QSysInfo::productVersion().split(u'.');
    OsVersion version;
    // A product version of "22.04" splits into "22" and "04", which gives 22, 4 and, with no third
    // part, 0.
    version.major = parts.size() > 0 ? leadingNumber(parts[0]) : 0;
    version.minor = parts.size() > 1 ? leadingNumber(parts[1]) : 0;
    version.patch = parts.size() > 2 ? leadingNumber(parts[2]) : 0;
    return version;
}

ReportEnvironment DefaultReportEnvironment()
{
    ReportEnvironment env;
    env.osVersion = &CurrentOsVersion;
    env.appVersion = [] { return QCoreApplication::applicationVersion(); };
    env.appFolder = []() -> std::optional<QString> {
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
    // A function-local static is built once on first call; the returned reference lets tests swap
    // its callbacks for every later report.
    static ReportEnvironment env = DefaultReportEnvironment();
    return env;
}

QString OsVersionText(const OsVersion& version)
{
    static const std::array<const char*, 7> names = {
        "Mac OSX Chetaah", "Mac OSX Puma",    "Mac OSX Jaguar",       "Mac OSX Panther",
        "Mac OSX Tiger",   "Mac OSX Leopard", "Mac OSX Snow Leopard",
    };
    QString name = QStringLiteral("Mac OS");
    // The minor number alone picks the name, so {10, 4, 11} gives names[4] followed by "10.4.11";
    // a minor that is negative or 7 or more keeps the generic name.
    if (version.minor >= 0 && version.minor < static_cast<std::int64_t>(names.size()))
        name = QString::fromLatin1(names[static_cast<std::size_t>(version.minor)]);
    return name + u' ' + QString::number(version.major) + u'.' + QString::number(version.minor) + u'.' +
           QString::number(version.patch);
}

QString ErrorReport_OSVersion()
{
    // A missing or throwing osVersion callback yields OsVersion{}, so the text ends in "0.0.0".
    return OsVersionText(ask<OsVersion>(ErrorReport_Environment().osVersion, OsVersion{}));
}

QStringList ErrorReport_Lines(const QString& osText)
{
    const ReportEnvironment& env = ErrorReport_Environment();
    // An empty callback, one that throws and one that returns nullopt all lead to the fixed
    // placeholder text on the install-folder line.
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
    // Every line gets exactly one CR, the last included, and each empty entry in the list becomes
    // a lone CR.
    for (const QString& line : ErrorReport_Lines(ErrorReport_OSVersion()))
        text += line + u'\r';
    return text;
}

} // namespace ErrorReportingProperties
