#pragma once
// The one program-wide error context: the failure caught last, where it was
// caught, and the name/value pairs handlers add to describe the situation.

#include "engine/core/errors.h"

#include <QStringList>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

class QFileInfo;

namespace ErrorReportingProperties {

extern std::shared_ptr<const RuntimeException> ErrorReport_Err;
extern std::int64_t ErrorReport_Spot;
extern QString ErrorReport_Module;
extern QStringList ErrorReport_Extra;
extern QStringList ErrorReport_ExtraName;

// 0, "" and "Unknown Exception" while nothing has been caught.
int ErrorReport_ErrNum();
QString ErrorReport_ErrMess();
QString ErrorReport_ErrorType();

void ErrorReport_Add(float value, const QString& name);
void ErrorReport_Add(const QString& value, const QString& name);
void ErrorReport_Add(const QFileInfo* file, const QString& name);

// The text the error report shows and sends.
QString ErrorReport_Text();

// Shows the report modally through UiServices. A call while a report is open
// only records; a call during painting is queued until the paint has ended.
void ErrorReport_Show();
// Whether the error report has been shown (or queued) in this run. A file
// command's own message records its failure but is no report.
bool ErrorReport_Shown();

// Turns any exception into one of ours: bad_alloc is OutOfMemoryException,
// out_of_range OutOfBoundsException, anything else a plain RuntimeException.
std::shared_ptr<const RuntimeException> ErrorReport_Wrap(const std::exception_ptr& error);

// The handler convention: call from inside a catch(...) block. Stores the
// caught failure, the stage and the module text, then shows the report.
void ErrorReport_Catch(const QString& module, std::int64_t spot);

// Who reports a failure:
// - Functions whose design gives them their own failure handling report for
//   themselves: the file operations (projects, recent projects, preferences,
//   the pump catalogue) show a message that names the operation, and every
//   window handler runs through guarded() below.
// - Every other function throws, and its caller reports. A pure calculation
//   never opens a dialog.
//
// What a guarded handler does with a failure: report it under its module
// text and the stage reached, or as one that escaped its handler
// (ErrorReport_Unhandled: module and stage stay as they were).
enum class FailurePolicy { Report, Unhandled };

// The escaped-failure route: records error as "UnHandled Exception - " + its
// message and shows the report; false for no error or when that failed.
bool ErrorReport_Unhandled(const std::exception_ptr& error) noexcept;

// guarded(module, fallback, body): runs body(spot), where body may advance
// the stage number `spot` as it goes. Any exception is recorded with the module
// text and the stage reached, the error report is shown, and fallback is
// returned. Nothing escapes, so no exception ever crosses Qt's event loop.
template <typename Result, typename Body>
Result guarded(FailurePolicy policy, const QString& module, Result fallback, Body&& body) noexcept
{
    std::int64_t spot = 0;
    try {
        return std::forward<Body>(body)(spot);
    } catch (...) {
        try {
            if (policy == FailurePolicy::Unhandled)
                ErrorReport_Unhandled(std::current_exception());
            else
                ErrorReport_Catch(module, spot);
        } catch (...) {
            // The report itself failed; there is nowhere left to tell.
        }
        return fallback;
    }
}

template <typename Result, typename Body>
Result guarded(const QString& module, Result fallback, Body&& body) noexcept
{
    return guarded(FailurePolicy::Report, module, std::move(fallback), std::forward<Body>(body));
}

template <typename Body>
void guarded(const QString& module, Body&& body) noexcept
{
    std::int64_t spot = 0;
    try {
        std::forward<Body>(body)(spot);
    } catch (...) {
        try {
            ErrorReport_Catch(module, spot);
        } catch (...) {
        }
    }
}

// Painting code holds one of these so that a failure is never reported
// from inside a paint event.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};
bool InPaint();

// Clears the context; tests only (the program never empties it).
void ResetForTests();

} // namespace ErrorReportingProperties
