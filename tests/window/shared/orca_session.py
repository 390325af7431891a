"""Orca in a test's private session (session.sh), in the Russian locale of
a pupil's session: speech-dispatcher writing each utterance to a file, and
Orca at its defaults started apart from any Orca the user runs.

Orca will not start beside another Orca of the same user: bin/orca looks for
one with `pgrep -u UID -x orca`, which reads every process of /proc, and with
--replace it would end that one. The test's Orca is never given --replace;
it runs in a PID namespace of its own with its own /proc, where pgrep finds
none but itself, so the user's screen reader is neither seen nor ended.
"""
import locale
import os
import subprocess
from pathlib import Path

from atspi_game import check, wait_until

# A pupil's session: Orca speaks Russian and passes the locale's language
# ("ru", then "ru-RU") to speech-dispatcher.
PUPIL_LOCALE = "ru_RU.UTF-8"
# The languages the file module declares, each in UTF-8: speech-dispatcher
# 0.12's generic module writes an utterance in a language it does not list in
# ISO-8859-1, every Cyrillic letter as "?". Orca passes the language of the
# locale, and in a session of LANG=C.UTF-8 "c" (Orca 48) or "en" and "en-US"
# (Orca 43, whose Python reads C.UTF-8 as en_US).
MODULE_LANGUAGES = ("ru", "ru-RU", "c", "en", "en-US")

# How long an utterance takes to say: a key that comes in the meantime cancels
# it as it would cancel a voice, and it is never written.
SPEAKING_TIME = 0.2


def speak_as_a_pupil():
    """The session's locale from here on is the pupil's: for speech-dispatcher,
    Orca, the game and this script's own reading of role names."""
    available = subprocess.run(["locale", "-a"], capture_output=True, encoding="utf-8").stdout.split()
    normalized = PUPIL_LOCALE.lower().replace("utf-8", "utf8")
    check(normalized in (name.lower() for name in available),
          f"the locale {PUPIL_LOCALE} is missing: tools/install-deps.sh generates it")
    os.environ["LANG"] = os.environ["LC_ALL"] = PUPIL_LOCALE
    locale.setlocale(locale.LC_ALL, "")


class Speech:
    """Speech-dispatcher with a private configuration whose one output module
    appends each utterance to a file, and a sound device that swallows all."""

    def __init__(self, session, home):
        self.spoken = home / "spoken.txt"
        self.spoken.touch()
        (home / ".asoundrc").write_text("pcm.!default { type null }\nctl.!default { type null }\n")
        config = home / "speechd"
        log = config / "log"  # speech-dispatcher aborts when its log folder is missing
        (config / "modules").mkdir(parents=True)
        log.mkdir()
        (config / "speechd.conf").write_text(
            f'LogLevel 3\nLogDir "{log}"\nAudioOutputMethod "alsa"\n'
            'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nDefaultLanguage "en"\n')
        languages = "".join(f'GenericLanguage "{language}" "{language}" "utf-8"\nAddVoice "{language}" "MALE1" "file"\n'
                            for language in MODULE_LANGUAGES)
        (config / "modules" / "file.conf").write_text(
            f"GenericExecuteSynth \"sleep {SPEAKING_TIME} && printf '%s\\\\n' \\'$DATA\\' >> {self.spoken}\"\n"
            + languages)
        self.process = session.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                                      str(config), "--log-dir", str(log)])
        socket = Path(os.environ["XDG_RUNTIME_DIR"]) / "speech-dispatcher" / "speechd.sock"
        wait_until("speech-dispatcher's socket", lambda: self._running() and socket.exists())

    def _running(self):
        check(self.process.poll() is None, f"speech-dispatcher ended with code {self.process.returncode}")
        return True

    def lines(self):
        # The module's printf may still be writing a long utterance, in parts
        # that can split a letter: only the lines it has ended are heard.
        written = self.spoken.read_bytes()
        return written[:written.rfind(b"\n") + 1].decode("utf-8").splitlines()


def apart(arguments):
    """The command that runs arguments in a PID namespace with a /proc of its
    own: as root directly, otherwise in a user namespace of its own whose one
    user is the caller. A shell stays the namespace's first process, so that
    the program is not its init: it takes its signals as anywhere else, and
    when the shell ends the kernel ends whatever is left in the namespace."""
    if os.geteuid() == 0:
        namespace = ["unshare", "--pid", "--fork", "--mount-proc"]
    else:
        namespace = ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc"]
    tried = subprocess.run([*namespace, "true"], capture_output=True, encoding="utf-8")
    check(tried.returncode == 0,
          f"Orca cannot be started apart from the user's own Orca ({' '.join(namespace)}: "
          f"{tried.stderr.strip() or tried.returncode}), and the user's screen reader is never ended")
    return [*namespace, "/bin/sh", "-c", '"$@"; exit $?', "sh", *arguments]


def start_orca(session, home, speech=True):
    """Orca with key echo and braille off, so that no first start asks
    anything; without speech for a stand-in that only has to run."""
    settings = home / ".local" / "share" / "orca"
    settings.mkdir(parents=True)
    enabled = "true" if speech else "false"
    (settings / "user-settings.conf").write_text(
        '{"general": {"enableKeyEcho": false, "enableBraille": false, "enableSpeech": ' + enabled + ','
        ' "speechServerFactory": "orca.speechdispatcherfactory"},'
        ' "profiles": {"default": {"profile": ["Default", "default"]}},'
        ' "pronunciations": {}, "keybindings": {}}\n')
    # Never --replace: it would end every other Orca of the user.
    arguments = ["orca"]
    # Orca's own account of each event it handled, for a run looked into by hand.
    if os.environ.get("DROBI_ORCA_DEBUG"):
        arguments += ["--debug-file", os.environ["DROBI_ORCA_DEBUG"]]
    return session.start(apart(arguments))
