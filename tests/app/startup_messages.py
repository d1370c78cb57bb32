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
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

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
# Long enough for a sanitized build's start on a busy machine.
PATIENCE_S = 45


def run(args, env, **kw):
    return subprocess.run(args, env=env, capture_output=True, text=True, **kw)


def start_server(env):
    """An X server on a free display; returns (process, display)."""
    read, write = os.pipe()
    # -noreset: the checks below connect and leave again and again; without
    # it the server resets each time the last client leaves, and a program
    # connecting just then loses its display.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
    return server, ":" + number.decode().strip()


def wait_for(what, test, seconds, alive=lambda: True):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        if not alive():
            raise RuntimeError("ended while waiting for " + what)
        time.sleep(0.1)
    raise RuntimeError("timed out waiting for " + what)


def window_manager_running(env):
    out = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env).stdout
    return "window id" in out


def top_levels(env):
    """The root's children, top of the stack first, each with the ids of the windows inside it."""
    # xwininfo lists children from the top of the stack down.
    out = run(["xwininfo", "-root", "-tree"], env).stdout
    stack = []
    base = None
    for line in out.splitlines():
        m = re.match(r"^(\s*)(0x[0-9a-f]+) ", line)
        if not m or "(the root window)" in line:
            continue
        depth = len(m.group(1))
        if base is None:
            base = depth
        if depth == base:
            stack.append([int(m.group(2), 16)])
        elif stack:
            stack[-1].append(int(m.group(2), 16))
    return stack


def client_windows(env):
    """The program's own windows (title, modal, viewable) by id."""
    out = run(["xwininfo", "-root", "-tree"], env).stdout
    found = {}
    for m in re.finditer(r'(0x[0-9a-f]+) "([^"]*)": \("tarvosel" "Tarvosel"\)', out):
        wid = int(m.group(1), 16)
        props = run(["xprop", "-id", hex(wid), "_NET_WM_STATE"], env).stdout
        state = run(["xwininfo", "-id", hex(wid)], env).stdout
        found[wid] = {
            "title": m.group(2),
            "modal": "_NET_WM_STATE_MODAL" in props,
            "viewable": "IsViewable" in state,
        }
    return found


def damaged_project(source, path):
    with open(os.path.join(source, "tests/project/data/project.qzi"), encoding="utf-8") as f:
        text = f.read()
    cut = text.index("<designflow>") + len("<designflow>") + 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:cut])


def prepare(case, program, source, work):
    """The program to start and its arguments for the case."""
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "data"))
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
    work = tempfile.mkdtemp(prefix="tarvosel-front-")
    processes = []
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_QPA", "DISPLAY", "WAYLAND", "XDG_"))}
        home = os.path.join(work, "home")
        command = prepare(case, program, source, work)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env.update({"HOME": home, "XDG_DATA_HOME": os.path.join(home, "data"),
                    "XDG_CONFIG_HOME": os.path.join(home, "config"), "XDG_CACHE_HOME": os.path.join(home, "cache"),
                    "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
                    # The program is ended from outside: its leaks at that moment mean nothing.
                    "ASAN_OPTIONS": "detect_leaks=0"})
        server, display = start_server(env)
        processes.append(server)
        env["DISPLAY"] = display
        if with_wm:
            processes.append(subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "yes"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
            wait_for("the window manager", lambda: window_manager_running(env), 30)
        # Its output goes to a file: a pipe nobody reads could fill and stop it.
        log_path = os.path.join(work, "program.log")
        with open(log_path, "w", encoding="utf-8") as log:
            app = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        processes.append(app)

        def alive():
            return app.poll() is None

        def message():
            return [w for w, p in client_windows(env).items()
                    if p["modal"] and p["viewable"] and p["title"] != "Splash"]

        # The main window is the program's one plain window besides the
        # splash; its title names the project only once its opening is done.
        def is_main(p):
            return p["viewable"] and not p["modal"] and p["title"] != "Splash"

        def splash_gone():
            shown = [p for p in client_windows(env).values() if p["viewable"]]
            return not any(p["title"] == "Splash" for p in shown) and any(is_main(p) for p in shown)

        try:
            wait_for("the start-up message", message, PATIENCE_S, alive)
            wait_for("the splash to close and the main window to show", splash_gone, PATIENCE_S, alive)
            # The main window's tab timer runs a second after its opening; both
            # it and the splash's closing have had time to act.
            time.sleep(1.5)
            if not alive():
                raise RuntimeError("the program ended")
        except RuntimeError as error:
            with open(log_path, encoding="utf-8", errors="replace") as log:
                output = log.read()
            raise RuntimeError("%s (exit code %s); its windows: %s; its output:\n%s"
                               % (error, app.poll(), client_windows(env), output)) from None
        windows = client_windows(env)
        messages = [w for w in message() if w in windows]
        mains = [w for w, p in windows.items() if is_main(p)]
        if len(messages) != 1 or len(mains) != 1:
            raise RuntimeError("expected one message and one main window, found %s" % windows)
        stack = top_levels(env)
        level = {wid: n for n, group in enumerate(stack) for wid in group}
        order = ["%s (%s)" % (windows[w]["title"], "message" if w in messages else "main window")
                 for group in stack for w in group if w in windows and windows[w]["viewable"]]
        if level[messages[0]] > level[mains[0]]:
            print("FAIL: the main window covers the open message; from the top: %s" % order)
            return False
        print("ok: the message stands over the main window; from the top: %s" % order)
        return True
    finally:
        for p in reversed(processes):
            p.send_signal(signal.SIGKILL)
            p.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in CASES or sys.argv[4] not in ("bare", "wm"):
        print(__doc__, file=sys.stderr)
        return 2
    program, source, case, mode = sys.argv[1:]
    return 0 if check(case, mode == "wm", os.path.abspath(program), source) else 1


if __name__ == "__main__":
    sys.exit(main())
