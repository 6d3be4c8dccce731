#!/usr/bin/env python3
"""The translation checker reads a language file as the program does: UTF-8
after a byte-order mark, ISO-8859-1 otherwise.  Run by CTest with the
source folder as the only argument."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_lng.py")
SHIPPED = os.path.join(ROOT, "data", "magyar.lng")
BOM = b"\xef\xbb\xbf"


class CheckLng(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        os.environ["HOME"] = self.tmp.name
        with open(SHIPPED, "rb") as f:
            self.shipped = f.read()

    def tearDown(self):
        self.tmp.cleanup()

    def check(self, data):
        path = os.path.join(self.tmp.name, "x.lng")
        with open(path, "wb") as f:
            f.write(data)
        run = subprocess.run([sys.executable, CHECKER, path], capture_output=True, text=True,
                             encoding="utf-8", errors="replace")
        return run.returncode, run.stdout

    def as_latin1(self):
        text = self.shipped[len(BOM):].decode("utf-8")
        for long_letter, stand_in in (("ő", "õ"), ("ű", "û"), ("Ő", "Õ"), ("Ű", "Û")):
            text = text.replace(long_letter, stand_in)
        return text.encode("latin-1")

    def test_shipped_file_is_clean(self):
        self.assertTrue(self.shipped.startswith(BOM))
        rc, out = self.check(self.shipped)
        self.assertEqual(rc, 0, out)
        self.assertIn("CLEAN", out)

    def test_latin1_rendering_is_clean_too(self):
        rc, out = self.check(self.as_latin1())
        self.assertEqual(rc, 0, out)
        self.assertIn("(ISO-8859-1)", out)

    def test_faults_of_each_encoding(self):
        line = "{16576, \"Csillagidő\"},".encode("utf-8")
        cases = [
            (self.shipped.replace(line, b'{16576, "Csillagid\xf5"},'), "is not UTF-8",
             "a Latin-1 byte after the mark: the program ignores that line"),
            (self.shipped.replace(line, "{16576, \"Csillagidõ\"},".encode("utf-8")), "write 'ő'",
             "the Latin-1 stand-in in a UTF-8 file"),
            (self.shipped[len(BOM):], "has no byte-order mark",
             "UTF-8 without the mark is read as Latin-1"),
            (self.shipped.replace(line, ("{16576, \"" + "ő" * 600 + "\"},").encode("utf-8")), "more than the 1023",
             "a text too long for its slot"),
        ]
        for data, message, why in cases:
            rc, out = self.check(data)
            self.assertEqual(rc, 1, why)
            self.assertIn(message, out, why)


if __name__ == "__main__":
    unittest.main()
