#!/usr/bin/env python3
"""Checks that the source folders include one another one way only.

Within a library, the folders below its src/ (core, json, net, ...) form
layers: a folder may include folders below it, never one that includes it
back. Where a library's folders have a fixed order (FOLDER_ORDER, lowest
first, the library's top folder above them all), a folder includes only the
folders before it. Across libraries the order is fixed (common, media, media graph, echo
cancellation, core protocol, client library, administrator core, GUI): a
library includes only libraries before it.

Prints every offending include (file, line, included header) and exits 1 when
there is one; exits 0 and prints one summary line otherwise.
Usage: check_layers.py [repository root]
"""
import os
import re
import sys
from collections import defaultdict

LIBRARY_ORDER = [
    "subm_common/src",
    "subm_libmediaelem/src",
    "subm_mediaprocgraph/src",
    "subm_libaec/src",
    "subm_merivo/orvanel_core/src",
    "orvanel_common/src",
    "admin/core/src",
    "admin/gui/src",
]
# The folders of a library's src in their order, lowest first; the files at
# the top of src sit above them all. A folder missing here is only checked
# for include cycles; a folder named here that has no files yet holds a place
# for the code to come (admin/gui/src/README.md says what each one holds).
FOLDER_ORDER = {
    "admin/gui/src": [
        "uirecords", "objects", "entries", "controller", "bridge", "editor", "entryobjects",
        "models", "logs", "datamanager", "diagnostics", "automation",
    ],
}
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative):
    """The layer folder of a path relative to a library's src ('' for files at the top)."""
    parts = relative.split("/")
    return parts[0] if len(parts) > 1 else ""


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    libraries = [lib for lib in LIBRARY_ORDER if os.path.isdir(os.path.join(root, lib))]
    rank = {lib: i for i, lib in enumerate(libraries)}

    files = {}  # library -> set of paths relative to its src
    for lib in libraries:
        base = os.path.join(root, lib)
        found = set()
        for directory, _, names in os.walk(base):
            for name in names:
                if name.endswith(SOURCE_ENDINGS):
                    found.add(os.path.relpath(os.path.join(directory, name), base))
        files[lib] = found

    def resolve(lib, including, target):
        """The library and path an include names: beside the file first, then the include paths."""
        local = os.path.normpath(os.path.join(os.path.dirname(including), target))
        if local in files[lib]:
            return lib, local
        if target in files[lib]:
            return lib, target
        for other in libraries:
            if target in files[other]:
                return other, target
        return None, None

    problems = []
    # (library, folder a, folder b) -> first include that makes a depend on b
    edges = defaultdict(dict)
    for lib in libraries:
        for relative in sorted(files[lib]):
            path = os.path.join(root, lib, relative)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    other, target = resolve(lib, relative, match.group(1))
                    if other is None:
                        continue
                    where = f"{lib}/{relative}:{number} includes {other}/{target}"
                    if rank[other] > rank[lib]:
                        problems.append(f"include against the library order: {where}")
                    elif other == lib:
                        a, b = folder_of(relative), folder_of(target)
                        if a != b and b not in edges[lib].get(a, {}):
                            edges[lib].setdefault(a, {})[b] = where

    # Includes against a library's folder order.
    for lib, order in FOLDER_ORDER.items():
        place = {folder: i for i, folder in enumerate(order)}
        place[""] = len(order)
        for a, targets in sorted(edges[lib].items()):
            for b, where in sorted(targets.items()):
                if a in place and b in place and place[b] > place[a]:
                    problems.append(f"include against the folder order: {where}")

    # Folders on a cycle: strongly connected components (iterative Tarjan).
    for lib in libraries:
        graph = edges[lib]
        nodes = set(graph) | {b for targets in graph.values() for b in targets}
        index, low, on_stack, stack, components = {}, {}, set(), [], []
        counter = 0
        for start in sorted(nodes):
            if start in index:
                continue
            work = [(start, iter(sorted(graph.get(start, {}))))]
            index[start] = low[start] = counter
            counter += 1
            stack.append(start)
            on_stack.add(start)
            while work:
                node, children = work[-1]
                advanced = False
                for child in children:
                    if child not in index:
                        index[child] = low[child] = counter
                        counter += 1
                        stack.append(child)
                        on_stack.add(child)
                        work.append((child, iter(sorted(graph.get(child, {})))))
                        advanced = True
                        break
                    if child in on_stack:
                        low[node] = min(low[node], index[child])
                if advanced:
                    continue
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    if len(component) > 1:
                        components.append(sorted(component))
        for component in components:
            names = ", ".join(f"{lib}/{c}" if c else f"{lib} (top)" for c in component)
            problems.append(f"folders that include one another: {names}")
            members = set(component)
            for a in component:
                for b, where in sorted(graph.get(a, {}).items()):
                    if b in members:
                        problems.append(f"  {where}")

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layers: {len(libraries)} libraries checked, no include cycle, no include against the library or folder order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
