"""The stage's pixel probes on a 16-bit display: the Windows test program's stage cases, which the
Wine tests run on the 32-bit (8888) screen, run again in a rig whose screen gives DirectDraw 565."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support", "python"))
import qmrig  # noqa: E402

CASES = "Scripts/StageScriptTest.*:StageTest.*:ObjectSurfaceTest.*"


class StageFormats(unittest.TestCase):
    def test_the_stage_cases_pass_in_565(self):
        exe = os.path.join(qmrig.build_dir(), "tests", "game_win32_tests.exe")
        with qmrig.Rig(depth=16) as rig:
            r = rig.wine([exe, "--gtest_filter=" + CASES], timeout=500, cwd=rig.state,
                         env={"QM_EXPECT_FORMAT": "565"})
            self.assertEqual(r.returncode, 0, r.stdout[-4000:])
            self.assertIn("[  PASSED  ]", r.stdout)
            # The cases ran: every suite of the filter is in the report.
            for suite in ("StageScriptTest", "StageTest", "ObjectSurfaceTest"):
                self.assertIn(suite, r.stdout)


if __name__ == "__main__":
    unittest.main()
