# SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later

"""A real screen reader on the private desktop: Orca, speaking through a speech-dispatcher
of its own whose only voice writes every utterance to a file, one line each, as a listener
would hear it (after speech-dispatcher has put punctuation into words). Nothing is played:
the audio, should any be made, goes to ALSA's null device."""

import contextlib
import os
import re
import subprocess
import tempfile
import time

import processes
from polling import wait_until

START_TIMEOUT = 30.0
SPEECH_TIMEOUT = 10.0
# How long Orca must stay silent before what it said about an action counts as all it said.
QUIET_TIME = 0.8

# Orca speaks in the language the locale names; in the C locale it would tell
# speech-dispatcher the language is "C", and symbols would come out as "?".
ORCA_LANGUAGE = "en_US:en"

# Each utterance is printed on a line of its own. The module cuts a message at these
# delimiters; a character that never occurs keeps every utterance whole.
_NEVER_SPOKEN = "\x1f"


def _speechd_conf(folder):
    return f"""LogLevel 3
LogDir "{folder}/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule "transcript"
DefaultLanguage "en"
"""


def _transcript_conf(transcript):
    # sd_generic runs the command for each utterance with $DATA quoted for the shell.
    return f"""GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {transcript}"
GenericMaxChunkLength 100000
GenericDelimiters "{_NEVER_SPOKEN}"
AddVoice "en" "male1" "transcript"
DefaultVoice "transcript"
"""


def heard(line):
    """An utterance as compared: blanks collapsed, and the full stop that marks where Orca
    lets the voice pause left off."""
    return re.sub(r"\s+", " ", line).strip().removesuffix(".").strip()


class Transcript:
    """What the screen reader has said so far, line by line."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as file:
            return [heard(line) for line in file.read().splitlines() if line.strip()]

    def mark(self):
        """A place in the transcript: what is said after it is what a later action caused."""
        return len(self.lines())

    def since(self, mark):
        return self.lines()[mark:]

    def wait_for(self, mark, expected, what, timeout=SPEECH_TIMEOUT):
        """Waits until every utterance of `expected` has been said after `mark`, in order,
        then until the screen reader has fallen silent, and returns all it said."""
        def said_in_order():
            said = self.since(mark)
            position = 0
            for utterance in said:
                if position < len(expected) and utterance == expected[position]:
                    position += 1
            return position == len(expected)
        try:
            wait_until(said_in_order, what, timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}: expected {expected}, heard {self.since(mark)}") \
                from None
        return self.wait_for_silence(mark)

    def wait_for_silence(self, mark, timeout=SPEECH_TIMEOUT):
        """Waits until nothing new has been said for QUIET_TIME; returns what was said after
        `mark`."""
        last = [len(self.lines()), time.monotonic()]

        def quiet():
            count = len(self.lines())
            if count != last[0]:
                last[:] = [count, time.monotonic()]
            return time.monotonic() - last[1] >= QUIET_TIME
        wait_until(quiet, "the screen reader to fall silent", timeout)
        return self.since(mark)


@contextlib.contextmanager
def screen_reader(desktop_env, workdir):
    """Starts speech-dispatcher and Orca on the desktop; yields the transcript once Orca has
    said that it is on. Both are ended on the way out."""
    folder = tempfile.mkdtemp(prefix="screen-reader-", dir=workdir)
    conf = os.path.join(folder, "speechd")
    os.makedirs(os.path.join(conf, "modules"))
    os.makedirs(os.path.join(folder, "log"))
    transcript = Transcript(os.path.join(folder, "spoken.txt"))
    open(transcript.path, "w").close()
    with open(os.path.join(conf, "speechd.conf"), "w") as file:
        file.write(_speechd_conf(folder))
    with open(os.path.join(conf, "modules", "transcript.conf"), "w") as file:
        file.write(_transcript_conf(transcript.path))
    socket = os.path.join(folder, "speechd.sock")
    home = os.path.join(folder, "home")
    os.mkdir(home)
    env = dict(desktop_env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               SPEECHD_ADDRESS=f"unix_socket:{socket}", LANGUAGE=ORCA_LANGUAGE)
    started = []
    try:
        with open(os.path.join(folder, "speech-dispatcher.out"), "wb") as log:
            started.append(processes.spawn(
                ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                 "--communication-method", "unix_socket", "--socket-path", socket],
                env, stdout=log, stderr=subprocess.STDOUT))
        wait_until(lambda: os.path.exists(socket), "speech-dispatcher's socket", START_TIMEOUT)
        with open(os.path.join(folder, "orca.out"), "wb") as log:
            started.append(processes.spawn(
                ["orca", "--user-prefs", os.path.join(home, "orca"),
                 "--debug-file", os.path.join(folder, "orca-debug.out")],
                env, stdout=log, stderr=subprocess.STDOUT))
        wait_until(lambda: "Screen reader on" in transcript.lines(), "Orca to start speaking",
                   START_TIMEOUT)
        yield transcript
    finally:
        for process in reversed(started):
            processes.end_process_group(process)
