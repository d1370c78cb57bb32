"""The program on an X server of its own, as a user's desktop starts it.

Xvfb on a free display, with or without a window manager (matchbox), a home
of its own, the program's output in a file; the program's windows read from
the server as the window manager sees them.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Long enough for a sanitized build's start on a busy machine.
PATIENCE_S = 45


def run(args, env, **kw):
    return subprocess.run(args, env=env, capture_output=True, text=True, **kw)


def start_server(env):
    """An X server on a free display; returns (process, display)."""
    read, write = os.pipe()
    # -noreset: the checks connect and leave again and again; without it the
    # server resets each time the last client leaves, and a program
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


def wait_for(what, test, seconds=PATIENCE_S, alive=lambda: True):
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


class Session:
    """A work folder with a home, an X server, a window manager if asked, and the program once started."""

    def __init__(self, prefix, with_wm):
        self.with_wm = with_wm
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.home = os.path.join(self.work, "home")
        self.log_path = os.path.join(self.work, "program.log")
        self.app = None
        self._processes = []
        os.makedirs(os.path.join(self.home, "data"))
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_QPA", "DISPLAY", "WAYLAND", "XDG_")) and k not in ("LPDEST", "PRINTER")}
        env.update({"HOME": self.home, "XDG_DATA_HOME": os.path.join(self.home, "data"),
                    # The machine's printers stay out of sight: a socket that is not
                    # there, so the print dialog offers the PDF file alone.
                    "CUPS_SERVER": os.path.join(self.work, "no-printers", "cups.sock"),
                    "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
                    "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                    "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb",
                    # The program is ended from outside: its leaks at that moment mean nothing.
                    "ASAN_OPTIONS": "detect_leaks=0"})
        self.env = env
        try:
            server, display = start_server(env)
            self._processes.append(server)
            env["DISPLAY"] = display
            if with_wm:
                self._processes.append(subprocess.Popen(["matchbox-window-manager", "-use_titlebar", "yes"], env=env,
                                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
                wait_for("the window manager", lambda: window_manager_running(env), 30)
        except BaseException:
            self.close()
            raise

    def start(self, command, cwd=None):
        # Its output goes to a file: a pipe nobody reads could fill and stop it.
        with open(self.log_path, "w", encoding="utf-8") as log:
            self.app = subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT, cwd=cwd)
        self._processes.append(self.app)

    def alive(self):
        return self.app is not None and self.app.poll() is None

    def windows(self):
        return client_windows(self.env)

    def wait(self, what, test, seconds=PATIENCE_S):
        return wait_for(what, test, seconds, self.alive)

    def wait_for_the_splash_to_close(self):
        """The splash comes at the start and goes two seconds later; until then
        it takes the keyboard. It maps now just before the main window, now just
        after, so a main window seen alone may still have the splash to come."""
        def splash():
            return any(p["viewable"] and p["title"] == "Splash" for p in self.windows().values())

        self.wait("the splash", splash)
        self.wait("the splash to close", lambda: not splash())

    def keys(self, *keys):
        """Types keys as the keyboard does, into the window with the focus.

        Without a window manager nobody gives the focus back to a window when
        the one above it closes: the user clicks into the program's top window
        first, and so does this."""
        if not self.with_wm:
            windows = self.windows()
            top = [w for group in top_levels(self.env) for w in group if windows.get(w, {}).get("viewable")]
            if top:
                run(["xdotool", "windowfocus", "--sync", str(top[0])], self.env, check=True)
        run(["xdotool", "key", "--clearmodifiers", "--delay", "80"] + list(keys), self.env, check=True)

    def failure(self, error):
        """The error with the program's exit code, windows and output, for the test's report."""
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            output = log.read()
        code = self.app.poll() if self.app else None
        return RuntimeError("%s (exit code %s); its windows: %s; its output:\n%s"
                            % (error, code, client_windows(self.env), output))

    def close(self):
        for p in reversed(self._processes):
            if p.poll() is None:
                p.send_signal(signal.SIGKILL)
            p.wait()
        self._processes = []
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


def main(check, doc):
    """The command line of a check that runs without and with a window manager:
    SCRIPT PROGRAM SOURCE_DIR {bare|wm}; check(with_wm, program, source) says
    whether it held."""
    if len(sys.argv) != 4 or sys.argv[3] not in ("bare", "wm"):
        print(doc, file=sys.stderr)
        return 2
    program, source, mode = sys.argv[1:]
    return 0 if check(mode == "wm", os.path.abspath(program), source) else 1
