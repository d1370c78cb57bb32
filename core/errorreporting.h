#pragma once
// The one program-wide error context: the failure caught last, where it was
// caught, and the name/value pairs handlers add to describe the situation.

#include "core/errors.h"

#include <QStringList>
#include <cstdint>
#include <exception>
#include <memory>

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

// Turns any exception into one of ours: bad_alloc is OutOfMemoryException,
// out_of_range OutOfBoundsException, anything else a plain RuntimeException.
std::shared_ptr<const RuntimeException> ErrorReport_Wrap(std::exception_ptr error);

// The handler convention: call from inside a catch(...) block. Stores the
// caught failure, the stage and the module text, then shows the report.
void ErrorReport_Catch(const QString& module, std::int64_t spot);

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
