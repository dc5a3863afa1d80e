"""A display server that does not start is reported with its own error
output, by the end-to-end sessions and by the scripts' start_xvfb alike.

Each case puts a stand-in for the server first on PATH, which writes an
error as the real one does and ends:

    /usr/bin/python3 server_failures_test.py
"""

import os
import shutil
import subprocess
import tempfile
import unittest
from unittest import mock

import wayland_test
import x11_test

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.join(HERE, "..", "scripts", "lib.sh")
ERROR = "(EE) Fatal server error: stand-in for a server that cannot start"


class ServerFailureTest(unittest.TestCase):
    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="geschenk-fake-servers-")
        self.addCleanup(shutil.rmtree, self.bin)
        self.environment = mock.patch.dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"])
        self.environment.start()
        self.addCleanup(self.environment.stop)

    def fail_as(self, program):
        path = os.path.join(self.bin, program)
        with open(path, "w") as script:
            script.write(f"#!/bin/sh\necho '{ERROR}' >&2\nexit 1\n")
        os.chmod(path, 0o755)

    def test_sessions_show_the_servers_error_output(self):
        cases = [
            ("Xvfb", x11_test.X11Session, lambda session: session.start_display()),
            ("weston", wayland_test.WaylandSession, lambda session: session.start()),
        ]
        for program, new_session, start in cases:
            with self.subTest(program=program):
                self.fail_as(program)
                session = new_session()
                self.addCleanup(shutil.rmtree, session.workdir, True)
                self.addCleanup(session.stop)
                with self.assertRaises(RuntimeError) as raised:
                    start(session)
                self.assertIn("did not start", str(raised.exception))
                self.assertIn(ERROR, str(raised.exception))

    def test_the_scripts_start_xvfb_shows_its_error_output(self):
        self.fail_as("Xvfb")
        started = subprocess.run(
            ["bash", "-c", 'set -euo pipefail; source "$1"; start_xvfb; echo "DISPLAY=$DISPLAY"', "test", LIB],
            capture_output=True,
            text=True,
            timeout=60,
        )
        self.assertNotEqual(started.returncode, 0)
        self.assertNotIn("DISPLAY=", started.stdout)
        self.assertIn("Xvfb did not start", started.stderr)
        self.assertIn(ERROR, started.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
