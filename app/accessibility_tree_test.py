#!/usr/bin/python3
"""Reads the built window's accessibility tree as a screen reader does,
through AT-SPI on a session bus of its own, in a real X display (Xvfb), and
drives a whole run by the keyboard alone with xdotool: the files given on
the command line, one moved with Alt+Down, the text and output folder typed,
Start pressed with Enter, "Done." read and closed.

Usage: /usr/bin/python3 accessibility_tree_test.py BIN_FOLDER
       /usr/bin/python3 accessibility_tree_test.py --dump BIN_FOLDER
--dump prints the tree (role, name and description of every node) at
start-up and while "Done." is open, and checks nothing.

Exits 77 (skipped) with the reason when Debian's AT-SPI bindings are
missing or the session bus or the accessibility bus cannot start. It must
run under Debian's own /usr/bin/python3: another Python does not see the
bindings.
"""

import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
INSIDE_BUS = "BRINDLEWICK_ACCESSIBILITY_BUS"

# The main window's nodes at start-up, in the tree's order: depth, role,
# name, description. The list's rows and header are checked apart.
LIST_KEYS = "Delete removes the selected file; Alt+Up and Alt+Down move it up and down."
EXPECTED_WINDOW = [
    (0, "frame", "Brindlewick", ""),
    (1, "tree", "Files to process", "2 files. " + LIST_KEYS),
    (1, "push button", "Add Text File(s)", ""),
    (1, "push button", "Add All File(s) In Folder", ""),
    (1, "push button", "Clear List", ""),
    (1, "push button", "Load Sample/Example Files", ""),
    (1, "panel", "Apply Options", ""),
    (2, "radio button", "Append this to end of each line", ""),
    (2, "text", "Text to append to the end of each line", ""),
    (2, "radio button", "Append this to beginning of each line", ""),
    (2, "text", "Text to put at the beginning of each line", ""),
    (2, "radio button", "Append this to each line at this character position",
     "Inserts the text after the character position typed below"),
    (2, "text", "Text to insert at the character position", ""),
    (2, "label", "at this character position:", ""),
    (2, "text", "Character position", ""),
    (2, "radio button", "Append this to each line after these characters",
     "Inserts the text after every occurrence of the characters typed below"),
    (2, "text", "Text to insert after the characters", ""),
    (2, "label", "after these characters:", ""),
    (2, "text", "Characters to insert after", ""),
    (2, "radio button", "Append this to each line before these characters",
     "Inserts the text before every occurrence of the characters typed below"),
    (2, "text", "Text to insert before the characters", ""),
    (2, "label", "before these characters:", ""),
    (2, "text", "Characters to insert before", ""),
    (1, "panel", "Save Results To This Folder", ""),
    (2, "text", "Output folder", ""),
    (2, "push button", "Browse for the output folder", ""),
    (1, "push button", "Start Appending Text", ""),
    (1, "progress bar", "Progress", "Progress Bar"),
]
# Each label and the box it tells of.
EXPECTED_LABELS = {
    "at this character position:": "Character position",
    "after these characters:": "Characters to insert after",
    "before these characters:": "Characters to insert before",
}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


def enter_own_bus():
    """Runs this script again inside a session bus of its own."""
    if importlib.util.find_spec("pyatspi") is None:
        skip("Debian's python3-pyatspi is not installed for " + sys.executable)
    if shutil.which("dbus-run-session") is None:
        skip("dbus-run-session is not installed")
    probe = subprocess.run(["dbus-run-session", "--", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        skip("the session bus cannot start: " + probe.stderr.strip())
    os.environ[INSIDE_BUS] = "1"
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)  # the new session bus tells where its own is
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)


def check_accessibility_bus():
    """Skips unless the session bus starts the accessibility bus."""
    asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           capture_output=True, text=True)
    if asked.returncode != 0:
        skip("the accessibility bus cannot start: " + asked.stderr.strip())


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=30):
    """probe's first true answer, tried every 50 ms for at most seconds."""
    deadline = time.monotonic() + seconds
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


class Session:
    """The program in an X display of its own, and its node in AT-SPI."""

    def __init__(self, bin_folder, work, paths):
        import pyatspi  # only inside the bus: importing it connects
        self.pyatspi = pyatspi
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-dpi", "96",
             "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            display = display_pipe.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        os.mkdir(os.path.join(work, "runtime"), 0o700)
        self.env = dict(os.environ, DISPLAY=":" + display, HOME=work,
                        XDG_CONFIG_HOME=os.path.join(work, "config"),
                        XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.program = None
        try:
            self.program = subprocess.Popen([os.path.join(bin_folder, "brindlewick")] + paths,
                                            env=self.env)
            self.desktop = pyatspi.Registry.getDesktop(0)
            self.application = wait_for("the program in the AT-SPI registry",
                                        self.find_application)
            self.main_window_id = wait_for("the main window", lambda: self.windows()[:1])[0]
        except BaseException:
            self.close()  # nothing is left running, holding the test's output open
            raise

    def close(self):
        for process in (self.program, self.xvfb):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()

    def find_application(self):
        for application in self.desktop:
            if application is not None and application.get_process_id() == self.program.pid \
                    and application.childCount > 0:
                return application
        return None

    def windows(self):
        """The X windows of the program that show, the main window first."""
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                               str(self.program.pid)], env=self.env, capture_output=True,
                              text=True).stdout.split()

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30"] + list(keys), env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.env, check=True)

    def focus(self, window):
        """Gives an X window the keyboard, as a window manager would."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=True)

    def top_nodes(self):
        """The program's top-level nodes, read afresh."""
        self.application.clear_cache()
        return [self.application.getChildAtIndex(i) for i in range(self.application.childCount)]

    def node(self, role, name):
        """The first node with this role and name, read afresh, or None."""
        for top in self.top_nodes():
            for _, node in walk(top):
                if node.getRoleName() == role and node.name == name:
                    return node
        return None

    def focused(self):
        """The innermost node that has the keyboard focus, or None."""
        innermost = None
        for top in self.top_nodes():
            for _, node in walk(top):
                if node.getState().contains(self.pyatspi.STATE_FOCUSED):
                    innermost = node
        return innermost


def walk(node, depth=0):
    """Every node under node, node first, with its depth."""
    node.clear_cache()
    yield depth, node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def described(node):
    return [(depth, n.getRoleName(), n.name, n.description) for depth, n in walk(node)]


def print_tree(title, nodes):
    print(title)
    for depth, role, name, description in nodes:
        text = "%s%s \"%s\"" % ("  " * depth, role, name)
        print(text + (" (%s)" % description if description else ""))


def check(failures, what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


def controls_of(window):
    """The window's nodes without the list's rows and header."""
    return [row for row in described(window) if row[1] not in ("table cell", "table column header")]


def cells(session):
    tree = session.node("tree", "Files to process")
    return [tree.getChildAtIndex(i).name for i in range(tree.childCount)
            if tree.getChildAtIndex(i).getRoleName() == "table cell"]


def check_start(session, failures, paths):
    window = session.top_nodes()[0]
    check(failures, "the window at start-up", controls_of(window), EXPECTED_WINDOW)
    for label, box in EXPECTED_LABELS.items():
        node = session.node("label", label)
        targets = []
        for relation in node.getRelationSet() if node else []:
            if relation.getRelationType() == session.pyatspi.RELATION_LABEL_FOR:
                targets += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        check(failures, "what %r labels" % label, box in targets, True)
    check(failures, "the list's rows", cells(session), paths)


def run_by_keyboard(session, failures, paths, out):
    """From the list to "Done." by keys alone, reading "Done." and the bar."""
    session.focus(session.main_window_id)
    # The list has the focus, and the row that has it is selected.
    wait_for("the first row focused", lambda: getattr(session.focused(), "name", "") == paths[0])
    session.keys("alt+Down")
    wait_for("the moved row", lambda: cells(session) == [paths[1], paths[0]])
    # The four buttons, the chosen option, its text box.
    session.keys(*["Tab"] * 6)
    wait_for("the first text box focused", lambda: getattr(session.focused(), "name", "")
             == "Text to append to the end of each line")
    session.type(";")
    session.keys("Tab", "ctrl+a")
    session.type(out)
    session.keys("Tab", "Tab")
    wait_for("Start focused",
             lambda: getattr(session.focused(), "name", "") == "Start Appending Text")
    session.keys("Return")
    wait_for("\"Done.\"", lambda: len(session.windows()) == 2)
    alert = wait_for("\"Done.\" in AT-SPI", lambda: session.node("alert", "Brindlewick"))
    check(failures, "the box's text", "Done." in [name for _, _, name, _ in described(alert)], True)
    bar = session.node("progress bar", "Progress")
    check(failures, "the bar while \"Done.\" shows",
          (bar.description, bar.queryValue().currentValue),
          ("Processing: " + os.path.basename(paths[0]), 100.0))


def finish_run(session, failures, out):
    session.focus([window for window in session.windows() if window != session.main_window_id][0])
    session.keys("Return")
    wait_for("\"Done.\" closed", lambda: len(session.windows()) == 1)
    wait_for("the bar reset", lambda: session.node("progress bar", "Progress").description
             == "Progress Bar")
    check(failures, "the bar after the run",
          session.node("progress bar", "Progress").queryValue().currentValue, 0.0)
    written = {name: open(os.path.join(out, name), "rb").read() for name in os.listdir(out)}
    check(failures, "the outputs", written, {"a.txt": b"a;\r\n", "b.txt": b"b;\r\n"})


def main():
    dump = sys.argv[1:2] == ["--dump"]
    arguments = sys.argv[2:] if dump else sys.argv[1:]
    if len(arguments) != 1:
        sys.exit(__doc__)
    if os.environ.get(INSIDE_BUS) != "1":
        enter_own_bus()
    check_accessibility_bus()
    work = tempfile.mkdtemp(prefix="brindlewick-accessibility-")
    out = os.path.join(work, "out")
    os.mkdir(out)
    paths = []
    for name in ("a.csv", "b.csv"):
        paths.append(os.path.join(work, name))
        with open(paths[-1], "wb") as source:
            source.write(name[0].encode())
    session = None
    failures = []
    try:
        session = Session(os.path.abspath(arguments[0]), work, paths)
        if dump:
            print_tree("At start-up:", described(session.top_nodes()[0].parent))
        else:
            check_start(session, failures, paths)
        run_by_keyboard(session, failures, paths, out)
        if dump:
            print_tree("While \"Done.\" shows:", described(session.application))
        finish_run(session, failures, out)
    except Failure as failure:
        failures.append(str(failure))
    finally:
        if failures and session is not None:
            print_tree("The program's tree:", described(session.application))
        if session is not None:
            session.close()
        shutil.rmtree(work, ignore_errors=True)
    if dump:
        return
    for failure in failures:
        print("FAILED " + failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
