# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A definition file named on the command line: the window shows that file, not the one
beside the program; a named file that is missing is reported, naming it, and ends the
program with status 1."""

import os
import tempfile

import suite
from fixtures import FOUR_FLAGS, Definitions, FlagDefinition
from suite import QuilloxTestCase

# Distinct from FOUR_FLAGS, which lies beside the program in every case here.
MY_GAME = Definitions("My own game", (
    FlagDefinition("Alpha", "The first of mine"),
    FlagDefinition("Beta", "The second of mine"),
    FlagDefinition("Gamma", "The third of mine"),
))


class CommandLineTest(QuilloxTestCase):
    def test_window_shows_the_named_file(self):
        with tempfile.TemporaryDirectory(dir=suite.workdir) as folder:
            named = os.path.join(folder, "my game.ini")
            with open(named, "wb") as file:
                file.write(MY_GAME.file_bytes())
            with self.running(FOUR_FLAGS, arguments=[named]) as user:
                self.assertEqual(user.window.title(), MY_GAME.title)
                rows = [(row.weight, row.name, row.description) for row in user.window.rows()]
                self.assertEqual(rows, [(str(2 ** k), flag.name, flag.description)
                                        for k, flag in enumerate(MY_GAME.flags)])
                self.assertEqual(user.window.value_text(), "0")
                user.screenshot("command-line-named-file")

    def test_missing_named_file_is_reported_and_ends_with_status_1(self):
        named = os.path.join(suite.workdir, "no such game.ini")
        with self.running(FOUR_FLAGS, main_window=False, arguments=[named]) as user:
            box = user.wait_for_error_box()
            texts = box.texts()
            self.assertTrue(any("file not found" in text for text in texts), texts)
            self.assertTrue(any(named in text for text in texts), texts)
            self.assertEqual(user.shown_window_names(), ["Quillox"],
                             "only the error box shows; the window never appears")
            user.screenshot("command-line-missing-file")
            user.dismiss_error_box()
            self.assertEqual(user.process.exit_status(), 1)
            self.assertIn("quillox: file not found: ", user.process.stderr_text())
            self.assertIn(named, user.process.stderr_text())
