"""Every picture the shipped files name, with what the generator needs to draw it.

The sources are the generated layouts (each image path with the size of the widget that shows
it), the armature descriptors, the effect rows, the game tables (portraits and icons), the
digit atlases the code draws with (atlases.json) and the code's literal picture paths. Each
request keeps where it was named, so a refused size names its layout and widget.
"""

import csv
import json
import os
import re

# A side above this is refused: no texture that large is drawn anywhere.
MAX_SIDE = 4096
# Pictures larger than this on a side are drawn smaller and stretched by their widget.
DRAW_LIMIT = 2048
PICTURE = re.compile(r"^res/[^\"<>%{}*?\n]+\.(?:png|jpg)$")
LITERAL = re.compile(r'"(res/[^"\\]+\.(?:png|jpg))"')

DEFAULT_SIZES = {
    "atlas": None,
    "button": (160, 64),
    "checkbox": (40, 40),
    "bar": (200, 16),
    "background": (640, 1136),
    "portrait": (180, 240),
    "icon": (96, 96),
    "title": (240, 64),
    "frame": (100, 100),
    "row": (560, 110),
    "panel": (300, 200),
    "dialogue": (600, 200),
    "mark": (40, 40),
    "effect": (96, 96),
    "building": (180, 180),
    "cloud": (200, 70),
}


class Request:
    def __init__(self, path, kind):
        self.path = path
        self.kind = kind
        self.size = None
        self.sizes = []
        self.info = {}
        self.sources = []

    def name(self):
        return os.path.splitext(os.path.basename(self.path))[0]


class Collection:
    def __init__(self):
        self.requests = {}
        self.problems = []

    def add(self, path, kind, source, size=None, **info):
        request = self.requests.get(path)
        if request is None:
            request = self.requests[path] = Request(path, kind)
        elif KIND_RANK.index(kind) < KIND_RANK.index(request.kind):
            request.kind = kind
        if size is not None:
            request.sizes.append(size)
        for key, value in info.items():
            request.info.setdefault(key, value)
        request.sources.append(source)
        return request


# When two files name one picture as different kinds, the more specific one wins.
KIND_RANK = ["building", "cloud", "atlas", "effect", "portrait", "icon", "bar", "checkbox", "button", "dialogue",
             "background", "title", "row", "frame", "mark", "panel"]


def base(path):
    return os.path.splitext(os.path.basename(path))[0].lower()


def kind_by_path(path):
    """The kind of a picture from its name alone."""
    name = base(path)
    folder = path.lower()
    if folder.startswith("res/fightbg/") or path.endswith(".jpg"):
        return "background"
    if folder.startswith("res/cards/"):
        return "portrait"
    if folder.startswith("res/icons/"):
        return "icon"
    if name.startswith("lba_"):
        return "atlas"
    if name.startswith("ldb_"):
        return "bar"
    if name.startswith("chb_"):
        return "checkbox"
    if name.startswith("btn_"):
        return "button"
    # The box a spoken line is written on (white text), not a landscape.
    if folder.startswith("res/ui/duibai/") and "ditu" in name:
        return "dialogue"
    if any(w in name for w in ("ditu", "beijing", "world", "sky")) and "wenzi" not in name:
        return "background"
    if any(w in name for w in ("biaoti", "title", "wenzi", "zi_")):
        return "title"
    if any(w in name for w in ("liebiao", "list", "tiao")):
        return "row"
    if "kuang" in name:
        return "frame"
    if re.search(r"(^|_)(star|xing\d*|new|icon|job\d*|tishi\d*|light|qixing)$", name) or \
            re.search(r"^(icon_job|job)\d+$", name):
        return "mark"
    return "panel"


def widget_size(widget):
    size = widget.get("size")
    if isinstance(size, list) and len(size) == 2 and all(isinstance(v, (int, float)) for v in size):
        return (size[0], size[1])
    return None


TEXTURE_PROPS = {
    "Button": {"normal": "normal", "pressed": "pressed", "disabled": "disabled"},
    "Image": {"texture": None},
    "Panel": {"backgroundImage": None},
    "ScrollView": {"backgroundImage": None},
    "PageView": {"backgroundImage": None},
    "LoadingBar": {"texture": "fill"},
    "CheckBox": {"background": "box", "backgroundSelected": "box", "cross": "cross",
                 "backgroundDisabled": "box", "crossDisabled": "cross"},
    "Slider": {"bar": "track", "progress": "fill", "ball": "knob", "ballPressed": "knob",
               "ballDisabled": "knob"},
}


def texture_path(value):
    if isinstance(value, str):
        return value
    if isinstance(value, dict) and isinstance(value.get("frame"), str):
        return None  # a frame of a loaded atlas, not a file of its own
    return None


def collect_layout(collection, file_name, document):
    def walk(widget, trail):
        if not isinstance(widget, dict):
            return
        trail = trail + [str(widget.get("name", "?"))]
        where = "layout %s widget %s" % (file_name, "/".join(trail))
        kind = widget.get("kind")
        size = widget_size(widget)
        for prop, role in TEXTURE_PROPS.get(kind, {}).items():
            path = texture_path(widget.get(prop))
            if not path:
                continue
            if size is not None and not all(0 < v <= MAX_SIDE for v in size) and \
                    not (kind_by_path(path) == "background" and all(v > 0 for v in size)):
                collection.problems.append("%s: picture %s has an impossible size %gx%g" %
                                           (where, path, size[0], size[1]))
                size_used = None
            else:
                size_used = size
            if kind == "Button":
                title = widget.get("title", {}).get("text") if isinstance(widget.get("title"), dict) else None
                collection.add(path, "button", where, size_used, state=role, titled=bool(title))
            elif kind == "LoadingBar":
                collection.add(path, "bar", where, size_used, part="fill")
            elif kind == "CheckBox":
                collection.add(path, "checkbox", where, size_used and (min(size_used),) * 2, part=role)
            elif kind == "Slider":
                knob = role == "knob"
                collection.add(path, "bar", where, None if knob else size_used, part=role)
            else:
                collection.add(path, kind_by_path(path), where, size_used)
        if kind == "AtlasLabel" and isinstance(widget.get("charMap"), str):
            add_atlas(collection, widget["charMap"], widget.get("cellWidth"), widget.get("cellHeight"),
                      widget.get("startChar"), str(widget.get("text", "")), where)
        for element in widget.get("elements", []) if isinstance(widget.get("elements"), list) else []:
            if isinstance(element, dict) and isinstance(element.get("path"), str):
                collection.add(element["path"], kind_by_path(element["path"]), where)
        for child in widget.get("children", []) if isinstance(widget.get("children"), list) else []:
            walk(child, trail)

    walk(document.get("root"), [])


def add_atlas(collection, path, cell_width, cell_height, start, text, where, glyphs=None):
    if not all(isinstance(v, (int, float)) and v > 0 for v in (cell_width, cell_height)) or \
            not isinstance(start, str) or len(start) != 1:
        collection.problems.append("%s: digit atlas %s needs cellWidth, cellHeight and startChar" %
                                   (where, path))
        return
    request = collection.add(path, "atlas", where)
    cells = request.info.setdefault("cells", {})
    key = (int(cell_width), int(cell_height), start)
    count = cells.get(key, 12)
    # Through the last character a label shows and the last sign cell the atlas draws.
    for ch in text + "".join(glyphs or {}):
        count = max(count, ord(ch) - ord(start) + 1)
    cells[key] = min(count, 96)
    if glyphs:
        request.info["glyphs"] = glyphs


def read_table(path):
    """A game table source: a title line, the types, the column names, then the rows."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = list(csv.reader(f))
    columns = [c.lstrip("#") for c in lines[2]]
    return [dict(zip(columns, row)) for row in lines[3:] if row]


def number(text, default=0):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


def collect_tables(collection, data_dir):
    def table(name):
        path = os.path.join(data_dir, name + ".csv")
        return read_table(path) if os.path.exists(path) else []

    def picture(row, column, kind, source, size=None, **info):
        path = row.get(column, "")
        if PICTURE.match(path or ""):
            collection.add(path, kind, "table %s column %s" % (source, column), size, **info)

    for row in table("heroData"):
        who = dict(label=row.get("name", ""), quality=number(row.get("quality")),
                   job=number(row.get("job")), rule="hero")
        picture(row, "icon", "icon", "heroData", of="hero", **who)
        picture(row, "imageBody", "portrait", "heroData", **who)
    for row in table("npcData"):
        picture(row, "imageBody", "portrait", "npcData", label=row.get("name", ""),
                quality=number(row.get("quality")), job=number(row.get("job")), rule="hero")
    for row in table("equipmentData"):
        what = dict(label=row.get("name", ""), quality=number(row.get("quality")), rule="equip",
                    of="equip", slot=number(row.get("slot")))
        picture(row, "icon", "icon", "equipmentData", **what)
        picture(row, "card", "portrait", "equipmentData", **what)
    for row in table("treasureData"):
        what = dict(label=row.get("name", ""), quality=number(row.get("quality")), rule="hero",
                    of="treasure")
        picture(row, "icon", "icon", "treasureData", **what)
        picture(row, "card", "portrait", "treasureData", **what)
    for row in table("itemData"):
        picture(row, "icon", "icon", "itemData", label=row.get("name", ""),
                quality=number(row.get("quality")), rule="hero", of="item",
                category=number(row.get("category")))
    for row in table("taskData"):
        picture(row, "icon", "icon", "taskData", label=row.get("name", ""), of="task")
    for name in ("checkpointData", "floorData", "factionBossData"):
        for row in table(name):
            picture(row, "backGround", "background", name, (640, 1136))
            picture(row, "icon", "icon", name, label=row.get("name", ""), of="task")
            picture(row, "frame", "frame", name)
            picture(row, "image", "portrait", name, label=row.get("name", ""), quality=3, rule="hero")
    for row in table("skillData"):
        # The skill's name shown large when its ultimate starts.
        picture(row, "image_info", "title", "skillData", (320, 80), caption=row.get("name", ""))
    for row in table("dialogueData"):
        picture(row, "image", "portrait", "dialogueData", label=row.get("name", ""), quality=2, rule="hero")
    for row in table("effectData"):
        path = row.get("imagePath", "")
        if number(row.get("type")) == 1 and path.endswith(".plist"):
            collection.add(path, "effect", "table effectData row %s" % row.get("id"),
                           frames=max(number(row.get("framNum"), 1), 1),
                           prefix=row.get("imageName", ""), id=number(row.get("id")))


def collect_armatures(collection, armature_dir):
    for file_name in sorted(os.listdir(armature_dir)) if os.path.isdir(armature_dir) else []:
        if not file_name.endswith(".json"):
            continue
        with open(os.path.join(armature_dir, file_name), encoding="utf-8") as f:
            document = json.load(f)
        for bone in document.get("bones", []):
            display = bone.get("display") if isinstance(bone, dict) else None
            path = display.get("image") if isinstance(display, dict) else None
            if isinstance(path, str):
                # A display may give the size its picture is drawn at ("size": [w, h]).
                size = widget_size(display)
                collection.add(path, kind_by_path(path), "armature %s bone %s" % (file_name, bone.get("name")), size)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def shipped_json_pictures(source_dir):
    """Picture paths in the shipped data documents (the notice board, the tutorial's script)."""
    found = []
    for folder in ("CH", "client"):
        root = os.path.join(source_dir, "res", folder)
        for file_name in sorted(os.listdir(root)) if os.path.isdir(root) else []:
            if file_name.endswith(".json"):
                with open(os.path.join(root, file_name), encoding="utf-8") as f:
                    found += [(s, "res/%s/%s" % (folder, file_name)) for s in json_strings(json.load(f))
                              if PICTURE.match(s)]
    return found


def code_literals(source_dirs):
    """Every literal picture path in the code, with the file that names it."""
    found = []
    for root_dir in source_dirs:
        for folder, _, files in sorted(os.walk(root_dir)):
            for file_name in sorted(files):
                if not file_name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, file_name)
                with open(path, encoding="utf-8") as f:
                    for line_number, line in enumerate(f, 1):
                        stripped = line.strip()
                        if stripped.startswith("//") or stripped.startswith("*"):
                            continue
                        for match in LITERAL.finditer(line):
                            if PICTURE.match(match.group(1)):
                                found.append((match.group(1), "%s:%d" % (path, line_number)))
    return found


def collect(resource_dir, source_dir, data_dir):
    collection = Collection()
    layout_dir = os.path.join(resource_dir, "UI")
    for file_name in sorted(os.listdir(layout_dir)):
        if file_name.endswith(".json"):
            with open(os.path.join(layout_dir, file_name), encoding="utf-8") as f:
                collect_layout(collection, file_name, json.load(f))
    collect_tables(collection, os.path.join(source_dir, "res", "DataSrc"))
    collect_armatures(collection, os.path.join(source_dir, "res", "Armatures"))
    with open(os.path.join(data_dir, "atlases.json"), encoding="utf-8") as f:
        for atlas in json.load(f):
            add_atlas(collection, atlas["path"], atlas["cellWidth"], atlas["cellHeight"], atlas["startChar"],
                      "", "atlases.json", atlas.get("glyphs"))
            if atlas.get("color"):
                collection.requests[atlas["path"]].info["color"] = atlas["color"]
    for path, where in shipped_json_pictures(source_dir):
        collection.add(path, kind_by_path(path), where)
    # Paths the code composes from parts (no literal to find).
    with open(os.path.join(data_dir, "composed.json"), encoding="utf-8") as f:
        for entry in json.load(f):
            collection.add(entry["path"], entry["kind"], "composed.json", tuple(entry["size"]),
                           quality=entry.get("quality", 1), rule="hero")
    for path, where in code_literals([os.path.join(source_dir, "src"), os.path.join(source_dir, "platform")]):
        collection.add(path, kind_by_path(path), where)
    with open(os.path.join(data_dir, "captions.json"), encoding="utf-8") as f:
        captions = json.load(f)
    for path, request in collection.requests.items():
        caption = captions.get(path)
        if isinstance(caption, dict):
            request.kind = caption.get("kind", request.kind)
            if "size" in caption:
                # A picture only the code names, shown at a size no layout gives.
                request.sizes.append(tuple(caption["size"]))
            caption = caption.get("text")
        if caption:
            request.info["caption"] = caption
        request.size = choose_size(request)
    return collection


def choose_size(request):
    if request.kind in ("atlas", "effect"):
        return None
    if request.sizes:
        # The largest place it is shown, so nothing is stretched up.
        w = max(s[0] for s in request.sizes)
        h = max(s[1] for s in request.sizes)
    else:
        w, h = DEFAULT_SIZES[request.kind]
    while max(w, h) > DRAW_LIMIT:
        w, h = w / 2, h / 2
    return (max(int(round(w)), 1), max(int(round(h)), 1))
