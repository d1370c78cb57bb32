#!/usr/bin/env python3
"""The print dialog and its own questions answer the keyboard, with or without a window manager.

Starts the program on an X server of its own (Xvfb), as the desktop does, with
a project on the command line, and drives it with the keyboard alone:

1. Ctrl+P and Return print the report to the dialog's file (print.pdf in the
   home folder); the file is a whole PDF.
2. Ctrl+P and Return again: Qt asks whether to overwrite the file; Y answers
   it, the dialog closes and the file is written anew.
3. The file is made a link into a folder that isn't there: Ctrl+P and Return
   bring Qt's warning that the file is not writable; Return closes it, Escape
   cancels the print dialog.
4. The program still answers: Ctrl+P opens the dialog again, Escape closes it.

After each step no window of the program but the main window is left open.

    print_dialogs.py PROGRAM SOURCE_DIR {bare|wm}
"""

import os
import shutil
import sys
import time

import xsession
from xsession import Session


def whole_pdf(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return False
    return data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF")


def check(with_wm, program, source):
    with Session("tarvosel-print-", with_wm) as session:
        document = os.path.join(session.work, "site plan.qzi")
        shutil.copy(os.path.join(source, "tests/project/data/project.qzi"), document)
        pdf = os.path.join(session.home, "print.pdf")
        session.start([program, document])

        def shown():
            return {w: p for w, p in session.windows().items() if p["viewable"]}

        def main_window():
            return [w for w, p in shown().items() if not p["modal"] and p["title"].startswith("site plan.qzi")]

        def dialogs():
            """The program's open modal windows titled Print: the dialog, and any question of its own."""
            return [w for w, p in shown().items() if p["modal"] and p["title"] == "Print"]

        def only_main_window():
            windows = shown()
            return len(windows) == 1 and len(main_window()) == 1

        def step(what, keys, until):
            session.keys(*keys)
            session.wait(what, until)

        try:
            session.wait_for_the_splash_to_close()
            session.wait("the main window", lambda: main_window() and only_main_window())
            # The tab timer runs a second after the opening; let it.
            time.sleep(1.5)

            step("the print dialog", ["ctrl+p"], lambda: len(dialogs()) == 1)
            step("the first print", ["Return"], lambda: only_main_window() and whole_pdf(pdf))
            first = os.stat(pdf).st_mtime_ns
            print("ok: printed to %s" % pdf)

            step("the print dialog", ["ctrl+p"], lambda: len(dialogs()) == 1)
            step("the question whether to overwrite", ["Return"], lambda: len(dialogs()) == 2)
            step("the overwritten print", ["y"],
                 lambda: only_main_window() and os.stat(pdf).st_mtime_ns != first and whole_pdf(pdf))
            print("ok: the overwrite question answered Y, the file printed again")

            os.remove(pdf)
            os.symlink(os.path.join(session.home, "missing", "print.pdf"), pdf)
            step("the print dialog", ["ctrl+p"], lambda: len(dialogs()) == 1)
            step("the warning that the file is not writable", ["Return"], lambda: len(dialogs()) == 2)
            step("the warning to close", ["Return"], lambda: len(dialogs()) == 1)
            step("the print dialog to close", ["Escape"], only_main_window)
            print("ok: the not-writable warning answered, the print dialog cancelled")

            step("the print dialog once more", ["ctrl+p"], lambda: len(dialogs()) == 1)
            step("the print dialog to close", ["Escape"], only_main_window)
            if os.path.exists(os.path.join(session.home, "missing")):
                raise RuntimeError("a cancelled print made the folder it could not write to")
            print("ok: the program answers; only its main window is open")
            return True
        except RuntimeError as error:
            print("FAIL: %s" % session.failure(error))
            return False


if __name__ == "__main__":
    sys.exit(xsession.main(check, __doc__))
