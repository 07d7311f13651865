#!/usr/bin/env python3
"""scripts/layers.py check: the real tree passes, and each kind of planted
include fails it in a copy of the tree."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(REPO, "scripts", "layers.py")
EXCEPTIONS = ".ci/layer-exceptions.txt"


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, "check", "--root", root],
                            capture_output=True, text=True, check=False)
    return result.returncode, result.stdout + result.stderr


class Tree:
    """A copy of the tree's src/, the guide and the exception list."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tintamo-layers-")
        shutil.copytree(os.path.join(REPO, "src"), os.path.join(self.root, "src"))
        for path in ("docs/architecture.md", EXCEPTIONS):
            if os.path.exists(os.path.join(REPO, path)):
                os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
                shutil.copy(os.path.join(REPO, path), os.path.join(self.root, path))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.root)

    def path(self, name):
        return os.path.join(self.root, name)

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return f.read()

    def write(self, name, text):
        os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)

    def append(self, name, text):
        self.assert_exists(name)
        with open(self.path(name), "a", encoding="utf-8") as f:
            f.write(text)

    def assert_exists(self, name):
        if not os.path.isfile(self.path(name)):
            raise AssertionError(f"the fixture's file {name} is gone from src/")

    def check(self):
        return run_check(self.root)


class LayersCheckTest(unittest.TestCase):
    def test_real_tree_passes(self):
        status, output = run_check(REPO)
        self.assertEqual(status, 0, output)

    def test_planted_includes_fail(self):
        # (file to plant in, its include line, what the report must name)
        cases = [
            ("src/sound/speaker.cpp", '#include "print/print_job.h"', "print is above sound"),
            ("src/sound/speaker.cpp", "#include <print/print_job.h>", "print is above sound"),
            ("src/sound/speaker.cpp", '#include "../print/print_job.h"', "print is above sound"),
            ("src/sound/speaker.cpp", '  #  include   "shell/startup.h"', "shell is above sound"),
            ("src/screen/dialogs.cpp", "#include <platform/internal/platform_state.h>", "internal part of platform/"),
            ("src/screen/dialogs.cpp", '#include "platform/hosting/host.h"', "does not use platform/hosting"),
            ("src/screen/dialogs.cpp", '#include "host/script/script.h"', "does not use host"),
            ("src/app/main.cpp", '#include "platform/internal/platform_state.h"', "internal part of platform/"),
            ("src/platform/machine/machine.h", '#include "platform/memory.h"', "above platform/machine"),
            ("src/platform/machine/machine.h", "#include <vprinter/interpreter.h>", "does not use vprinter"),
            ("src/platform/machine/machine.h", '#include "../ports.h"', "above platform/machine"),
            ("src/vprinter/interpreter.h", '#include "platform/machine/machine.h"', "does not use"),
            ("src/host/script/script.cpp", '#include "shell/startup.h"', "does not use shell"),
            ("src/demo/demo_hook.cpp", '#include "screen/dialogs.h"', "screen is above demo"),
            ("src/sound/speaker.cpp", "#include CONFIG_HEADER", "cannot read"),
            ("src/sound/speaker.cpp", '#include "../../tools/tool_command.h"', "from outside src/"),
        ]
        for path, line, named in cases:
            with self.subTest(path=path, line=line), Tree() as tree:
                tree.write("tools/tool_command.h", "#pragma once\n")
                tree.append(path, "\n" + line + "\n")
                status, output = tree.check()
                self.assertEqual(status, 1, output)
                self.assertIn(path, output)
                self.assertIn(named, output)

    def test_commented_out_include_passes(self):
        with Tree() as tree:
            tree.append("src/sound/speaker.cpp", '\n/* an old line:\n#include "print/print_job.h"\n*/\n')
            status, output = tree.check()
            self.assertEqual(status, 0, output)

    def test_new_folders(self):
        # (new files, whether the check passes, what the report must name)
        cases = [
            # A folder's own internal/ is open to it; another folder's is not.
            ({"src/resources/internal/heap_state.h": "#pragma once\n",
              "src/resources/heap_user.cpp": '#include "resources/internal/heap_state.h"\n'}, True, ""),
            ({"src/resources/internal/heap_state.h": "#pragma once\n",
              "src/picture/heap_user.cpp": '#include "../resources/internal/heap_state.h"\n'},
             False, "internal part of resources/"),
            # A new folder has to be placed in the layers file.
            ({"src/toys/toy.cpp": '#include "sound/speaker.h"\n'}, False, "src/toys: a folder that"),
            # Host folders: the shared one lies below the others; two hosts
            # do not include each other both ways.
            ({"src/host/common/keys.h": '#include "host/window/window.h"\n',
              "src/host/window/window.h": "#pragma once\n"}, False, "host/window is above host/common"),
            ({"src/host/common/keys.h": "#pragma once\n",
              "src/host/window/window.h": '#include "host/common/keys.h"\n'}, True, ""),
            ({"src/host/script/a.h": '#include "host/window/b.h"\n',
              "src/host/window/b.h": '#include "host/script/a.h"\n'}, False, "include each other"),
        ]
        for files, passes, named in cases:
            with self.subTest(files=sorted(files)), Tree() as tree:
                for path, text in files.items():
                    tree.write(path, text)
                status, output = tree.check()
                self.assertEqual(status, 0 if passes else 1, output)
                self.assertIn(named, output)

    def test_exception_lets_its_include_through_and_says_when_it_has_gone(self):
        with Tree() as tree:
            listed = tree.read(EXCEPTIONS) if os.path.exists(tree.path(EXCEPTIONS)) else ""
            tree.write(EXCEPTIONS, listed + "sound -> print/print_job.h\n")
            speaker = tree.read("src/sound/speaker.cpp")
            tree.append("src/sound/speaker.cpp", '\n#include "print/print_job.h"\n')
            status, output = tree.check()
            self.assertEqual(status, 0, output)
            self.assertIn("let through by .ci/layer-exceptions.txt: src/sound/speaker.cpp", output)

            tree.write("src/sound/speaker.cpp", speaker)
            status, output = tree.check()
            self.assertEqual(status, 0, output)
            self.assertIn("'sound -> print/print_job.h' is no longer needed", output)

    def test_guide_must_show_the_layers_file(self):
        with Tree() as tree:
            tree.append("src/layers.txt", "\nlayer extra\n  toys\n")
            status, output = tree.check()
            self.assertEqual(status, 1, output)
            self.assertIn("docs/architecture.md: its copy of src/layers.txt differs", output)

    def test_order_comes_from_the_layers_file(self):
        # Print and setup swapped in the file and the guide's copy: print's
        # include of setup now goes upward.
        with Tree() as tree:
            text = tree.read("src/layers.txt")
            swapped = text.replace("  print ", "  @@ ").replace("  setup ", "  print ").replace("  @@ ", "  setup ")
            self.assertNotEqual(swapped, text)
            tree.write("src/layers.txt", swapped)
            tree.write("docs/architecture.md", tree.read("docs/architecture.md").replace(text, swapped))
            status, output = tree.check()
            self.assertEqual(status, 1, output)
            self.assertIn("setup is above print", output)
            self.assertNotIn("differs", output)


if __name__ == "__main__":
    unittest.main()
