"""Sound in the Wine rig: a real-time sink for streaming tests, and measurements of captured WAVs.

The rig's ALSA file sink (QM_WAV_OUT) writes what a program plays, but consumes it faster than real
time; streaming buffers refilled by a timer need a true timeline, which a private PulseAudio null
sink gives. Recordings of it are made with parec."""
import os
import signal
import struct
import subprocess
import time

import qmrig


def realtime_sound(rig):
    """Sends the rig's sound to a private PulseAudio null sink (the rig ends it on exit)."""
    pulse = os.path.join(rig.state, "pulse")
    os.makedirs(os.path.join(pulse, "home"), exist_ok=True)
    os.makedirs(os.path.join(pulse, "run"), mode=0o700, exist_ok=True)
    sock = os.path.join(pulse, "native")
    penv = dict(os.environ, HOME=os.path.join(pulse, "home"),
                XDG_RUNTIME_DIR=os.path.join(pulse, "run"))
    p = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", "module-null-sink sink_name=qm rate=44100 channels=2",
         "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % sock],
        env=penv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rig.procs.append(p)
    if not qmrig.wait_until(lambda: os.path.exists(sock), timeout=10):
        raise RuntimeError("pulseaudio did not start")
    rig.env["PULSE_SERVER"] = "unix:" + sock
    # Only this rig's prefix (a copy of the template) plays through PulseAudio.
    rig.import_reg('[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Audio"="pulse"\n')


class Recording:
    """Captures the real-time sink to a WAV file while the block runs."""

    def __init__(self, rig, path):
        self.rig, self.path, self.proc = rig, path, None

    def __enter__(self):
        self.proc = subprocess.Popen(
            ["parec", "-d", "qm.monitor", "--format=s16le", "--rate=44100", "--channels=2",
             "--file-format=wav", self.path],
            env=self.rig.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.rig.procs.append(self.proc)
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        time.sleep(0.3)
        self.proc.send_signal(signal.SIGINT)
        self.proc.wait(timeout=10)
        return False


def read_wav(path):
    """(rate, channels, samples as a list of tuples) of a 16-bit WAV; tolerates unfinished
    headers (a size of 0 or past the end)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, rate, channels, pcm = 12, 44100, 2, b""
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size] if cid != b"data" else data[pos + 8:]
        if cid == b"fmt ":
            channels, rate = struct.unpack("<HI", body[2:8])
        elif cid == b"data":
            if 0 < size <= len(body):
                body = body[:size]
            pcm = body
            break
        pos += 8 + size + (size & 1)
    n = len(pcm) // (2 * channels)
    values = struct.unpack("<%dh" % (n * channels), pcm[:n * 2 * channels])
    frames = [values[i * channels:(i + 1) * channels] for i in range(n)]
    return rate, channels, frames


def sounding(frames, threshold=300, block=441):
    """(first, last) frame of the blocks whose peak exceeds threshold, or None."""
    first = last = None
    for start in range(0, len(frames), block):
        chunk = frames[start:start + block]
        if max(max(abs(v) for v in f) for f in chunk) > threshold:
            if first is None:
                first = start
            last = start + len(chunk)
    return None if first is None else (first, last)


def silent_gaps(frames, first, last, block=441, threshold=300):
    """Number of silent blocks between first and last."""
    gaps = 0
    for start in range(first, last - block, block):
        chunk = frames[start:start + block]
        if max(max(abs(v) for v in f) for f in chunk) <= threshold:
            gaps += 1
    return gaps


def frequency(frames, channel=0, hysteresis=200):
    """From the zero crossings; small values around zero (the mixer's noise) do not count."""
    crossings, state = 0, 0
    for f in frames:
        v = f[channel]
        now = 1 if v > hysteresis else -1 if v < -hysteresis else state
        if state and now != state:
            crossings += 1
        state = now
    return crossings / 2.0 * 44100 / max(1, len(frames))


def rms(frames, channel=0):
    if not frames:
        return 0.0
    return (sum((f[channel] / 32768.0) ** 2 for f in frames) / len(frames)) ** 0.5
