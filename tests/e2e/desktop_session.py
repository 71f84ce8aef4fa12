"""A private desktop for one test run: an X display, a D-Bus session (which starts
the accessibility bus on demand) and the application under test, all ended on exit."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class DesktopSession:
    def __init__(self, log_path, width=1600, height=1000):
        self.log_path = log_path  # output of the display and the buses
        self.width = width
        self.height = height
        self.root = tempfile.mkdtemp(prefix="quorvane-e2e-")
        self.framebuffer_dir = os.path.join(self.root, "fb")
        self.env = None
        self._processes = []  # (name, Popen), ended in reverse order

    # Xvfb keeps its screen in an XWD file under framebuffer_dir, which the
    # screenshots read directly.
    def start(self, timeout=20):
        os.makedirs(self.framebuffer_dir)
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        read_end, write_end = os.pipe()
        xvfb = self._spawn(
            "Xvfb",
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-fbdir", self.framebuffer_dir,
             "-nolisten", "tcp", "-noreset"],
            os.environ.copy(), pass_fds=(write_end,))
        os.close(write_end)
        display = self._read_line(read_end, timeout, xvfb)
        os.close(read_end)

        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY")}
        env.update({
            "DISPLAY": ":" + display,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
            "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
            "XDG_DATA_HOME": os.path.join(self.root, "data"),
            "NO_AT_BRIDGE": "0",
        })
        read_end, write_end = os.pipe()
        bus = self._spawn(
            "dbus-daemon",
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            env, pass_fds=(write_end,))
        os.close(write_end)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, timeout, bus)
        os.close(read_end)
        self.env = env

    def launch(self, argv, extra_env, log_path):
        env = dict(self.env)
        env.update(extra_env)
        with open(log_path, "wb") as log:
            return self._spawn(argv[0], argv, env, stdout=log, stderr=subprocess.STDOUT)

    def screen_file(self):
        return os.path.join(self.framebuffer_dir, "Xvfb_screen0")

    def end(self, process):
        """Ends a process that launch() started, with everything in its group."""
        self._end_group(process)
        self._processes = [entry for entry in self._processes if entry[1] is not process]

    def stop(self):
        # Each process leads its own group: the app's web renderers and the
        # accessibility bus services started by the session bus go with it.
        for name, process in reversed(self._processes):
            self._end_group(process)
        self._processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)

    def _spawn(self, name, argv, env, **kwargs):
        if "stdout" not in kwargs:
            with open(self.log_path, "ab") as log:
                return self._spawn(name, argv, env, stdout=log, stderr=subprocess.STDOUT, **kwargs)
        process = subprocess.Popen(argv, env=env, start_new_session=True,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append((name, process))
        return process

    @staticmethod
    def _read_line(fd, timeout, process):
        deadline = time.monotonic() + timeout
        data = b""
        os.set_blocking(fd, False)
        while b"\n" not in data:
            if process.poll() is not None:
                raise RuntimeError(f"{process.args[0]} exited with {process.returncode}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"{process.args[0]} did not start in {timeout} s")
            try:
                chunk = os.read(fd, 256)
                data += chunk
            except BlockingIOError:
                time.sleep(0.05)
        return data.split(b"\n", 1)[0].decode().strip()

    @staticmethod
    def _end_group(process, grace=10):
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            pass
