"""The Wine rig ends every process it started, Wine's own services included."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402


def processes_of(prefix):
    pids = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + prefix).encode() in env:
            pids.append(int(pid))
    return pids


class RigTest(unittest.TestCase):
    def test_down_leaves_no_process_of_its_prefix(self):
        with qmrig.Rig() as rig:
            prefix = rig.prefix
            rig.wine(["cmd", "/c", "exit"], timeout=60)
            self.assertTrue(processes_of(prefix), "the rig's services should be running")
        qmrig.wait_until(lambda: not processes_of(prefix), timeout=10)
        self.assertEqual(processes_of(prefix), [])


if __name__ == "__main__":
    unittest.main()
