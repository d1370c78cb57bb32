#pragma once
// The chosen pumps: captions of pump curves joined by "," with no blanks, in
// the order chosen; the empty text chooses none. Captions hold no ",".
// A list read from a project or set by the finder may hold a caption twice or
// one the catalogue lacks; these rules keep such entries as they stand.

#include <QString>
#include <QStringList>

namespace PumpChart {

// The fields of the list; none for the empty text.
QStringList curveListFields(const QString& list);

// A caption is chosen when it equals one whole field.
bool inCurveList(const QString& list, const QString& caption);

// Appends each comma-separated caption that is not chosen yet, in the order
// given. Empty fields are skipped: they would read back as no caption.
QString Chart_PumpAdd(const QString& list, const QString& captions);

// Takes out the first occurrence of each comma-separated caption given; the
// others keep their order. Captions not chosen change nothing.
QString Chart_PumpDel(const QString& list, const QString& captions);

// Check state of a row of the chart list, as the list box stores it.
enum class RowCheck : int { Unchecked = 0, Checked = 1, Indeterminate = 2 };

// A chart row shows Unchecked when none of its captions is chosen (also for a
// chart without curves), Checked when all are, Indeterminate otherwise.
RowCheck chartRowCheck(const QStringList& chartCaptions, const QString& list);

// A user's toggle of a row that showed `shown`: a row showing all chosen
// removes its captions, any other row (none or some) adds them all.
enum class ToggleAction { Add, Remove };
ToggleAction toggleActionFor(RowCheck shown);

// The list after the user toggled a row showing `shown` whose captions are
// `captions` (one for a pump row, the chart's curves for a chart row).
QString applyToggle(const QString& list, const QStringList& captions, RowCheck shown);

} // namespace PumpChart
