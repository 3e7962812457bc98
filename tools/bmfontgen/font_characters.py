#!/usr/bin/env python3
"""Lists the characters a bitmap font must hold: every character of the texts the shipped data
can put in it (the table columns it shows, the random role names, the loading tips) and the
texts the layouts give its labels. The build draws each font from its own list plus the fixed
characters of res/Fonts/<font>.txt, so a new name in the data never draws as a gap.

    font_characters.py <font> <res folder> <out file>
"""

import json
import pathlib
import shlex
import sys

# What each font shows: table columns ("<table>.csv", "<column>"), and the authored lists.
FONTS = {
    "cardname": {
        "columns": [("heroData.csv", "name"), ("npcData.csv", "name"), ("equipmentData.csv", "name"),
                    ("treasureData.csv", "name"), ("itemData.csv", "name"), ("keeperData.csv", "name"),
                    ("suitEquipData.csv", "name")],
        "random_names": True,
    },
    "xiaojineng": {"columns": [("skillData.csv", "name")]},
    "tishiwenzi": {"loading_tips": True},
}


def table_column(path, column):
    """The values of one column of an editable table source (two header rows after the title)."""
    lines = path.read_text(encoding="utf-8").splitlines()
    names = lines[2].lstrip("#").split(",")
    index = names.index(column)
    return [line.split(",")[index] for line in lines[3:] if line]


def random_names(path):
    lists = json.loads(path.read_text(encoding="utf-8"))
    texts = []
    for entry in lists.values():
        texts += entry["first"] + entry["second"] + [entry.get("open", ""), entry.get("close", "")]
    return texts


def loading_tips(path):
    tips = json.loads(path.read_text(encoding="utf-8"))
    return [tip["text"] for tip in tips["loading"]] + [tips["loadingDefault"]["text"]]


def layout_texts(ui_sources, font_file):
    """The texts of the layouts' labels drawn in the font, through the parts that define them."""
    kinds = {}
    sources = sorted(ui_sources.glob("*.parts")) + sorted(ui_sources.glob("*.layout"))
    texts = []
    for source in sources:
        for line in source.read_text(encoding="utf-8").splitlines():
            words = shlex.split(line, comments=True)
            if len(words) >= 3 and words[0] == "define":
                fields = dict(word.split("=", 1) for word in words[3:] if "=" in word)
                kinds[words[1]] = fields.get("fontFile") or kinds.get(words[2])
                continue
            if not words:
                continue
            fields = dict(word.split("=", 1) for word in words[1:] if "=" in word)
            if (fields.get("fontFile") or kinds.get(words[0])) == font_file:
                texts.append(fields.get("text", ""))
    return texts


def characters(font, res):
    spec = FONTS[font]
    texts = []
    for table, column in spec.get("columns", []):
        texts += table_column(res / "DataSrc" / table, column)
    if spec.get("random_names"):
        texts += random_names(res / "client" / "randomNames.json")
    if spec.get("loading_tips"):
        texts += loading_tips(res / "CH" / "noticeTips.json")
    texts += layout_texts(res / "UI" / "src", f"res/Fonts/{font}.fnt")
    # Colour codes and line breaks are markup, not glyphs.
    return sorted({c for text in texts for c in text if c not in "\n\r\t"})


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in FONTS:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    font, res, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    text = "".join(characters(font, res)) + "\n"
    # Rewritten only when the list changes, so an unrelated data edit draws no font again.
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
