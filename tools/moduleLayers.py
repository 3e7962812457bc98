#!/usr/bin/env python3
"""The module layering check.

Reads the module manifest the build writes (<build>/modules.json, cmake/ModuleManifest.cmake)
and the sources it names, then:

  check  fails unless every `#include "..."` of a module names a header of the module itself or
         of a module it links directly (INTERFACE libraries such as `shared` pass their links
         on); unless the library graph has no cycle, the folders' graph has no cycle and no
         module of `shared` links a module outside it; and, with --doc, unless the module graph
         drawn in the document is the one the build declares.
         Tools (tools/) are no production code: they may link any module below the client,
         and no production module links a tool.
  graph  prints the module graph of the production code (src/, platform/), lowest layer first,
         then the tools' libraries.
"""

import argparse
import json
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
GRAPH_BEGIN = "<!-- module graph (tools/moduleLayers.py graph) -->"
GRAPH_END = "<!-- end of module graph -->"
PRODUCTION_ROOTS = ("src/", "platform/")
# The layers of the production code, lowest first; a module links only modules of its own
# layer or of layers below it.
LAYERS = ("platform/host/core", "src/common", "src/CH", "platform", "src/client")
LIBRARY_TYPES = ("STATIC_LIBRARY", "INTERFACE_LIBRARY", "OBJECT_LIBRARY")
# Build and test tools of our own: not production code, drawn after it.
TOOLS = "tools"
CLIENT = "src/client"


class Project:
    def __init__(self, manifest_path, source_root):
        self.root = Path(source_root)
        with open(manifest_path, encoding="utf-8") as manifest:
            entries = json.load(manifest)["modules"]
        self.modules = {entry["name"]: entry for entry in entries}
        # Bare header name -> (include path, module) for every module with an include root.
        self.exported = {}
        for module in entries:
            if "headerDir" not in module:
                continue
            prefix = module["headerPrefix"]
            for header in sorted((self.root / module["headerDir"]).glob("*.h")):
                spelled = f"{prefix}/{header.name}" if prefix else header.name
                self.exported.setdefault(spelled, []).append(module["name"])

    def is_library(self, name):
        return self.modules[name]["type"] in LIBRARY_TYPES

    def owners_of_file(self, relative):
        """The modules a header in the source tree belongs to: the library whose include root
        shows its folder, else the targets with sources in that folder."""
        folder = str(Path(relative).parent)
        exporting = [m for m, e in self.modules.items() if e.get("headerDir") == folder]
        if exporting:
            return exporting
        return [m for m, e in self.modules.items() if any(str(Path(s).parent) == folder for s in e["sources"])]

    def owners_of_include(self, including, spelled):
        beside = (self.root / including).parent / spelled
        if beside.is_file():
            relative = beside.resolve().relative_to(self.root.resolve())
            return str(relative), self.owners_of_file(relative)
        return spelled, self.exported.get(spelled, [])

    def visible(self, name):
        """The module itself and what it links directly; an INTERFACE library passes its
        links on, as it has no code of its own."""
        seen = {name}
        pending = list(self.modules[name]["deps"])
        while pending:
            dep = pending.pop()
            if dep in seen or dep not in self.modules:
                continue
            seen.add(dep)
            if self.modules[dep]["type"] == "INTERFACE_LIBRARY" and "headerDir" not in self.modules[dep]:
                pending.extend(self.modules[dep]["deps"])
        return seen

    def files_of(self, name):
        """The sources of a module and the headers its include root shows."""
        module = self.modules[name]
        files = [s for s in module["sources"] if s.endswith((".cpp", ".h"))]
        if "headerDir" in module:
            folders = [module["headerDir"]]
        else:
            # A program's own headers, which its sources include by their bare names.
            exported = {e.get("headerDir") for e in self.modules.values()}
            folders = [f for f in {str(Path(s).parent) for s in module["sources"]} if f not in exported]
        for folder in folders:
            files += [str(h.relative_to(self.root)) for h in sorted((self.root / folder).glob("*.h"))]
        return sorted(set(files))

    def library_deps(self, name):
        return sorted(d for d in self.modules[name]["deps"] if d in self.modules and self.is_library(d))


def include_problems(project):
    problems = []
    for name in sorted(project.modules):
        allowed = project.visible(name)
        for relative in project.files_of(name):
            text = (project.root / relative).read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                spelled = match.group(1)
                if not spelled.endswith(".h"):
                    continue  # a fragment the build generates beside its one user, not a header
                line = text.count("\n", 0, match.start()) + 1
                header, owners = project.owners_of_include(relative, spelled)
                if not owners:
                    problems.append(f'{relative}:{line}: "{spelled}" is no header of any module')
                elif not allowed.intersection(owners):
                    problems.append(
                        f'{relative}:{line}: {name} includes "{spelled}" of {" or ".join(sorted(owners))}, '
                        f"which it does not link"
                    )
    return problems


def find_cycle(nodes, edges):
    """A cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt) :] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(nodes):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def layer_of(module):
    """The index in LAYERS of a production module's layer."""
    for index, layer in enumerate(LAYERS):
        if module["folder"] == layer or module["folder"].startswith(layer + "/"):
            return index
    raise ValueError(f"{module['name']} ({module['folder']}) is in no layer")


def in_folder(module, folder):
    return module["folder"] == folder or module["folder"].startswith(folder + "/")


def libraries_under(project, roots):
    return sorted(
        name
        for name, module in project.modules.items()
        if module["folder"].startswith(roots) and project.is_library(name) and "headerDir" in module
    )


def production(project):
    return libraries_under(project, PRODUCTION_ROOTS)


def tools(project):
    return libraries_under(project, (TOOLS + "/",))


def graph_problems(project):
    problems = []
    libraries = [name for name in project.modules if project.is_library(name)]
    edges = {name: project.library_deps(name) for name in libraries}
    cycle = find_cycle(libraries, edges)
    if cycle:
        problems.append("the modules depend on each other in a cycle: " + " -> ".join(cycle))

    names = set(production(project))
    for name in sorted(names):
        for dep in edges[name]:
            if dep in names and layer_of(project.modules[dep]) > layer_of(project.modules[name]):
                problems.append(
                    f"{name} ({LAYERS[layer_of(project.modules[name])]}) links {dep} of the layer above "
                    f"({LAYERS[layer_of(project.modules[dep])]})"
                )

    tool_names = set(tools(project))
    for name in sorted(names):
        for dep in edges[name]:
            if dep in tool_names:
                problems.append(f"{name} is production code but links the tool {dep}")
    for name in sorted(tool_names):
        for dep in edges[name]:
            if dep in names and in_folder(project.modules[dep], CLIENT):
                problems.append(f"{name} ({TOOLS}) links {dep} of the client ({CLIENT}); tools link only what is below it")

    if "shared" in project.modules:
        shared = set(project.modules["shared"]["deps"])
        for name in sorted(shared):
            for dep in edges.get(name, []):
                if dep not in shared and "headerDir" in project.modules[dep]:
                    problems.append(f"{name} is server code (shared) but links {dep}, which is not")
    return problems


def layered_order(project, names):
    """Lowest first: a module comes after everything it links; ties by name."""
    level = {}

    def depth(name):
        if name not in level:
            deps = [d for d in project.library_deps(name) if d in names]
            level[name] = 1 + max((depth(d) for d in deps), default=-1)
        return level[name]

    return sorted(names, key=lambda n: (depth(n), n))


def draw_graph(project):
    names = set(production(project))
    tool_names = set(tools(project))
    drawn = names | tool_names
    order = layered_order(project, drawn)
    groups = [(layer, [n for n in order if n in names and layer_of(project.modules[n]) == index])
              for index, layer in enumerate(LAYERS)]
    groups.append((TOOLS, [n for n in order if n in tool_names]))
    lines = []
    for title, members in groups:
        if not members:
            continue
        lines.append(title)
        width = max(len(n) for n in members)
        for name in members:
            deps = [d for d in project.library_deps(name) if d in drawn]
            arrow = f" -> {', '.join(deps)}" if deps else ""
            lines.append(f"  {name.ljust(width) if deps else name}{arrow}")
    return "\n".join(lines) + "\n"


def doc_problems(project, doc_path):
    text = Path(doc_path).read_text(encoding="utf-8")
    pattern = re.escape(GRAPH_BEGIN) + r"\n```text\n(.*?)```\n" + re.escape(GRAPH_END)
    drawn = re.search(pattern, text, re.DOTALL)
    if not drawn:
        return [f"{doc_path}: no module graph between {GRAPH_BEGIN} and {GRAPH_END}"]
    if drawn.group(1) != draw_graph(project):
        return [f"{doc_path}: the module graph is out of date; draw it again with tools/moduleLayers.py graph"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=("check", "graph"))
    parser.add_argument("--manifest", required=True, help="modules.json of a configured build")
    parser.add_argument("--source", required=True, help="the source tree the manifest describes")
    parser.add_argument("--doc", help="a document holding the module graph (check only)")
    args = parser.parse_args()

    project = Project(args.manifest, args.source)
    if args.command == "graph":
        sys.stdout.write(draw_graph(project))
        return 0
    problems = include_problems(project) + graph_problems(project)
    if args.doc:
        problems += doc_problems(project, args.doc)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s)")
        return 1
    print(f"{len(project.modules)} modules keep their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
