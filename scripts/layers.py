#!/usr/bin/env python3
"""The include layers of src/, read from src/layers.txt and the code.

  layers.py check [--root DIR] [--compile-commands FILE]
      every #include of src/ against the layers; the guide's copy of the
      layers file; fails (status 1) on any violation
  layers.py graph [--root DIR]
      the folder graph (from -> to, number of includes) and the pairs of
      folders that include each other both ways
  layers.py files FROM TO [--root DIR]
      which files of folder FROM include which headers of folder TO

Includes are resolved as the compiler resolves them: "..." first beside the
including file, then in the include roots; <...> in the include roots only.
The roots of src/ are src/ itself, or those that the build's
compile_commands.json gives its files. An include found in no root is a
system header and is not checked.
"""

import argparse
import json
import os
import re
import shlex
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
LAYERS_FILE = "src/layers.txt"
GUIDE_FILE = "docs/architecture.md"
GUIDE_MARK = "<!-- src/layers.txt -->"
EXCEPTIONS_FILE = ".ci/layer-exceptions.txt"

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:([<"])([^>"]*)[>"]|(\S.*))')


class Layers:
    """The parsed layers file: each folder pattern's layer, rank and line."""

    def __init__(self, path):
        self.path = path
        self.entries = []  # (pattern, layer, rank, line number)
        self.uses = {}  # layer -> folder patterns it may include
        self.errors = []
        layer = None
        rank = 0
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].rstrip()
                if not line.strip():
                    continue
                words = line.split()
                if not raw[0].isspace():
                    if words[0] != "layer" or len(words) < 2 or (len(words) > 2 and words[2] != "uses"):
                        self.errors.append(f"{path}:{number}: expected 'layer NAME [uses FOLDER...]'")
                        continue
                    layer, rank = words[1], 0
                    self.uses[layer] = words[3:]
                    continue
                if layer is None:
                    self.errors.append(f"{path}:{number}: a folder before the first layer")
                    continue
                rank += 1
                for pattern in words:
                    self.entries.append((pattern, layer, rank, number))

    def place(self, folder):
        """The entry of `folder`: the exact name before a wildcard; an
        internal/ folder that no line names goes with its owner."""
        entry = self.named_place(folder)
        owner = internal_owner(folder)
        if entry is None and owner:
            entry = self.place(owner)
        return entry

    def named_place(self, folder):
        for exact in (True, False):
            for entry in self.entries:
                pattern = entry[0]
                if exact and pattern == folder:
                    return entry
                if not exact and pattern.endswith("/*"):
                    base = pattern[:-2]
                    if folder == base or folder.startswith(base + "/"):
                        return entry
        return None

    def uses_folder(self, layer, folder):
        return any(p in ("*", folder) or (p.endswith("/*") and (folder + "/").startswith(p[:-1]))
                   for p in self.uses.get(layer, []))


def strip_block_comments(text):
    """The text with /* */ comments blanked, line ends kept."""
    return re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)


def source_files(src):
    for directory, subdirs, files in os.walk(src):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(directory, name)


def include_roots(repo, compile_commands):
    """The project's include roots of src/'s files, relative to the repo."""
    if not compile_commands:
        return ["src"]
    with open(compile_commands, encoding="utf-8") as f:
        commands = json.load(f)
    src = os.path.realpath(os.path.join(repo, "src"))
    roots = []
    for command in commands:
        path = os.path.realpath(os.path.join(command["directory"], command["file"]))
        if not path.startswith(src + os.sep):
            continue
        args = command.get("arguments") or shlex.split(command["command"])
        for i, arg in enumerate(args):
            for flag in ("-I", "-iquote", "-isystem", "-idirafter"):
                if arg.startswith(flag):
                    value = arg[len(flag):] or (args[i + 1] if i + 1 < len(args) else "")
                    value = os.path.realpath(os.path.join(command["directory"], value))
                    inside = os.path.relpath(value, os.path.realpath(repo))
                    if not inside.startswith("..") and inside not in roots:
                        roots.append(inside)
    return roots or ["src"]


class Include:
    def __init__(self, file, line, text, target):
        self.file = file  # relative to the repo
        self.line = line
        self.text = text  # as written, with its quotes or brackets
        self.target = target  # the file it reaches, relative to the repo


def read_includes(repo, roots):
    """Every project include of src/, and the lines no check can read."""
    includes, unreadable = [], []
    for path in source_files(os.path.join(repo, "src")):
        rel = os.path.relpath(path, repo)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip_block_comments(f.read())
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            if m.group(3) is not None:
                unreadable.append(f"{rel}:{number}: an include the check cannot read: {line.strip()}")
                continue
            quote, name = m.group(1), m.group(2)
            places = [os.path.dirname(rel)] if quote == '"' else []
            target = None
            for place in places + roots:
                candidate = os.path.normpath(os.path.join(place, name))
                if os.path.isfile(os.path.join(repo, candidate)):
                    target = candidate
                    break
            if target is not None:
                shown = f'"{name}"' if quote == '"' else f"<{name}>"
                includes.append(Include(rel, number, shown, target))
    return includes, unreadable


def folder_of(path):
    """The folder under src/ that holds `path` (given relative to the repo)."""
    return os.path.dirname(os.path.relpath(path, "src"))


def header_name(path):
    return os.path.relpath(path, "src")


def load_exceptions(path):
    """(folder, header) pairs whose includes are let through for now."""
    allowed = []
    if path and os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            for raw in f:
                line = raw.split("#", 1)[0].split()
                if len(line) == 3 and line[1] == "->":
                    allowed.append((line[0], line[2]))
    return allowed


def internal_owner(folder):
    """For a folder inside some X/internal, X ("" for a top internal/)."""
    parts = folder.split("/")
    if "internal" not in parts:
        return None
    return "/".join(parts[: parts.index("internal")])


def violation(layers, source, target):
    """Why folder `source` may not include folder `target`, or None."""
    owner = internal_owner(target)
    if owner is not None and not (source == owner or source.startswith(owner + "/") or owner == ""):
        return f"{target} is the internal part of {owner}/"
    from_place, to_place = layers.place(source), layers.place(target)
    if to_place is None:
        return f"{target} is not in {LAYERS_FILE}"
    _, from_layer, from_rank, from_line = from_place
    _, to_layer, to_rank, to_line = to_place
    if from_layer == to_layer:
        if to_rank > from_rank or to_line == from_line:
            return None
        return f"{target} is above {source} in the {from_layer} layer"
    if layers.uses_folder(from_layer, target):
        return None
    return f"the {from_layer} layer does not use {target} (of the {to_layer} layer)"


def folder_edges(includes):
    edges = {}
    for inc in includes:
        a, b = folder_of(inc.file), folder_of(inc.target)
        if a != b:
            edges.setdefault((a, b), []).append(inc)
    return edges


def check_guide(repo, layers_text):
    path = os.path.join(repo, GUIDE_FILE)
    if not os.path.isfile(path):
        return [f"{GUIDE_FILE}: missing"]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if GUIDE_MARK not in lines:
        return [f"{GUIDE_FILE}: no '{GUIDE_MARK}' line before its copy of {LAYERS_FILE}"]
    start = lines.index(GUIDE_MARK) + 1
    if start >= len(lines) or not lines[start].startswith("```"):
        return [f"{GUIDE_FILE}: a fenced block must follow '{GUIDE_MARK}'"]
    end = start + 1
    while end < len(lines) and not lines[end].startswith("```"):
        end += 1
    shown = "\n".join(lines[start + 1 : end]) + "\n"
    if shown != layers_text:
        return [f"{GUIDE_FILE}: its copy of {LAYERS_FILE} differs from the file; paste the file there"]
    return []


def check(repo, compile_commands, exceptions_path):
    failures, notes = [], []
    layers_path = os.path.join(repo, LAYERS_FILE)
    layers = Layers(layers_path)
    failures += layers.errors
    with open(layers_path, encoding="utf-8") as f:
        failures += check_guide(repo, f.read())

    roots = include_roots(repo, compile_commands)
    includes, unreadable = read_includes(repo, roots)
    failures += unreadable

    sources = [os.path.relpath(f, repo) for f in source_files(os.path.join(repo, "src"))]
    folders = sorted({folder_of(path) for path in sources})
    for folder in folders:
        if layers.place(folder) is None:
            failures.append(f"src/{folder or '.'}: a folder that {LAYERS_FILE} does not place")
    for pattern, _, _, number in layers.entries:
        base = pattern[:-2] if pattern.endswith("/*") else pattern
        if base not in folders:
            notes.append(f"{LAYERS_FILE}:{number}: no folder src/{base} yet")

    exceptions = load_exceptions(exceptions_path)
    used = set()
    for inc in includes:
        if not inc.target.startswith("src/"):
            failures.append(f"{inc.file}:{inc.line}: includes {inc.text}, {inc.target}, from outside src/")
            continue
        source, target = folder_of(inc.file), folder_of(inc.target)
        if source == target or layers.place(source) is None:
            continue
        why = violation(layers, source, target)
        if why is None:
            continue
        message = f"{inc.file}:{inc.line}: {source} includes {inc.text}: {why}"
        exception = (source, header_name(inc.target))
        if exception in exceptions:
            used.add(exception)
            notes.append(f"violation let through by {EXCEPTIONS_FILE}: {message}")
        else:
            failures.append(message)
    for source, header in exceptions:
        if (source, header) not in used:
            notes.append(f"{EXCEPTIONS_FILE}: '{source} -> {header}' is no longer needed; delete it")

    edges = folder_edges(includes)
    for (a, b), incs in sorted(edges.items()):
        if a < b and (b, a) in edges:
            pa, pb = layers.place(a), layers.place(b)
            if not pa or not pb or violation(layers, a, b) or violation(layers, b, a):
                continue  # reported above, include by include
            if pa[3] == pb[3] and not pa[0].endswith("/*"):
                continue
            back = edges[(b, a)][0]
            failures.append(f"{a} and {b} include each other ({incs[0].file}:{incs[0].line}, "
                            f"{back.file}:{back.line}); only folders written on one line may")

    for note in notes:
        print(f"note: {note}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"layers: {len(failures)} violation(s); the order is in {LAYERS_FILE}, the graph in "
              "scripts/include-graph.sh", file=sys.stderr)
        return 1
    print(f"layers: {len(includes)} includes of src/ keep to {LAYERS_FILE} (include roots: {', '.join(roots)})")
    return 0


def graph(repo):
    includes, _ = read_includes(repo, ["src"])
    edges = folder_edges(includes)
    print("# folder -> folder (number of #include lines)")
    for (a, b), incs in sorted(edges.items()):
        print(f"{a:<18} -> {b:<18} ({len(incs)})")
    print()
    print("# folders that include each other both ways")
    pairs = [f"{a} <-> {b}" for (a, b) in sorted(edges) if a < b and (b, a) in edges]
    for pair in pairs:
        print(pair)
    print(f"two-way pairs: {len(pairs)}")
    return 0


def files(repo, source, target):
    includes, _ = read_includes(repo, ["src"])
    for inc in includes:
        if folder_of(inc.file) == source and folder_of(inc.target) == target:
            print(f"{os.path.relpath(inc.file, 'src')}: {header_name(inc.target)}")
    return 0


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["check", "graph", "files"])
    parser.add_argument("folders", nargs="*")
    parser.add_argument("--root", default=here, help="the tree to read (default: this checkout)")
    parser.add_argument("--compile-commands", help="the build's compile_commands.json, for the include roots")
    parser.add_argument("--exceptions", help=f"includes let through for now (default: ROOT/{EXCEPTIONS_FILE})")
    args = parser.parse_args()
    repo = os.path.abspath(args.root)
    if args.command == "check":
        exceptions = args.exceptions or os.path.join(repo, EXCEPTIONS_FILE)
        return check(repo, args.compile_commands, exceptions)
    if args.command == "graph":
        return graph(repo)
    if len(args.folders) != 2:
        parser.error("files takes FROM and TO")
    return files(repo, *args.folders)


if __name__ == "__main__":
    sys.exit(main())
