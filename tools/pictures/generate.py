"""Draws every picture the client names into the resource folder.

    generate.py --resources <build>/resources/res --source <project> --manifest <file>

Reads the generated layouts from the resource folder and the tables, armatures and code from
the project; writes each picture (same bytes every run; a file whose bytes are already there
is left untouched) and a manifest listing every file made. A layout naming a picture with an
impossible size is reported and the picture gets its kind's default size; the check
(check.py) refuses it.
"""

import argparse
import json
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import collect  # noqa: E402

_palette = None


def _draw(request):
    import draw

    global _palette
    if _palette is None:
        with open(os.path.join(HERE, "palette.json"), encoding="utf-8") as f:
            _palette = draw.Palette(json.load(f))
    return draw.picture(request, _palette)


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True, help="the built resource folder (holds UI/)")
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--manifest", required=True, help="the list of files made")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    collection = collect.collect(args.resources, args.source, HERE)
    for problem in collection.problems:
        print("pictures: " + problem, file=sys.stderr)
    requests = [collection.requests[p] for p in sorted(collection.requests)]
    root = os.path.dirname(os.path.normpath(args.resources))
    made = []
    with multiprocessing.get_context("fork").Pool(max(1, args.jobs)) as pool:
        for files in pool.imap(_draw, requests, chunksize=8):
            for relative, data in files:
                write_if_changed(os.path.join(root, relative), data)
                made.append(relative)
    # Written every run: the build compares its time with the inputs'.
    with open(args.manifest, "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(made)) + "\n")
    print("pictures: %d files" % len(made))


if __name__ == "__main__":
    main()
