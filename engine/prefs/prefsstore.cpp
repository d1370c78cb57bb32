#include "engine/prefs/prefsstore.h"

#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>

namespace PrefsStore {

namespace {

const QString readErrorMessage = QStringLiteral("Error reading Preferences file, loading defaults.");
const QString corruptExplanation =
    QStringLiteral("Your preference file was corrupt, any user changed defaults have been lost.");

void run(const std::function<void()>& step)
{
    if (step)
        step();
}

void tell(const ReadOptions& options, const QString& explanation)
{
    run(options.beforeMessage);
    if (options.messageParent)
        Globals::DisplayMessageWithin(options.messageParent, readErrorMessage, explanation, QStringLiteral("OK"), {},
                                      {}, 0);
    else
        Globals::DisplayMessage(readErrorMessage, explanation, QStringLiteral("OK"), {}, {}, 0,
                                options.messageWithinWindow);
}

void factoryValues(const ReadOptions& options)
{
    if (options.noFile)
        options.noFile();
    else
        Globals::Setup_PrefDefaults(options.readInto, -1, -1);
}

} // namespace

bool writeFile(const QString& path, const PrefType& us, const PrefType& metric, const PrefsFile::WriteOptions& options,
               const std::function<void()>& beforeMessage)
{
    QString reason;
    try {
        PrefsFile::saveText(path, PrefsFile::composeText(us, metric, options));
        return true;
    } catch (const RuntimeException& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
        reason = QStringLiteral("Unknown failure");
    }
    try {
        run(beforeMessage);
    } catch (...) {
        // The message matters more than the splash window.
    }
    Globals::DisplayMessage(QStringLiteral("An error occurred in section Prefs_WriteFile"), reason,
                            QStringLiteral("OK"), {}, {}, 2, false);
    return false;
}

ReadOutcome readFile(const ReadOptions& options)
{
    QString path = options.locations.currentFile();
    if (!path.isEmpty() && !QFileInfo::exists(path) && options.tryOlderLocation)
        path = options.locations.olderFile();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        factoryValues(options);
        run(options.apply);
        return ReadOutcome::NoFile;
    }

    QByteArray bytes;
    QString openError;
    if (!readWholeFile(path, ReadLimit::Preferences, bytes, openError)) {
        // Not corruption: the user's file may be fine once it can be opened
        // again, and a FIFO or a huge file is no preferences file to replace.
        factoryValues(options);
        run(options.apply);
        tell(options, openError);
        return ReadOutcome::Unopenable;
    }

    try {
        PrefsFile::parseText(utf8FromMarkedText(bytes), checkedRef(options.readInto[0].get(), "US default set"),
                             checkedRef(options.readInto[1].get(), "metric default set"));
        run(options.apply);
        return ReadOutcome::Read;
    } catch (const std::bad_alloc&) {
        // Not corruption either: the file stays for the next run.
        factoryValues(options);
        run(options.apply);
        tell(options, QStringLiteral("There is not enough memory to read %1").arg(QDir::toNativeSeparators(path)));
        return ReadOutcome::Unopenable;
    } catch (...) {
        // Whatever stopped the read, the file is treated as unreadable.
    }

    try {
        QString backupError;
        if (keepDamagedBeside(path, backupError).isEmpty())
            throw RuntimeException(backupError);
        // The file in its place is saved over through its own name, so that a
        // link stays a link and keeps its ACL. An older location's file is
        // read no more: the preferences now live at the current one.
        if (path != options.locations.currentFile() && !QFile::remove(path))
            throw RuntimeException(QStringLiteral("Could not remove %1").arg(QDir::toNativeSeparators(path)));
        Globals::Setup_PrefDefaults(options.stored, -1, -1);
        run(options.adoptReset);
        run(options.apply);
        run(options.writeBack);
        tell(options, corruptExplanation);
        return ReadOutcome::Recovered;
    } catch (...) {
        // The recovery failed in turn: reset and tell, touching no file.
    }

    Globals::Setup_PrefDefaults(options.stored, -1, -1);
    run(options.adoptReset);
    run(options.apply);
    tell(options, QString());
    return ReadOutcome::RecoveryFailed;
}

bool mayWriteBack(ReadOutcome outcome)
{
    return outcome != ReadOutcome::Unopenable && outcome != ReadOutcome::RecoveryFailed;
}

} // namespace PrefsStore
