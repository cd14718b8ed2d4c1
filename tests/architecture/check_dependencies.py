#!/usr/bin/env python3
"""Checks the libraries of src/ against the dependency table of docs/ARCHITECTURE.md.

Each library (add_library and target_sources in src/*/CMakeLists.txt) may include headers
and link libraries of its own and of the libraries the table lets it use, directly or through
them; no library includes a header of src/app. Each library links only the Qt modules its row
names. Every breach is printed with the file, the line and what it reaches; the exit status
is 1 when there is one.

Usage: check_dependencies.py [SOURCE_DIR] [--graph]   (--graph prints the include graph)
"""
import re
import sys
from pathlib import Path

BEGIN = "<!-- dependency table: begin -->"
END = "<!-- dependency table: end -->"
# "no Widgets" in a row's Qt column: the library must not reach Qt Widgets at all, neither by
# its own link nor through any library it may use (the location catalogue's data library).
NO_WIDGETS = "(no Widgets)"


def read_table(doc):
    """library -> (folder, set of libraries it may use, set of Qt modules it may link)."""
    text = doc.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        sys.exit(f"{doc}: no dependency table between {BEGIN} and {END}")
    table = {}
    for line in text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not cells[0].startswith("`"):
            continue
        name = cells[0].strip("`")
        uses = set(re.findall(r"`([\w-]+)`", cells[2]))
        no_widgets = "no Widgets" in cells[3]
        qt = set(re.findall(r"\b([A-Z]\w+)\b", cells[3].replace("no Widgets", "")))
        if no_widgets:
            qt.add(NO_WIDGETS)
        table[name] = (cells[1].strip("`/"), uses, qt)
    if not table:
        sys.exit(f"{doc}: the dependency table has no rows")
    return table


def closure(table):
    """library -> every library it may reach through the table."""
    reach = {}
    for lib in table:
        seen, todo = set(), list(table[lib][1])
        while todo:
            d = todo.pop()
            if d not in seen:
                seen.add(d)
                todo.extend(table.get(d, ("", set(), set()))[1])
        reach[lib] = seen
    return reach


def cmake_blocks(cmake):
    """(command, first argument, the other arguments) of each call in a CMakeLists.txt."""
    text = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8"))
    for m in re.finditer(r"\b(add_library|add_executable|target_sources|target_link_libraries)"
                         r"\s*\(([^)]*)\)", text):
        args = m.group(2).split()
        if args:
            yield m.group(1), args[0], args[1:]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parents[2])
    table = read_table(root / "docs" / "ARCHITECTURE.md")
    reach = closure(table)
    src = root / "src"
    owner = {}      # "folder/file" -> library or program
    links = {}      # library -> [(CMakeLists, linked name)]
    programs = set()
    interface = {}  # header -> header-only library
    errors = []
    for cmake in sorted(src.glob("*/CMakeLists.txt")):
        folder = cmake.parent.name
        for command, target, rest in cmake_blocks(cmake):
            if command == "add_executable":
                programs.add(target)
            if command in ("add_library", "add_executable", "target_sources"):
                for f in rest:
                    if re.search(r"\.(cpp|h)$", f):
                        owner.setdefault(f"{folder}/{f}", target)
            # A header-only library skyglass_<name> owns <folder>/<name>.h, also when another
            # library of the folder lists that header among its sources.
            if command == "add_library" and rest[:1] == ["INTERFACE"]:
                header = f"{folder}/{target.removeprefix('skyglass_')}.h"
                if (src / header).exists():
                    interface[header] = target
            if command == "target_link_libraries":
                links.setdefault(target, []).extend((cmake, n) for n in rest)

    owner.update(interface)
    libraries = {t for t in owner.values() if t not in programs}
    # A header the CMakeLists.txt does not list belongs to its folder's library when the
    # folder has only one.
    by_folder = {}
    for key, lib in owner.items():
        if lib not in programs:
            by_folder.setdefault(key.split("/")[0], set()).add(lib)
    for path in sorted(src.glob("*/*.h")):
        key = f"{path.parent.name}/{path.name}"
        libs = by_folder.get(path.parent.name, set())
        if key not in owner and len(libs) == 1:
            owner[key] = next(iter(libs))
    for lib in sorted(libraries - table.keys()):
        errors.append(f"{lib}: a library of src/ without a row in docs/ARCHITECTURE.md")
    for lib in sorted(table.keys() - libraries):
        errors.append(f"{lib}: a row in docs/ARCHITECTURE.md names no library of src/")

    for lib, linked in sorted(links.items()):
        if lib in programs or lib not in table:
            continue
        for cmake, name in linked:
            rel = cmake.relative_to(root)
            if name.startswith("skyglass_") and name != lib and name not in table[lib][1]:
                errors.append(f"{rel}: {lib} links {name}, which its row does not let it use")
            m = re.fullmatch(r"Qt6::(\w+)", name)
            if m and m.group(1) not in table[lib][2]:
                errors.append(f"{rel}: {lib} links {name}, a Qt module its row does not name")

    for lib, (_, _, qt) in sorted(table.items()):
        if NO_WIDGETS not in qt:
            continue
        for used in sorted(reach[lib]):
            if used in table and "Widgets" in table[used][2]:
                errors.append(f"docs/ARCHITECTURE.md: {lib} must link no Qt Widgets, but it may "
                              f"use {used}, which links them")

    graph = {}
    for path in sorted(src.glob("*/*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        key = f"{path.parent.name}/{path.name}"
        lib = owner.get(key)
        if lib is None:
            errors.append(f"src/{key}: in no library or program of its CMakeLists.txt")
            continue
        if lib in programs:
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = re.match(r'\s*#\s*include\s*"([\w-]+/[\w./-]+)"', line)
            if not m:
                continue
            header = m.group(1)
            used = owner.get(header)
            where = f"src/{key}:{n}: {lib} includes \"{header}\""
            if header.startswith("app/") and lib != "skyglass_app":
                errors.append(f"{where}: a header of src/app; only the program may include it")
            elif used is None:
                if (src / header).exists():
                    errors.append(f"{where}, which no library of src/ owns")
            elif used != lib and lib in table and used not in reach[lib]:
                errors.append(f"{where} of {used}, which its row does not let it use")
            if used and used != lib:
                graph.setdefault(lib, set()).add(used)

    if "--graph" in sys.argv:
        for lib in sorted(graph):
            print(f"{lib}: {' '.join(sorted(graph[lib]))}")
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} dependency breach(es); the allowed ones are in docs/ARCHITECTURE.md")
        return 1
    print(f"{len(libraries)} libraries of src/ follow docs/ARCHITECTURE.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
