/*
 * Plays back scripted answers for the page-setup, print and picture-save dialogs, recording each
 * call's parent window or request before answering. A dialog with no answer left fails the running
 * test through QTest::qFail and answers false or no choice. Timers asked for through singleShot
 * are only stored, and fireTimers runs the batch queued so far.
 */
#include "support/scriptedwindowservices.h"

#include <QtTest>

bool ScriptedWindowServices::pageSetupDialog(QPrinter& printer, QWidget* parent)
{
    ++pageSetupCalls;
    pageSetupParents.append(parent);
    if (pageSetupAnswers.isEmpty()) {
        QTest::qFail("unscripted page-setup dialog", __FILE__, __LINE__);
        return false;
    }
    // The hook runs before the answer is taken, so it can set up the printer (an output file, say)
    // for a dialog the script accepts.
    if (onPageSetupDialog)
        onPageSetupDialog(printer);
    return pageSetupAnswers.takeFirst();
}

bool ScriptedWindowServices::printDialog(QPrinter& printer, QWidget* parent)
{
    ++printCalls;
    printParents.append(parent);
    if (printAnswers.isEmpty()) {
        QTest::qFail("unscripted print dialog", __FILE__, __LINE__);
        return false;
    }
    if (onPrintDialog)
        onPrintDialog(printer);
    return printAnswers.takeFirst();
}

std::optional<PictureSaveChoice> ScriptedWindowServices::savePictureDialog(const PictureSaveRequest& request)
{
    pictureRequests.append(request);
    if (pictureAnswers.isEmpty()) {
        QTest::qFail("unscripted picture-save dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    return pictureAnswers.takeFirst();
}

void ScriptedWindowServices::singleShot(int ms, QObject* context, std::function<void()> action)
{
    timers.append(Timer{ms, context, context != nullptr, std::move(action)});
}

int ScriptedWindowServices::fireTimers()
{
    QList<Timer> due;
    // Swapping the list out first means a timer queued by an action lands in the emptied member
    // list and waits for the next call, instead of joining this loop.
    due.swap(timers);
    int ran = 0;
    for (Timer& timer : due) {
        // hadContext tells a timer given no context, which always runs, apart from one whose
        // QPointer went null because its object was destroyed.
        if (timer.hadContext && timer.context.isNull())
            continue;
        timer.action();
        ++ran;
    }
    return ran;
}
