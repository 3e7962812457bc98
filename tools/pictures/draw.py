"""Drawing of each kind of picture with cairo, text with pango (WenQuanYi Micro Hei)."""

import io
import math
import random

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

FONT = "WenQuanYi Micro Hei"
JOB_MARKS = {1: "御", 2: "圣", 3: "仙", 4: "灵"}
SLOT_MARKS = {1: "武", 2: "盔", 3: "衣", 4: "链"}


class Palette:
    def __init__(self, data):
        self.data = data

    def rgb(self, name_or_hex):
        text = self.data.get(name_or_hex, name_or_hex)
        text = self.data["quality"].get(text, text) if isinstance(text, str) else text
        text = text.lstrip("#")
        return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))

    def quality(self, rule, quality):
        for limit, colour in self.data["quality"][rule]:
            if quality <= limit:
                return self.rgb(self.data["quality"][colour])
        return self.rgb("gold")


def shade(rgb, factor):
    """Darker below 1, lighter above (towards white)."""
    if factor <= 1:
        return tuple(c * factor for c in rgb)
    return tuple(c + (1 - c) * (factor - 1) for c in rgb)


def rounded(ctx, x, y, w, h, r):
    r = max(0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical(y0, y1, top, bottom, alpha=1.0):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgba(0, *top, alpha)
    gradient.add_color_stop_rgba(1, *bottom, alpha)
    return gradient


def box(ctx, w, h, colour, radius=None, alpha=1.0, inset=0.5):
    """The style's shape: rounded, a soft vertical gradient, a one-pixel darker outline."""
    radius = min(w, h) / 5 if radius is None else radius
    rounded(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius)
    ctx.set_source(vertical(0, h, shade(colour, 1.25), shade(colour, 0.85), alpha))
    ctx.fill_preserve()
    ctx.set_source_rgba(*shade(colour, 0.55), min(1.0, alpha + 0.2))
    ctx.set_line_width(1)
    ctx.stroke()


def text(ctx, content, cx, cy, max_w, max_h, colour, outline=None, bold=True, outline_width=None, line_of=None):
    """One line centred on (cx, cy), as large as fits; with line_of, set on the line that text
    would be centred on (a point on the digits' baseline)."""
    if not content:
        return
    layout = PangoCairo.create_layout(ctx)
    size = max(max_h, 1)
    description = Pango.FontDescription("%s %s %d" % (FONT, "Bold" if bold else "", 1))
    for _ in range(24):
        description.set_absolute_size(size * Pango.SCALE)
        layout.set_font_description(description)
        layout.set_text(content, -1)
        ink, logical = layout.get_pixel_extents()
        if (logical.width <= max_w and logical.height <= max_h * 1.25) or size <= 6:
            break
        size *= 0.88
    ink, logical = layout.get_pixel_extents()
    x = cx - logical.width / 2 - logical.x
    if line_of:
        layout.set_text(line_of, -1)
        ink = layout.get_pixel_extents()[0]
        layout.set_text(content, -1)
    y = cy - (ink.y + ink.height / 2)
    ctx.move_to(x, y)
    PangoCairo.layout_path(ctx, layout)
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(outline_width or max(1.5, size / 10))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.fill()


def first_character(label):
    """The first character of a name when it can be drawn, else None (a neutral picture)."""
    if not isinstance(label, str) or not label:
        return None
    ch = label[0]
    try:
        ch.encode("gbk")
    except UnicodeEncodeError:
        return None
    return ch if ch.isprintable() and not ch.isspace() else None


# --- the kinds ---------------------------------------------------------------------------


def draw_button(ctx, w, h, request, palette):
    state = request.info.get("state", "normal")
    colour = palette.rgb("jade")
    if state == "pressed":
        colour = shade(colour, 0.75)
    elif state == "disabled":
        colour = (0.48, 0.5, 0.5)
    box(ctx, w, h, colour, radius=min(h / 3, 16))
    # A lighter rim at the top reads as a raised face.
    rounded(ctx, 2.5, 2.5, w - 5, h - 5, min(h / 3, 16) - 2)
    ctx.set_source_rgba(*palette.rgb("paleJade"), 0.45 if state != "pressed" else 0.2)
    ctx.set_line_width(1)
    ctx.stroke()
    caption = request.info.get("caption")
    if caption:
        text(ctx, caption, w / 2, h / 2 + (1 if state == "pressed" else 0), w * 0.8, h * 0.5,
             palette.rgb("parchment"), palette.rgb("ink"))


def draw_checkbox(ctx, w, h, request, palette):
    if request.info.get("part") == "cross":
        ctx.set_line_width(max(2, w / 8))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(w * 0.2, h * 0.5)
        ctx.line_to(w * 0.42, h * 0.75)
        ctx.line_to(w * 0.82, h * 0.25)
        ctx.set_source_rgb(*palette.rgb("jade"))
        ctx.stroke()
    else:
        box(ctx, w, h, palette.rgb("parchment"), radius=w / 6)


def draw_bar(ctx, w, h, request, palette):
    part = request.info.get("part", "fill")
    name = request.name().lower()
    if part == "knob":
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
        ctx.set_source(vertical(0, h, shade(palette.rgb("gold"), 1.3), shade(palette.rgb("gold"), 0.8)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*shade(palette.rgb("gold"), 0.5))
        ctx.set_line_width(1)
        ctx.stroke()
        return
    if part == "track" or "di" in name.split("_")[-1:]:
        box(ctx, w, h, palette.rgb("night"), radius=h / 2)
        return
    bars = palette.data["bars"]
    if any(k in name for k in ("hp", "xue", "shengming")):
        colour = palette.rgb(bars["hp"])
    elif any(k in name for k in ("nuqi", "rage", "tili", "huoli")):
        colour = palette.rgb(bars["rage"])
    else:
        colour = palette.rgb(bars["exp"])
    box(ctx, w, h, colour, radius=h / 2)


def mountains(ctx, w, h, seed, palette, top, bottom):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical(0, h, top, bottom))
    ctx.fill()
    rng = random.Random(seed)
    # A pale sun, then ranges from far (light, high) to near (dark, low).
    ctx.arc(w * rng.uniform(0.2, 0.8), h * rng.uniform(0.12, 0.3), min(w, h) * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgba(*palette.rgb("parchment"), 0.55)
    ctx.fill()
    layers = 4
    for layer in range(layers):
        depth = (layer + 1) / layers
        base_y = h * (0.42 + 0.14 * layer)
        colour = [a + (b - a) * depth for a, b in zip(palette.rgb("paleJade"), palette.rgb("ink"))]
        ctx.move_to(0, h)
        x = 0.0
        ctx.line_to(0, base_y)
        while x < w:
            step = w * rng.uniform(0.08, 0.2)
            peak = base_y - h * rng.uniform(0.03, 0.16) * (1.2 - depth * 0.5)
            ctx.curve_to(x + step * 0.3, peak, x + step * 0.6, peak, x + step, base_y + h * rng.uniform(-0.03, 0.03))
            x += step
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source_rgba(*colour, 0.85)
        ctx.fill()


def draw_background(ctx, w, h, request, palette):
    name = request.name().lower()
    night = any(k in name for k in ("sky", "worldboss", "xuedi", "zhaixinglou", "tiankong"))
    top = palette.rgb("night") if night else shade(palette.rgb("paleJade"), 1.2)
    bottom = palette.rgb("jade") if night else palette.rgb("parchment")
    if "sky" in name:
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(vertical(0, h, top, shade(palette.rgb("jade"), 0.6)))
        ctx.fill()
        rng = random.Random(request.path)
        for _ in range(60):
            ctx.arc(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.5, 1.6), 0, 2 * math.pi)
            ctx.set_source_rgba(*palette.rgb("parchment"), rng.uniform(0.3, 0.8))
            ctx.fill()
        return
    if "world" in name:
        # The hub's world disc: land in a round sea with its ranges.
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
        ctx.clip()
        mountains(ctx, w, h, request.path, palette, shade(palette.rgb("paleJade"), 1.1), palette.rgb("jade"))
        ctx.reset_clip()
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
        ctx.set_source_rgb(*palette.rgb("gold"))
        ctx.set_line_width(3)
        ctx.stroke()
        return
    mountains(ctx, w, h, request.path, palette, top, bottom)


def draw_portrait(ctx, w, h, request, palette):
    info = request.info
    ch = first_character(info.get("label"))
    if ch is None:
        colour = (0.55, 0.57, 0.58)
    else:
        colour = palette.quality(info.get("rule", "hero"), info.get("quality", 1))
    box(ctx, w, h, colour, radius=min(w, h) / 10)
    inner = max(3, min(w, h) / 18)
    rounded(ctx, inner, inner, w - 2 * inner, h - 2 * inner, min(w, h) / 14)
    ctx.set_source_rgba(*palette.rgb("gold"), 0.9)
    ctx.set_line_width(max(1, min(w, h) / 60))
    ctx.stroke()
    if ch is None:
        # A neutral figure: head and shoulders.
        ctx.set_source_rgba(*palette.rgb("parchment"), 0.7)
        ctx.arc(w / 2, h * 0.4, min(w, h) * 0.16, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(w / 2, h * 0.86, min(w, h) * 0.3, math.pi, 2 * math.pi)
        ctx.fill()
        return
    text(ctx, ch, w / 2, h * 0.46, w * 0.7, h * 0.5, palette.rgb("parchment"), palette.rgb("ink"),
         outline_width=max(2, min(w, h) / 30))
    mark = JOB_MARKS.get(info.get("job")) or SLOT_MARKS.get(info.get("slot"))
    if mark:
        r = min(w, h) * 0.13
        cx, cy = w - inner - r - 2, h - inner - r - 2
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*palette.rgb("ink"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*palette.rgb("gold"))
        ctx.set_line_width(1)
        ctx.stroke()
        text(ctx, mark, cx, cy, r * 1.5, r * 1.3, palette.rgb("gold"))


ITEM_SHAPES = ("pill", "scroll", "ore", "fragment", "coin")


def item_shape(request):
    info = request.info
    name = info.get("label") or ""
    if info.get("of") == "currency" or "yuanbao" in request.path or "yinliang" in request.path:
        return "coin"
    if "碎片" in name or "魂" in name or "suipian" in request.path:
        return "fragment"
    if "丹" in name or "药" in name:
        return "pill"
    if "石" in name or "矿" in name or "玉" in name:
        return "ore"
    if any(k in name for k in ("卷", "书", "令", "符")):
        return "scroll"
    return ITEM_SHAPES[info.get("category", 0) % len(ITEM_SHAPES)]


def shape(ctx, kind, cx, cy, r, colour):
    if kind == "pill":
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    elif kind == "coin":
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
    elif kind == "scroll":
        rounded(ctx, cx - r * 1.1, cy - r * 0.7, r * 2.2, r * 1.4, r * 0.3)
    elif kind == "ore":
        for k in range(6):
            a = math.pi / 6 + k * math.pi / 3
            (ctx.move_to if k == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
        ctx.close_path()
    else:  # fragment: a broken diamond
        ctx.move_to(cx, cy - r)
        ctx.line_to(cx + r * 0.8, cy - r * 0.1)
        ctx.line_to(cx + r * 0.2, cy + r)
        ctx.line_to(cx - r * 0.9, cy + r * 0.2)
        ctx.close_path()
    ctx.set_source(vertical(cy - r, cy + r, shade(colour, 1.4), shade(colour, 0.8)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.5))
    ctx.set_line_width(1)
    ctx.stroke()


def draw_icon(ctx, w, h, request, palette):
    info = request.info
    of = info.get("of")
    if of in ("hero", "equip", "treasure"):
        draw_portrait(ctx, w, h, request, palette)
        return
    ch = first_character(info.get("caption") or info.get("label"))
    colour = palette.quality(info.get("rule", "hero"), info.get("quality", 1)) if ch else (0.55, 0.57, 0.58)
    box(ctx, w, h, palette.rgb("night"), radius=min(w, h) / 8)
    rounded(ctx, 2, 2, w - 4, h - 4, min(w, h) / 9)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(max(2, min(w, h) / 24))
    ctx.stroke()
    kind = item_shape(request)
    shape(ctx, kind, w / 2, h / 2, min(w, h) * 0.3,
          palette.rgb("gold") if kind == "coin" else shade(colour, 1.2))
    if ch:
        text(ctx, ch, w / 2, h / 2, w * 0.5, h * 0.4, palette.rgb("parchment"), palette.rgb("ink"))


def draw_title(ctx, w, h, request, palette):
    caption = request.info.get("caption")
    ctx.set_source(vertical(0, h, shade(palette.rgb("night"), 1.1), palette.rgb("night"), 0.85))
    rounded(ctx, 0.5, 0.5, w - 1, h - 1, h / 2)
    ctx.fill_preserve()
    ctx.set_source_rgb(*palette.rgb("gold"))
    ctx.set_line_width(1)
    ctx.stroke()
    if caption:
        text(ctx, caption, w / 2, h / 2, w * 0.86, h * 0.62, palette.rgb("gold"), palette.rgb("ink"))


def draw_frame(ctx, w, h, request, palette):
    lw = max(2, min(w, h) / 25)
    rounded(ctx, lw / 2, lw / 2, w - lw, h - lw, min(w, h) / 8)
    ctx.set_source_rgb(*palette.rgb("gold"))
    ctx.set_line_width(lw)
    ctx.stroke()


def draw_row(ctx, w, h, request, palette):
    box(ctx, w, h, shade(palette.rgb("parchment"), 0.97), radius=min(h / 5, 12))
    ctx.rectangle(6, h * 0.2, max(3, w / 120), h * 0.6)
    ctx.set_source_rgb(*palette.rgb("jade"))
    ctx.fill()


def draw_mark(ctx, w, h, request, palette):
    name = request.name().lower()
    caption = request.info.get("caption")
    if ("star" in name or "xing" in name) and not caption:
        r = min(w, h) / 2 - 1
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            (ctx.move_to if k == 0 else ctx.line_to)(w / 2 + rr * math.cos(a), h / 2 + rr * math.sin(a))
        ctx.close_path()
        ctx.set_source(vertical(0, h, shade(palette.rgb("gold"), 1.3), palette.rgb("gold")))
        ctx.fill_preserve()
        ctx.set_source_rgb(*shade(palette.rgb("gold"), 0.5))
        ctx.set_line_width(1)
        ctx.stroke()
        return
    if "light" in name or "guang" in name:
        glow = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, min(w, h) / 2)
        glow.add_color_stop_rgba(0, *palette.rgb("parchment"), 0.9)
        glow.add_color_stop_rgba(1, *palette.rgb("gold"), 0)
        ctx.set_source(glow)
        ctx.paint()
        return
    colour = palette.rgb("vermilion") if ("new" in name or "tishi" in name) else palette.rgb("jade")
    if name in ("dian", "dian1"):
        # The dots of a chapter map's paths: a lit one gold over its grey unlit one.
        colour = palette.rgb("gold") if name == "dian" else (0.55, 0.57, 0.58)
    if caption and len(caption) > 1 and w > h * 1.4:
        box(ctx, w, h, colour, radius=h / 2)
    else:
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
        ctx.set_source(vertical(0, h, shade(colour, 1.25), shade(colour, 0.85)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*shade(colour, 0.55))
        ctx.set_line_width(1)
        ctx.stroke()
    if caption:
        text(ctx, caption, w / 2, h / 2, w * 0.8, h * 0.6, palette.rgb("parchment"), palette.rgb("ink"))


def draw_dialogue(ctx, w, h, request, palette):
    """A dark box with a gold rim, so the white lines written on it read."""
    box(ctx, w, h, palette.rgb("night"), radius=min(w, h, 80) / 6, alpha=0.9)
    rounded(ctx, 4.5, 4.5, w - 9, h - 9, min(w, h, 80) / 7)
    ctx.set_source_rgba(*palette.rgb("gold"), 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def draw_panel(ctx, w, h, request, palette):
    box(ctx, w, h, palette.rgb("parchment"), radius=min(w, h, 80) / 6, alpha=0.96)
    caption = request.info.get("caption")
    if caption:
        text(ctx, caption, w / 2, h / 2, w * 0.85, h * 0.6, palette.rgb("ink"), None)


def draw_building(ctx, w, h, request, palette):
    """A hall on the world map: a curved roof over a body, its name on a sign."""
    ink, gold = palette.rgb("ink"), palette.rgb("gold")
    body = shade(palette.rgb("parchment"), 0.92)
    ctx.rectangle(w * 0.22, h * 0.42, w * 0.56, h * 0.4)
    ctx.set_source(vertical(h * 0.42, h * 0.82, body, shade(body, 0.8)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(body, 0.5))
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.move_to(w * 0.06, h * 0.44)
    ctx.curve_to(w * 0.3, h * 0.38, w * 0.4, h * 0.2, w * 0.5, h * 0.14)
    ctx.curve_to(w * 0.6, h * 0.2, w * 0.7, h * 0.38, w * 0.94, h * 0.44)
    ctx.close_path()
    ctx.set_source(vertical(h * 0.14, h * 0.44, shade(palette.rgb("vermilion"), 1.1), shade(palette.rgb("vermilion"), 0.7)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(palette.rgb("vermilion"), 0.45))
    ctx.stroke()
    rounded(ctx, w * 0.08, h * 0.7, w * 0.84, h * 0.26, h * 0.06)
    ctx.set_source_rgba(*palette.rgb("night"), 0.9)
    ctx.fill_preserve()
    ctx.set_source_rgb(*gold)
    ctx.stroke()
    text(ctx, request.info.get("caption", ""), w / 2, h * 0.83, w * 0.78, h * 0.19, gold, ink)


def draw_cloud(ctx, w, h, request, palette):
    """Soft puffs in the quality colour, lighter at the top."""
    colour = palette.quality(request.info.get("rule", "hero"), request.info.get("quality", 1))
    ctx.set_source(vertical(0, h, shade(colour, 1.6), shade(colour, 1.05), 0.85))
    for cx, cy, r in ((0.22, 0.62, 0.3), (0.45, 0.45, 0.42), (0.7, 0.55, 0.34), (0.85, 0.68, 0.24)):
        ctx.new_sub_path()
        ctx.arc(w * cx, h * cy, h * r, 0, 2 * math.pi)
    ctx.rectangle(w * 0.18, h * 0.6, w * 0.7, h * 0.32)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.fill()


KINDS = {
    "cloud": draw_cloud,
    "building": draw_building,
    "button": draw_button,
    "checkbox": draw_checkbox,
    "bar": draw_bar,
    "background": draw_background,
    "portrait": draw_portrait,
    "icon": draw_icon,
    "title": draw_title,
    "frame": draw_frame,
    "row": draw_row,
    "mark": draw_mark,
    "panel": draw_panel,
    "dialogue": draw_dialogue,
}


def encode(surface, path):
    """PNG bytes (a 256-colour palette), or JPEG bytes for a ".jpg" name; no metadata."""
    from PIL import Image

    w, h = surface.get_width(), surface.get_height()
    # cairo keeps premultiplied alpha; PIL's "RGBa" mode undoes it.
    image = Image.frombuffer("RGBa", (w, h), bytes(surface.get_data()), "raw", "BGRa", surface.get_stride(), 1)
    image = image.convert("RGBA")
    out = io.BytesIO()
    if path.endswith(".jpg"):
        image.convert("RGB").save(out, "JPEG", quality=85, optimize=True)
    else:
        # A palette of 256 colours keeps the flat shapes exact and the files small.
        image.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(out, "PNG", optimize=True)
    return out.getvalue()


def picture(request, palette):
    """The files of one request: [(relative path, bytes)]."""
    if request.kind == "atlas":
        return [(request.path, encode(draw_atlas(request, palette), request.path))]
    if request.kind == "effect":
        return draw_effect(request, palette)
    w, h = request.size
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    KINDS[request.kind](ctx, w, h, request, palette)
    surface.flush()
    return [(request.path, encode(surface, request.path))]


def draw_atlas(request, palette):
    """One cell per character from startChar on, each drawn whole from the font."""
    (cell_w, cell_h, start), count = next(iter(request.info["cells"].items()))
    glyphs = request.info.get("glyphs") or {}
    colour = palette.rgb(request.info.get("color") or "parchment")
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, cell_w * count, cell_h)
    ctx = cairo.Context(surface)
    for k in range(count):
        ch = chr(ord(start) + k)
        shown = glyphs.get(ch, ch)
        # A point sits on the digits' baseline, not in the middle of its cell.
        text(ctx, shown, cell_w * k + cell_w / 2, cell_h / 2, cell_w * 0.92, cell_h * 0.8,
             colour, palette.rgb("ink"), outline_width=max(1.5, cell_h / 12), line_of="0" if shown == "." else None)
    surface.flush()
    return surface


def draw_effect(request, palette):
    """A strip of frames (a glow, a growing ring, a slash and sparks) and its atlas descriptor."""
    frames = request.info["frames"]
    prefix = request.info["prefix"]
    size = 96
    accents = ["vermilion", "gold", "paleJade", "jade"]
    colour = palette.rgb(accents[request.info.get("id", 0) % len(accents)])
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * frames, size)
    ctx = cairo.Context(surface)
    rng = random.Random(request.path)
    sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.0)) for _ in range(10)]
    entries = []
    for k in range(frames):
        t = (k + 1) / frames
        cx, cy = size * k + size / 2, size / 2
        ctx.save()
        ctx.rectangle(size * k, 0, size, size)
        ctx.clip()
        # A soft core: the frames play over pages, so the glow keeps to the middle.
        glow = cairo.RadialGradient(cx, cy, 0, cx, cy, size * 0.32)
        glow.add_color_stop_rgba(0, *shade(colour, 1.6), 0.8 * (1 - t * 0.7))
        glow.add_color_stop_rgba(1, *colour, 0)
        ctx.set_source(glow)
        ctx.paint()
        ctx.arc(cx, cy, size * 0.4 * t, 0, 2 * math.pi)
        ctx.set_source_rgba(*colour, 1 - t * 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.move_to(cx - size * 0.4, cy + size * 0.3 * (1 - 2 * t))
        ctx.line_to(cx + size * 0.4, cy - size * 0.3 * (1 - 2 * t))
        ctx.set_source_rgba(*shade(colour, 1.8), 0.8 * (1 - t * 0.5))
        ctx.set_line_width(4 * (1 - t * 0.6))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        for angle, reach in sparks:
            r = size * 0.48 * reach * t
            ctx.arc(cx + r * math.cos(angle), cy + r * math.sin(angle), 2.2, 0, 2 * math.pi)
            ctx.set_source_rgba(*shade(colour, 1.5), 1 - t * 0.6)
            ctx.fill()
        ctx.restore()
        entries.append({"name": "%s%02d.png" % (prefix, k + 1), "x": size * k, "y": 0, "w": size, "h": size})
    surface.flush()
    import json
    import os

    image_path = os.path.splitext(request.path)[0] + ".png"
    descriptor = {"texture": os.path.basename(image_path), "frames": entries}
    return [(image_path, encode(surface, image_path)),
            (request.path, (json.dumps(descriptor, indent=1, sort_keys=True) + "\n").encode())]
