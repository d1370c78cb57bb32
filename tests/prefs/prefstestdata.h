#pragma once
// Sets and file texts shared by the preferences tests.

#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtTest>

namespace PrefsTestData {

inline PrefSets newSets() { return {std::make_shared<PrefType>(), std::make_shared<PrefType>()}; }

inline PrefSets factorySets()
{
    PrefSets sets = newSets();
    Globals::Setup_PrefDefaults(sets, -1, -1);
    return sets;
}

// The factory sets with the user pipe classes and coefficients of
// data/userclasses.plist.
inline PrefSets userSets()
{
    PrefSets sets = factorySets();
    sets[0]->ValveModel = QStringLiteral("Valve & Co <V-4>");
    sets[0]->PipeType = {
        PipeType{QStringLiteral("PVC & \"SDR 21\""),
                 {QStringLiteral("1.50"), QStringLiteral("2.00")},
                 {QStringLiteral("1.720"), QStringLiteral("2.149")}},
        PipeType{QStringLiteral("Empty class"), {}, {}},
    };
    sets[1]->PipeType = {PipeType{QStringLiteral("PE <100>"), {QStringLiteral("63")}, {QStringLiteral("55.4")}}};
    sets[0]->PipeCoeff_CurrentName = QStringLiteral("Rough 'old'");
    sets[0]->PipeCoeff_CurrentValue = QStringLiteral("95");
    sets[0]->PipeCoeff_Names = {QStringLiteral("Rough 'old'"), QStringLiteral("Lined")};
    sets[0]->PipeCoeff_Values = {QStringLiteral("95"), QStringLiteral("145")};
    return sets;
}

inline PrefsFile::WriteOptions fixedOptions()
{
    PrefsFile::WriteOptions options;
    options.version = QStringLiteral("2.19");
    options.appPath = QStringLiteral("/opt/tarvosel");
    return options;
}

// A golden file of tests/prefs/data. They are written by hand from the file
// format; change them only when the format itself changes.
inline QByteArray golden(const QString& name)
{
    QFile file(Fixtures::sourcePath(QStringLiteral("tests/prefs/data/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(file.fileName()));
    return file.readAll();
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace PrefsTestData
