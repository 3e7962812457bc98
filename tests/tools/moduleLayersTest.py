#!/usr/bin/env python3
"""The layering check on small made-up projects: what it lets pass and each fault it reports."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "moduleLayers.py"


def module(name, folder, deps=(), sources=(), kind="STATIC_LIBRARY", exported=True):
    entry = {"name": name, "type": kind, "folder": folder, "sources": list(sources), "deps": list(deps)}
    if exported:
        prefix = folder.split("/", 1)[1] if folder.startswith(("src/", "tests/")) else folder
        entry.update(headerDir=folder, headerPrefix=prefix)
    return entry


# A small sound project: host core, a data module, a rule sheet above it, an engine module,
# the `shared` aggregate, a client module, a tool linking below the client and a test program
# with a header of its own.
SOUND_FILES = {
    "platform/host/core/Log.h": "",
    "platform/host/core/Log.cpp": '#include "platform/host/core/Log.h"\n',
    "src/common/data/Rows.h": '#include "platform/host/core/Log.h"\n',
    "src/common/data/Rows.cpp": '#include "common/data/Rows.h"\n',
    "src/CH/ch_sheet/Sheet.h": '#include "common/data/Rows.h"\n',
    "src/CH/ch_sheet/Sheet.cpp": '#include "CH/ch_sheet/Sheet.h"\n',
    "platform/engine/Node.h": '#include "platform/host/core/Log.h"\n',
    "platform/engine/Node.cpp": '#include "platform/engine/Node.h"\n',
    "tests/CH/ch_sheet/Fixture.h": '#include "CH/ch_sheet/Sheet.h"\n',
    "tests/CH/ch_sheet/SheetTest.cpp": '#include "Fixture.h"\n#include "common/data/Rows.h"\n',
    "src/client/page/Page.h": '#include "platform/engine/Node.h"\n',
    "src/client/page/Page.cpp": '#include "client/page/Page.h"\n',
    "tools/server/Server.h": '#include "CH/ch_sheet/Sheet.h"\n',
    "tools/server/Server.cpp": '#include "tools/server/Server.h"\n#include "platform/engine/Node.h"\n',
}


def sound_modules():
    return [
        module("host_core", "platform/host/core", sources=["platform/host/core/Log.cpp"]),
        module("common_data", "src/common/data", ["host_core"], ["src/common/data/Rows.cpp"]),
        module("ch_sheet", "src/CH/ch_sheet", ["common_data"], ["src/CH/ch_sheet/Sheet.cpp"]),
        module("engine", "platform/engine", ["host_core"], ["platform/engine/Node.cpp"]),
        module("shared", "", ["host_core", "common_data", "ch_sheet"], kind="INTERFACE_LIBRARY", exported=False),
        module("client_page", "src/client/page", ["engine"], ["src/client/page/Page.cpp"]),
        module("tool_server", "tools/server", ["ch_sheet", "engine"], ["tools/server/Server.cpp"]),
        module(
            "test_sheet",
            "tests/CH/ch_sheet",
            ["ch_sheet", "common_data"],
            ["tests/CH/ch_sheet/SheetTest.cpp"],
            kind="EXECUTABLE",
            exported=False,
        ),
    ]


class ModuleLayersTest(unittest.TestCase):
    @staticmethod
    def run_tool(verb, files, modules, doc=None):
        """Writes a small project and its manifest, and runs the tool's verb over it."""
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text, encoding="utf-8")
            manifest = root / "modules.json"
            manifest.write_text(json.dumps({"modules": modules}), encoding="utf-8")
            command = [sys.executable, str(TOOL), verb, "--manifest", str(manifest), "--source", str(root)]
            if doc is not None:
                (root / "doc.md").write_text(doc, encoding="utf-8")
                command += ["--doc", str(root / "doc.md")]
            return subprocess.run(command, capture_output=True, text=True)

    def run_check(self, files, modules, doc=None):
        result = self.run_tool("check", files, modules, doc)
        return result.returncode, result.stdout

    def graph_of(self, files, modules):
        result = self.run_tool("graph", files, modules)
        result.check_returncode()
        return result.stdout

    def test_a_sound_project_passes(self):
        code, out = self.run_check(SOUND_FILES, sound_modules())
        self.assertEqual(code, 0, out)

    def test_each_fault_is_reported(self):
        cases = [
            (
                "an include of a module reached only through another",
                {"src/CH/ch_sheet/Sheet.cpp": '#include "platform/host/core/Log.h"\n'},
                lambda modules: None,
                'src/CH/ch_sheet/Sheet.cpp:1: ch_sheet includes "platform/host/core/Log.h" of host_core, '
                "which it does not link",
            ),
            (
                "a header no module shows",
                {"src/common/data/Rows.cpp": '#include "common/data/Missing.h"\n'},
                lambda modules: None,
                '"common/data/Missing.h" is no header of any module',
            ),
            (
                "a test's header that includes what the test does not link",
                {"tests/CH/ch_sheet/Fixture.h": '#include "platform/engine/Node.h"\n'},
                lambda modules: None,
                'test_sheet includes "platform/engine/Node.h" of engine',
            ),
            (
                "the game data linking a rule sheet above it",
                {},
                lambda modules: modules[1]["deps"].append("ch_sheet"),
                "common_data (src/common) links ch_sheet of the layer above (src/CH)",
            ),
            (
                "server code linking the engine",
                {},
                lambda modules: modules[2]["deps"].append("engine"),
                "ch_sheet is server code (shared) but links engine, which is not",
            ),
            (
                "production code linking a tool",
                {},
                lambda modules: modules[3]["deps"].append("tool_server"),
                "engine is production code but links the tool tool_server",
            ),
            (
                "a tool linking the client",
                {},
                lambda modules: modules[6]["deps"].append("client_page"),
                "tool_server (tools) links client_page of the client (src/client); tools link only what is below it",
            ),
            (
                "modules linking each other",
                {},
                lambda modules: modules[0]["deps"].append("common_data"),
                "the modules depend on each other in a cycle: common_data -> host_core -> common_data",
            ),
        ]
        for what, changed_files, change_modules, expected in cases:
            with self.subTest(what):
                modules = sound_modules()
                change_modules(modules)
                code, out = self.run_check({**SOUND_FILES, **changed_files}, modules)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_the_document_must_draw_the_declared_graph(self):
        graph = self.graph_of(SOUND_FILES, sound_modules())
        self.assertEqual(
            graph,
            "platform/host/core\n  host_core\nsrc/common\n  common_data -> host_core\n"
            "src/CH\n  ch_sheet -> common_data\nplatform\n  engine -> host_core\n"
            "src/client\n  client_page -> engine\ntools\n  tool_server -> ch_sheet, engine\n",
        )
        begin, end = "<!-- module graph (tools/moduleLayers.py graph) -->", "<!-- end of module graph -->"
        current = f"# Design\n\n{begin}\n```text\n{graph}```\n{end}\n"
        self.assertEqual(self.run_check(SOUND_FILES, sound_modules(), current)[0], 0)
        stale = current.replace("  ch_sheet -> common_data\n", "")
        code, out = self.run_check(SOUND_FILES, sound_modules(), stale)
        self.assertEqual(code, 1, out)
        self.assertIn("the module graph is out of date", out)


if __name__ == "__main__":
    unittest.main()
