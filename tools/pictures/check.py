"""Fails on a picture a shipped file names that the built resource folder lacks.

    check.py --resources <build>/resources/res --source <project>

Looks wider than the generator does: every string of every layout, armature descriptor and
table field that is a picture path, every literal picture path in the code, every glyph page
of the bitmap fonts and every frame an effect row plays. Each one must be a readable PNG or
JPEG (a size in its header) in the resource folder. A layout naming a picture with an
impossible size (0, or above 4096 where the picture is drawn at that size) is refused with
the layout and widget named. Exit status 1 with one line per fault.
"""

import argparse
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import collect  # noqa: E402


def image_size(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        w, h = struct.unpack(">II", data[16:24])
        return (w, h) if w and h else None
    if data[:2] == b"\xff\xd8":
        at = 2
        while at + 9 <= len(data) and data[at] == 0xFF:
            marker = data[at + 1]
            length = struct.unpack(">H", data[at + 2:at + 4])[0]
            if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
                h, w = struct.unpack(">HH", data[at + 5:at + 9])
                return (w, h) if w and h else None
            at += 2 + length
    return None


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def named_pictures(resource_dir, source_dir):
    """(picture path, where it is named) for every picture any shipped file names."""
    named = []
    layout_dir = os.path.join(resource_dir, "UI")
    for file_name in sorted(os.listdir(layout_dir)):
        if file_name.endswith(".json"):
            with open(os.path.join(layout_dir, file_name), encoding="utf-8") as f:
                named += [(s, "layout " + file_name) for s in strings(json.load(f)) if collect.PICTURE.match(s)]
    armature_dir = os.path.join(source_dir, "res", "Armatures")
    for file_name in sorted(os.listdir(armature_dir)) if os.path.isdir(armature_dir) else []:
        with open(os.path.join(armature_dir, file_name), encoding="utf-8") as f:
            named += [(s, "armature " + file_name) for s in strings(json.load(f)) if collect.PICTURE.match(s)]
    data_dir = os.path.join(source_dir, "res", "DataSrc")
    for file_name in sorted(os.listdir(data_dir)) if os.path.isdir(data_dir) else []:
        if file_name.endswith(".csv"):
            for row in collect.read_table(os.path.join(data_dir, file_name)):
                named += [(v, "table %s row %s" % (file_name, row.get("id"))) for v in row.values()
                          if collect.PICTURE.match(v or "")]
    named += collect.shipped_json_pictures(source_dir)
    named += collect.code_literals([os.path.join(source_dir, d) for d in ("src", "platform")
                                    if os.path.isdir(os.path.join(source_dir, d))])
    fonts = os.path.join(resource_dir, "Fonts")
    for file_name in sorted(os.listdir(fonts)) if os.path.isdir(fonts) else []:
        if file_name.endswith(".fnt"):
            with open(os.path.join(fonts, file_name), encoding="utf-8") as f:
                for page in re.findall(r'^page .*file="([^"]+)"', f.read(), re.M):
                    named.append(("res/Fonts/" + page, "bitmap font " + file_name))
    return named


def effect_faults(root, source_dir):
    """Each frame-animation effect row needs its atlas with every frame it plays."""
    faults = []
    path = os.path.join(source_dir, "res", "DataSrc", "effectData.csv")
    for row in collect.read_table(path) if os.path.exists(path) else []:
        if collect.number(row.get("type")) != 1 or not row.get("imagePath", "").endswith(".plist"):
            continue
        where = "table effectData.csv row %s" % row.get("id")
        descriptor = os.path.join(root, row["imagePath"])
        try:
            with open(descriptor, encoding="utf-8") as f:
                atlas = json.load(f)
        except (OSError, ValueError):
            faults.append("%s: effect atlas %s is not made" % (where, row["imagePath"]))
            continue
        texture = os.path.join(os.path.dirname(descriptor), atlas.get("texture", ""))
        if image_size(texture) is None:
            faults.append("%s: effect picture %s is not made" % (where, atlas.get("texture")))
        frames = {f.get("name") for f in atlas.get("frames", [])}
        for k in range(1, max(collect.number(row.get("framNum"), 1), 1) + 1):
            name = "%s%02d.png" % (row.get("imageName", ""), k)
            if name not in frames:
                faults.append("%s: effect frame %s is not in %s" % (where, name, row["imagePath"]))
    return faults


def check(resource_dir, source_dir):
    root = os.path.dirname(os.path.normpath(resource_dir))
    faults = list(collect.collect(resource_dir, source_dir, HERE).problems)
    seen = set()
    for path, where in named_pictures(resource_dir, source_dir):
        if path in seen:
            continue
        seen.add(path)
        if image_size(os.path.join(root, path)) is None:
            faults.append("%s: picture %s is not made" % (where, path))
    return faults + effect_faults(root, source_dir)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    faults = check(args.resources, args.source)
    for fault in faults:
        print(fault)
    print("pictures check: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
