/*
 * Holds the program-wide error context and drives the error report. A handler calls
 * ErrorReport_Catch from a catch block. That call wraps the current exception through
 * ErrorReport_Wrap and stores it with the stage and module. ErrorReport_Show then builds the text
 * and does one of three things: shows it modally, queues it while a PaintScope is alive, or only
 * raises the report already open. g_showing, g_shown and g_paintDepth are shared state that
 * ResetForTests returns to their starting values.
 */
#include "engine/core/errorreporting.h"

#include "engine/core/numbers.h"
#include "engine/core/uiservices.h"

#include <QFileInfo>
#include <new>
#include <stdexcept>

namespace ErrorReportingProperties {

std::shared_ptr<const RuntimeException> ErrorReport_Err;
std::int64_t ErrorReport_Spot = 0;
QString ErrorReport_Module;
QStringList ErrorReport_Extra;
QStringList ErrorReport_ExtraName;

namespace {
// Set only for the length of the modal showErrorReport call, so a failure raised while the report
// is open is recorded but opens no second report.
bool g_showing = false;
bool g_shown = false;
// Count of live PaintScope objects. Nested scopes add up, and painting counts as over only when
// this is back to zero.
int g_paintDepth = 0;
} // namespace

int ErrorReport_ErrNum() { return ErrorReport_Err ? ErrorReport_Err->errorNumber() : 0; }

QString ErrorReport_ErrMess() { return ErrorReport_Err ? ErrorReport_Err->message() : QString(); }

QString ErrorReport_ErrorType()
{
    return ErrorReport_Err ? ErrorReport_Err->kindText() : QStringLiteral("Unknown Exception");
}

void ErrorReport_Add(float value, const QString& name)
{
    ErrorReport_ExtraName.append(name);
    // The float is stored as the text Num::text gives for it. Each Add appends to both lists, so
    // name and value stay paired by index.
    ErrorReport_Extra.append(Num::text(value));
}

void ErrorReport_Add(const QString& value, const QString& name)
{
    ErrorReport_ExtraName.append(name);
    ErrorReport_Extra.append(value);
}

// A file adds three pairs: its name and its absolute path, both under name, then True or False
// under name followed by " exists:". A null pointer adds one pair whose value is Nil.
void ErrorReport_Add(const QFileInfo* file, const QString& name)
{
    if (!file) {
        ErrorReport_Add(QStringLiteral("Nil"), name);
        return;
    }
    ErrorReport_Add(file->fileName(), name);
    ErrorReport_Add(file->absoluteFilePath(), name);
    ErrorReport_Add(file->exists() ? QStringLiteral("True") : QStringLiteral("False"),
                    name + QStringLiteral(" exists:"));
}

bool ErrorReport_Shown() { return g_shown; }

void ErrorReport_Show()
{
    g_shown = true;
    if (g_showing) {
        // Recorded; the open report is the one the user acts on.
        UiServices::instance().raiseErrorReport();
        return;
    }
    // The text is built before the paint check, so a queued report carries the context as it
    // stands at the failure, not as it is once the paint ends.
    const QString text = ErrorReport_Text();
    if (g_paintDepth > 0) {
        UiServices::instance().postErrorReport(text);
        return;
    }
    g_showing = true;
    // Clears g_showing when showErrorReport returns or throws, so a failure inside the dialog does
    // not leave every later report blocked.
    struct Reset {
        ~Reset() { g_showing = false; }
    } reset;
    UiServices::instance().showErrorReport(text);
}

std::shared_ptr<const RuntimeException> ErrorReport_Wrap(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
        // An empty exception_ptr still yields an object, so callers never receive a null pointer.
        return std::make_shared<NilObjectException>(QStringLiteral("No exception"));
    } catch (const RuntimeException& e) {
        // Keep the most derived kind by copying through the clone below.
        struct Holder : RuntimeException {
            // Copies message, number and kind text out of the caught object. Its kindText returns
            // the stored text, so the report names the original kind even though only a base
            // reference was caught.
            Holder(const RuntimeException& src)
                // NOLINTNEXTLINE(bugprone-throw-keyword-missing): a base initializer, not an object to throw
                : RuntimeException(src.message(), src.errorNumber()), kind(src.kindText())
            {}
            QString kindText() const override { return kind; }
            QString kind;
        };
        return std::make_shared<Holder>(e);
    } catch (const std::bad_alloc& e) {
        return std::make_shared<OutOfMemoryException>(QString::fromLocal8Bit(e.what()));
    } catch (const std::out_of_range& e) {
        return std::make_shared<OutOfBoundsException>(QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        return std::make_shared<RuntimeException>(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return std::make_shared<RuntimeException>(QStringLiteral("Unknown failure"));
    }
}

void ErrorReport_Catch(const QString& module, std::int64_t spot)
{
    ErrorReport_Err = ErrorReport_Wrap(std::current_exception());
    ErrorReport_Spot = spot;
    ErrorReport_Module = module;
    ErrorReport_Show();
}

bool ErrorReport_Unhandled(const std::exception_ptr& error) noexcept
{
    try {
        if (!error)
            return false;
        const auto caught = ErrorReport_Wrap(error);
        // A plain exception: its kind reads "Unknown Exception"; stage and module stay.
        ErrorReport_Err = std::make_shared<RuntimeException>(
            QStringLiteral("UnHandled Exception - ") + caught->message(), caught->errorNumber());
        ErrorReport_Show();
        return true;
    } catch (...) {
        return false;
    }
}

// PaintScope only counts; ErrorReport_Show reads the count to decide whether to post the report
// rather than show it.
PaintScope::PaintScope() { ++g_paintDepth; }
PaintScope::~PaintScope() { --g_paintDepth; }
bool InPaint() { return g_paintDepth > 0; }

void ResetForTests()
{
    ErrorReport_Err.reset();
    ErrorReport_Spot = 0;
    ErrorReport_Module.clear();
    ErrorReport_Extra.clear();
    ErrorReport_ExtraName.clear();
    g_showing = false;
    g_shown = false;
    g_paintDepth = 0;
}

} // namespace ErrorReportingProperties
