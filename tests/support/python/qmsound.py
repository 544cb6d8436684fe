"""Sound in the Wine rig: a real-time sink for streaming tests, and measurements of captured WAVs.

The rig's ALSA file sink (QM_WAV_OUT) writes what a program plays, but consumes it faster than real
time; streaming buffers refilled by a timer need a true timeline. A private PulseAudio server whose
pipe sink is paced by the system clock gives one: it writes its mix, silence included, to a FIFO
at 44.1 kHz whether or not anything plays, and a reader copies the FIFO to a file, so an offset in
that file is a moment of the run."""
import math
import os
import struct
import subprocess
import wave

import qmrig

RATE = 44100
FRAME_BYTES = 4  # 16-bit stereo
FULL = 0.5 / 2 ** 0.5  # RMS of the fixtures' -6 dBFS sine
# Wine asks the server for 30 ms of buffering, which a busy machine misses now and then (the sink
# then plays a few milliseconds of silence); a client-side latency of 100 ms rides that out.
CLIENT_LATENCY_MS = "100"


def player():
    """The program that plays one sound file through the engine's buffers (qmsound.cpp)."""
    return os.path.join(qmrig.build_dir(), "tests", "support", "qmsound.exe")


def fixture(name):
    """A sound fixture of the build tree, as the player under Wine names it."""
    return qmrig.to_windows_path(os.path.join(qmrig.build_dir(), "fixtures", "sound", name))


def realtime_sound(rig):
    """Sends the rig's sound to a private PulseAudio pipe sink (the rig ends the server and the
    reader on exit; the server's socket and state live in the rig's folder)."""
    pulse = os.path.join(rig.state, "pulse")
    os.makedirs(os.path.join(pulse, "home"), exist_ok=True)
    os.makedirs(os.path.join(pulse, "run"), mode=0o700, exist_ok=True)
    sock = os.path.join(pulse, "native")
    fifo = os.path.join(pulse, "sink.fifo")
    rig.capture = os.path.join(pulse, "sink.raw")
    os.mkfifo(fifo)
    with open(rig.capture, "wb") as out:
        rig.procs.append(subprocess.Popen(["cat", fifo], stdin=subprocess.DEVNULL, stdout=out))
    penv = dict(os.environ, HOME=os.path.join(pulse, "home"),
                XDG_RUNTIME_DIR=os.path.join(pulse, "run"))
    penv.pop("PULSE_SERVER", None)
    p = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "--log-target=file:" + os.path.join(pulse, "log"),
         "-L", "module-pipe-sink sink_name=qm file=%s format=s16le rate=%d channels=2 "
               "use_system_clock_for_timing=yes" % (fifo, RATE),
         "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % sock],
        env=penv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rig.procs.append(p)
    if not qmrig.wait_until(lambda: os.path.exists(sock) and os.path.getsize(rig.capture) > 0,
                            timeout=10):
        raise RuntimeError("pulseaudio did not start")
    rig.env["PULSE_SERVER"] = "unix:" + sock
    rig.env["PULSE_LATENCY_MSEC"] = CLIENT_LATENCY_MS
    # Only this rig's prefix (a copy of the template) plays through PulseAudio.
    rig.import_reg('[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Audio"="pulse"\n')


class Recording:
    """Writes what the real-time sink played while the block ran to a WAV file."""

    def __init__(self, rig, path):
        self.rig, self.path, self.start = rig, path, 0

    def _size(self):
        return os.path.getsize(self.rig.capture) // FRAME_BYTES * FRAME_BYTES

    def __enter__(self):
        self.start = self._size()
        return self

    def __exit__(self, *exc):
        # The server's buffering and the FIFO hold the last moments for a little while: the
        # recording ends once the sink has written half a second more of its timeline (at once
        # in real time, later on a busy machine).
        tail = self._size() + RATE // 2 * FRAME_BYTES
        if not qmrig.wait_until(lambda: self._size() >= tail, timeout=30, step=0.05):
            raise RuntimeError("the real-time sink stopped writing")
        end = self._size()
        with open(self.rig.capture, "rb") as f:
            f.seek(self.start)
            pcm = f.read(end - self.start)
        with wave.open(self.path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm)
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


def decode_ogg(path, wav_path):
    """The frames of an Ogg Vorbis file as oggdec decodes it, as stereo (mono doubled)."""
    subprocess.run(["oggdec", "-Q", "-o", wav_path, path], check=True, timeout=60)
    _, channels, frames = read_wav(wav_path)
    return frames if channels == 2 else [(f[0], f[0]) for f in frames]


def follow(captured, expected, tolerance=4, block=32):
    """Walks expected through captured from its first sound, block by block, sample for sample
    (within tolerance). Captured frames of silence that expected lacks are passed over: they are
    the sound server's underruns, not lost or repeated sound. Returns (expected frames found in
    order, silent frames passed over between them, the captured index after the last one found),
    or None when captured has no sound."""
    i = next((k for k, f in enumerate(captured) if f[0] or f[1]), None)
    if i is None:
        return None
    # The first sound may be a sample or two after the first expected frame that is not zero.
    lead = next((k for k, f in enumerate(expected) if f[0] or f[1]), 0)
    i = max(0, i - lead)
    j = inserted = pending = 0
    while j < len(expected) and i < len(captured):
        n = min(block, len(expected) - j, len(captured) - i)
        same = next((k for k in range(n) if not _close(captured[i + k], expected[j + k],
                                                        tolerance)), n)
        if same:
            # What matched, up to the block's end or to a gap (an underrun within the block, or
            # the silence after a stop).
            inserted += pending
            pending = 0
            i += same
            j += same
        elif _close(captured[i], (0, 0), tolerance):
            pending += 1
            i += 1
        else:
            break
    return j, inserted, i - pending


def _close(a, b, tolerance):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def peak(frames):
    return max((max(abs(f[0]), abs(f[1])) for f in frames), default=0)


def tone_amplitude(frames, freq, channel=0):
    """The amplitude (of full scale) of one frequency in the frames, by a Goertzel filter over a
    Hann window, so that a strong tone a few bins away leaks little into it."""
    n = len(frames)
    if n < 2:
        return 0.0
    w = 2 * math.pi * freq / RATE
    coeff = 2 * math.cos(w)
    s1 = s2 = 0.0
    weight = 0.0
    for i, f in enumerate(frames):
        h = 0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))
        weight += h
        s0 = f[channel] / 32768.0 * h + coeff * s1 - s2
        s2, s1 = s1, s0
    power = s1 * s1 + s2 * s2 - coeff * s1 * s2
    return 2 * math.sqrt(max(power, 0.0)) / weight
