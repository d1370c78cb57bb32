#!/usr/bin/env python3
"""A folder's name typed in the save and export dialogs opens that folder.

Starts the program on an X server of its own (Xvfb), from the root folder as a
desktop launcher may (so the working folder is not the dialog's folder), with a
project "site plan.qzi" beside the folders "clients" and "plots", and drives it
with the keyboard alone:

1. Ctrl+Shift+S, "clients/" and Return: the dialog stays, in that folder,
   with no completion list left over it, and nothing is written; "north" and
   Return write clients/north.qzi, which the window's title then names.
2. Ctrl+Shift+S, "north" and Return: the program asks whether to replace
   "north.qzi"; Return (Cancel) keeps the file byte for byte.
3. File > Export > Chart w/Values (its dialog opens in "clients", the
   project's folder now), "plots" and Return: the dialog stays, in that
   folder, with no list over it; "chart" and Return write
   clients/plots/chart.png.
4. Export again, "note.v3" and Return beside a file "note.v3": note.v3.png is
   written at once, with no question, and note.v3 is left alone.

After each step no window of the program but the main window is left open.
With TARVOSEL_SCREENSHOT_DIR set, the screen is saved there after each step.

    save_dialogs.py PROGRAM SOURCE_DIR {bare|wm}
"""

import os
import shutil
import subprocess
import sys
import time

import xsession
from xsession import Session, run


def check(with_wm, program, source):
    with Session("tarvosel-save-", with_wm) as session:
        jobs = os.path.join(session.work, "jobs")
        clients = os.path.join(jobs, "clients")
        plots = os.path.join(clients, "plots")
        for folder in (clients, plots):
            os.makedirs(folder)
        document = os.path.join(jobs, "site plan.qzi")
        shutil.copy(os.path.join(source, "tests/project/data/project.qzi"), document)
        north = os.path.join(clients, "north.qzi")
        chart = os.path.join(plots, "chart.png")
        session.start([program, document], cwd="/")
        shots = os.environ.get("TARVOSEL_SCREENSHOT_DIR")
        mode = "wm" if with_wm else "bare"

        def shot(name):
            if shots:
                run(["import", "-window", "root", os.path.join(shots, "%s-%s.png" % (mode, name))], session.env)

        def shown():
            return {w: p for w, p in session.windows().items() if p["viewable"]}

        def main_window(title):
            return [w for w, p in shown().items() if not p["modal"] and p["title"].startswith(title)]

        def only_main_window(title):
            return len(shown()) == 1 and len(main_window(title)) == 1

        def dialogs(title):
            return [w for w, p in shown().items() if p["modal"] and p["title"] == title]

        def files(folder):
            return sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))

        def step(what, keys, until):
            session.keys(*keys)
            session.wait(what, until)

        def type_name(name):
            # The name field holds the suggested name, selected or not: replace it.
            session.keys("ctrl+a")
            run(["xdotool", "type", "--delay", "60", name], session.env, check=True)

        def stays_in_dialog(title, folder):
            """The dialog is still open a moment later, alone over the main window (no completion
            list), and no file was written beside the folder."""
            before = files(folder)
            time.sleep(1.5)
            if len(dialogs(title)) != 1:
                raise RuntimeError("the %s dialog closed on a folder's name" % title)
            if len(shown()) != 2:
                raise RuntimeError("a window is left over the %s dialog: %s" % (title, shown()))
            if files(folder) != before:
                raise RuntimeError("a folder's name wrote a file: %s" % files(folder))

        try:
            session.wait_for_the_splash_to_close()
            session.wait("the main window", lambda: only_main_window("site plan.qzi"))
            # The tab timer runs a second after the opening; let it.
            time.sleep(1.5)
            before = files(jobs)

            step("the save dialog", ["ctrl+shift+s"], lambda: len(dialogs("Save Project")) == 1)
            type_name("clients/")
            session.keys("Return")
            stays_in_dialog("Save Project", jobs)
            shot("1-save-in-clients")
            type_name("north")
            step("the project saved in clients", ["Return"],
                 lambda: only_main_window("north.qzi") and os.path.isfile(north))
            if files(jobs) != before or files(clients) != ["north.qzi"]:
                raise RuntimeError("files written: %s %s" % (files(jobs), files(clients)))
            shot("2-saved")
            print("ok: Save As entered the typed folder and saved north.qzi inside it")

            with open(north, "rb") as f:
                saved = f.read()
            step("the save dialog", ["ctrl+shift+s"], lambda: len(dialogs("Save Project")) == 1)
            type_name("north")
            session.keys("Return")
            session.wait("the replace question", lambda: len([w for w, p in shown().items() if p["modal"]]) == 1
                         and not dialogs("Save Project"))
            shot("3-replace-question")
            step("the question to close", ["Return"], lambda: only_main_window("north.qzi"))
            with open(north, "rb") as f:
                if f.read() != saved:
                    raise RuntimeError("Cancel did not keep north.qzi")
            print("ok: the replace question asked about north.qzi; Cancel kept it")

            # File > Export (the last but one entry) > Chart w/Values (its first).
            step("the export dialog", ["alt+f", "Up", "Up", "Right", "Return"], lambda: len(dialogs("Export")) == 1)
            type_name("plots")
            session.keys("Return")
            stays_in_dialog("Export", clients)
            shot("4-export-in-plots")
            type_name("chart")
            step("the picture in plots", ["Return"], lambda: only_main_window("north.qzi") and os.path.isfile(chart))
            with open(chart, "rb") as f:
                if not f.read(8).startswith(b"\x89PNG"):
                    raise RuntimeError("plots/chart.png is no PNG")
            if files(plots) != ["chart.png"] or files(clients) != ["north.qzi"] or files(jobs) != before:
                raise RuntimeError("files written: %s %s %s" % (files(jobs), files(clients), files(plots)))
            shot("5-exported")
            print("ok: Export entered the typed folder and wrote chart.png inside it")

            note = os.path.join(clients, "note.v3")
            with open(note, "wb") as f:
                f.write(b"a note")
            step("the export dialog", ["alt+f", "Up", "Up", "Right", "Return"], lambda: len(dialogs("Export")) == 1)
            type_name("note.v3")
            step("note.v3.png without a question", ["Return"],
                 lambda: only_main_window("north.qzi") and os.path.isfile(note + ".png"))
            with open(note, "rb") as f:
                if f.read() != b"a note":
                    raise RuntimeError("note.v3 was changed")
            print("ok: Export wrote note.v3.png beside note.v3 without asking about note.v3")
            return True
        except (RuntimeError, subprocess.CalledProcessError) as error:
            shot("failure")
            print("FAIL: %s" % session.failure(error))
            return False


if __name__ == "__main__":
    sys.exit(xsession.main(check, __doc__))
