#!/usr/bin/env python3
"""A message of the start-up stays in front of the main window until it is answered.

Starts the program on an X server of its own (Xvfb), with or without a window
manager, as the desktop does: a document on the command line, a home of its
own. Each case makes the start-up show a message while the splash is still up;
nobody answers it. Once the splash has closed (it shows and raises the main
window) and the tab timer has run, the message must still stand over the main
window in the server's stacking order.

    startup_messages.py PROGRAM SOURCE_DIR CASE {bare|wm}
"""

import os
import shutil
import sys
import time

from xsession import Session, top_levels

# The project the desktop hands over, and what is damaged in each case.
CASES = {
    # The document itself is cut off inside <designflow>.
    "damaged_project": "project",
    # The preferences file can't be read: its message comes while the main
    # window runs its opening, before it is shown.
    "corrupt_preferences": "preferences",
    # So can't the catalogue beside the program.
    "damaged_catalogue": "catalogue",
}
PREFS_FILE = "com.quenmar/com.quenmar.tarvosel2.plist"


def damaged_project(source, path):
    with open(os.path.join(source, "tests/project/data/project.qzi"), encoding="utf-8") as f:
        text = f.read()
    cut = text.index("<designflow>") + len("<designflow>") + 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:cut])


def prepare(case, program, source, work):
    """The program to start and its arguments for the case."""
    home = os.path.join(work, "home")
    document = os.path.join(work, "site plan.qzi")
    if CASES[case] == "project":
        damaged_project(source, document)
    else:
        shutil.copy(os.path.join(source, "tests/project/data/project.qzi"), document)
    if CASES[case] == "preferences":
        prefs = os.path.join(home, "data", PREFS_FILE)
        os.makedirs(os.path.dirname(prefs))
        with open(prefs, "w", encoding="utf-8") as f:
            f.write("<TarvoselPrefs><Version>2.19</Vers")
    if CASES[case] == "catalogue":
        # A copy of the program with its files, the catalogue cut short.
        folder = os.path.join(work, "program")
        os.makedirs(folder)
        shutil.copy(program, folder)
        resources = os.path.join(source, "resources")
        for name in os.listdir(resources):
            if os.path.isdir(os.path.join(resources, name)):
                shutil.copytree(os.path.join(resources, name), os.path.join(folder, name))
        with open(os.path.join(resources, "PumpData.xml"), encoding="utf-8") as f:
            catalogue = f.read()
        with open(os.path.join(folder, "PumpData.xml"), "w", encoding="utf-8") as f:
            f.write(catalogue[:len(catalogue) // 2])
        program = os.path.join(folder, os.path.basename(program))
    return [program, document]


def check(case, with_wm, program, source):
    with Session("tarvosel-front-", with_wm) as session:
        session.start(prepare(case, program, source, session.work))

        def message():
            return [w for w, p in session.windows().items()
                    if p["modal"] and p["viewable"] and p["title"] != "Splash"]

        # The main window is the program's one plain window besides the
        # splash; its title names the project only once its opening is done.
        def is_main(p):
            return p["viewable"] and not p["modal"] and p["title"] != "Splash"

        def splash_gone():
            shown = [p for p in session.windows().values() if p["viewable"]]
            return not any(p["title"] == "Splash" for p in shown) and any(is_main(p) for p in shown)

        try:
            session.wait("the start-up message", message)
            session.wait("the splash to close and the main window to show", splash_gone)
            # The main window's tab timer runs a second after its opening; both
            # it and the splash's closing have had time to act.
            time.sleep(1.5)
            if not session.alive():
                raise RuntimeError("the program ended")
        except RuntimeError as error:
            raise session.failure(error) from None
        windows = session.windows()
        messages = [w for w in message() if w in windows]
        mains = [w for w, p in windows.items() if is_main(p)]
        if len(messages) != 1 or len(mains) != 1:
            raise RuntimeError("expected one message and one main window, found %s" % windows)
        stack = top_levels(session.env)
        level = {wid: n for n, group in enumerate(stack) for wid in group}
        order = ["%s (%s)" % (windows[w]["title"], "message" if w in messages else "main window")
                 for group in stack for w in group if w in windows and windows[w]["viewable"]]
        if level[messages[0]] > level[mains[0]]:
            print("FAIL: the main window covers the open message; from the top: %s" % order)
            return False
        print("ok: the message stands over the main window; from the top: %s" % order)
        return True


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CASES or sys.argv[4] not in ("bare", "wm"):
        print(__doc__, file=sys.stderr)
        return 2
    program, source, case, mode = sys.argv[1:]
    return 0 if check(case, mode == "wm", os.path.abspath(program), source) else 1


if __name__ == "__main__":
    sys.exit(main())
