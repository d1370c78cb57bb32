/*
 * Edits and reads the chosen-pump list as a plain comma-joined string. Each function splits it
 * into fields, works on the QStringList and joins it again, so the text remains the only state.
 */
#include "engine/pumpchart/curvelist.h"

namespace PumpChart {

QStringList curveListFields(const QString& list)
{
    if (list.isEmpty())
        return {};
    // Empty fields survive the split: "a,,b" gives three fields.
    return list.split(u',');
}

bool inCurveList(const QString& list, const QString& caption) { return curveListFields(list).contains(caption); }

QString Chart_PumpAdd(const QString& list, const QString& captions)
{
    QStringList fields = curveListFields(list);
    for (const QString& caption : curveListFields(captions)) {
        // Because `fields` grows inside the loop, a caption given twice in `captions` is added
        // once.
        if (caption.isEmpty() || fields.contains(caption))
            continue;
        fields.append(caption);
    }
    return fields.join(u',');
}

QString Chart_PumpDel(const QString& list, const QString& captions)
{
    QStringList fields = curveListFields(list);
    for (const QString& caption : curveListFields(captions))
        fields.removeOne(caption);
    return fields.join(u',');
}

RowCheck chartRowCheck(const QStringList& chartCaptions, const QString& list)
{
    const QStringList chosen = curveListFields(list);
    qsizetype count = 0;
    for (const QString& caption : chartCaptions)
        if (chosen.contains(caption))
            ++count;
    if (count == 0)
        return RowCheck::Unchecked;
    return count == chartCaptions.size() ? RowCheck::Checked : RowCheck::Indeterminate;
}

ToggleAction toggleActionFor(RowCheck shown)
{
    return shown == RowCheck::Checked ? ToggleAction::Remove : ToggleAction::Add;
}

QString applyToggle(const QString& list, const QStringList& captions, RowCheck shown)
{
    // The captions are joined, then split again by Add or Del. An empty caption becomes an empty
    // field, which Add skips.
    const QString joined = captions.join(u',');
    return toggleActionFor(shown) == ToggleAction::Add ? Chart_PumpAdd(list, joined) : Chart_PumpDel(list, joined);
}

} // namespace PumpChart
