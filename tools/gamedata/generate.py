#!/usr/bin/env python3
"""Writes the editable sources of the game's twenty tables to res/DataSrc/ (UTF-8, LF).

Run it after changing the generator; commit its output together with the change. The build
converts the sources to the shipped form (GBK, CR LF) in the resource folder:

    python3 tools/gamedata/generate.py          # rewrite res/DataSrc/
    python3 tools/gamedata/generate.py --check  # fail when res/DataSrc/ is not up to date
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import schema  # noqa: E402
import things  # noqa: E402
import units  # noqa: E402
import world  # noqa: E402


def build():
    tables = schema.new_tables()
    units.fill(tables)
    world.fill(tables)
    things.fill(tables)
    return tables


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--out", default=str(pathlib.Path(__file__).resolve().parents[2] / "res" / "DataSrc"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    stale = []
    for name, table in build().items():
        path = out / name
        text = table.text()
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
            continue
        out.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/gamedata/generate.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
