"""The picture generator and its check on small fixture trees."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "pictures")
sys.path.insert(0, TOOLS)

import check  # noqa: E402

HEADER = "伙伴表\n#int,string,int,int,int,string,string\n#id,name,job,quality,star,icon,imageBody\n"


def layout(children):
    return {"layout": 1, "root": {"kind": "Panel", "name": "pnl_root", "size": [640, 1136], "children": children}}


class Tree:
    """A source folder and a resource folder with the layouts, tables and code given."""

    def __init__(self, layouts=None, tables=None, code=None):
        self.dir = tempfile.TemporaryDirectory()
        self.source = os.path.join(self.dir.name, "src_tree")
        self.resources = os.path.join(self.dir.name, "build", "resources", "res")
        os.makedirs(os.path.join(self.resources, "UI"))
        os.makedirs(os.path.join(self.source, "res", "DataSrc"))
        os.makedirs(os.path.join(self.source, "src"))
        for name, document in (layouts or {}).items():
            with open(os.path.join(self.resources, "UI", name), "w", encoding="utf-8") as f:
                json.dump(document, f, ensure_ascii=False)
        for name, text in (tables or {}).items():
            with open(os.path.join(self.source, "res", "DataSrc", name), "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(self.source, "src", "Code.cpp"), "w", encoding="utf-8") as f:
            f.write(code or "")

    def generate(self):
        return subprocess.run([sys.executable, os.path.join(TOOLS, "generate.py"), "--resources", self.resources,
                               "--source", self.source, "--manifest", os.path.join(self.dir.name, "made.txt"),
                               "--jobs", "2"], capture_output=True, text=True)

    def picture(self, path):
        return os.path.join(self.dir.name, "build", "resources", path)

    def faults(self):
        return check.check(self.resources, self.source)


class TreeTest(unittest.TestCase):
    def tree(self, **parts):
        tree = Tree(**parts)
        self.addCleanup(tree.dir.cleanup)
        return tree


class GeneratorTest(TreeTest):
    def test_every_named_picture_is_made_the_same_each_run(self):
        tree = self.tree(layouts={"ui_a.json": layout([
            {"kind": "Button", "name": "btn_ok", "size": [120, 50], "normal": "res/UI/a/btn_ok.png"},
            {"kind": "AtlasLabel", "name": "lba_n", "text": "12/30", "charMap": "res/UI/a/lba_n.png",
             "cellWidth": 14, "cellHeight": 21, "startChar": "/"},
        ])}, tables={"heroData.csv": HEADER + "1,青云,1,2,0,res/Icons/h1.png,res/Cards/h1.png\n"},
            code='const char* kBg = "res/FightBg/lvdi.jpg";\n')
        self.assertEqual(tree.generate().returncode, 0)
        self.assertEqual(tree.faults(), [])
        made = {p: open(tree.picture(p), "rb").read() for p in
                ("res/UI/a/btn_ok.png", "res/Cards/h1.png", "res/FightBg/lvdi.jpg", "res/UI/a/lba_n.png")}
        self.assertEqual(check.image_size(tree.picture("res/UI/a/btn_ok.png")), (120, 50))
        # Twelve cells from "/" to ":", each one cell wide.
        self.assertEqual(check.image_size(tree.picture("res/UI/a/lba_n.png")), (12 * 14, 21))
        self.assertTrue(made["res/FightBg/lvdi.jpg"].startswith(b"\xff\xd8"))
        os.remove(tree.picture("res/Cards/h1.png"))
        self.assertEqual(tree.generate().returncode, 0)
        for path, data in made.items():
            self.assertEqual(open(tree.picture(path), "rb").read(), data, path)

    def test_the_shared_number_font_draws_every_sign_the_code_writes(self):
        import re
        from PIL import Image

        source = os.path.join(TOOLS, "..", "..", "src", "client", "utils", "AtlasSigns.h")
        with open(source, encoding="utf-8") as f:
            cells = re.findall(r"^\s*\w+ = '(.)',", f.read(), re.M)
        with open(os.path.join(TOOLS, "atlases.json"), encoding="utf-8") as f:
            font = next(a for a in json.load(f) if a["path"] == "res/UI/shuzi/lba_jinqian2.png")
        self.assertTrue(cells)
        signs = [font["glyphs"].get(cell) for cell in cells]
        self.assertNotIn(None, signs, "a sign cell the atlas does not draw")
        self.assertEqual(len(set(signs)), len(signs), "two signs in one look")

        tree = self.tree(layouts={"ui_a.json": layout([
            {"kind": "AtlasLabel", "name": "lba_n", "text": "12/30", "charMap": "res/UI/shuzi/lba_jinqian2.png",
             "cellWidth": 14, "cellHeight": 21, "startChar": "/"}])})
        self.assertEqual(tree.generate().returncode, 0)
        image = Image.open(tree.picture("res/UI/shuzi/lba_jinqian2.png")).convert("RGBA")
        last = max(ord(c) for c in cells) - ord("/")
        self.assertEqual(image.size, ((last + 1) * 14, 21), "every sign cell is in the picture")
        for cell in cells:
            k = ord(cell) - ord("/")
            inked = [image.getpixel((x, y))[3] for x in range(k * 14, k * 14 + 14) for y in range(21)]
            self.assertGreater(sum(1 for a in inked if a > 128), 10, "cell %r is drawn" % cell)

    def test_a_bone_picture_takes_the_size_its_display_gives(self):
        tree = self.tree()
        armatures = os.path.join(tree.source, "res", "Armatures")
        os.makedirs(armatures)
        with open(os.path.join(armatures, "ani_a.json"), "w", encoding="utf-8") as f:
            json.dump({"name": "ani_a", "width": 80, "height": 120, "bones": [
                {"name": "a", "display": {"image": "res/UI/a/img_sized.png", "size": [56, 80]}},
                {"name": "b", "display": {"image": "res/UI/a/img_free.png"}}]}, f)
        result = tree.generate()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(check.image_size(tree.picture("res/UI/a/img_sized.png")), (56, 80))
        self.assertNotEqual(check.image_size(tree.picture("res/UI/a/img_free.png")), (56, 80))

    def test_a_row_without_a_usable_name_gets_a_neutral_portrait(self):
        from PIL import Image

        rows = ["1,,1,2,0,res/Icons/h1.png,res/Cards/empty.png", "2,\U0001F600剑,1,2,0,res/Icons/h2.png,res/Cards/odd.png",
                "3,青云,1,2,0,res/Icons/h3.png,res/Cards/named.png"]
        tree = self.tree(tables={"heroData.csv": HEADER + "\n".join(rows) + "\n"})
        result = tree.generate()
        self.assertEqual(result.returncode, 0, result.stderr)

        def middle(path):
            image = Image.open(tree.picture(path)).convert("RGB")
            return image.getpixel((5, image.height // 2))

        grey = middle("res/Cards/empty.png")
        self.assertEqual(middle("res/Cards/odd.png"), grey)
        self.assertTrue(max(grey) - min(grey) < 12, grey)
        self.assertNotEqual(middle("res/Cards/named.png"), grey)


class CheckTest(TreeTest):
    def test_a_picture_the_generator_does_not_make_is_named(self):
        tree = self.tree(tables={"newData.csv": "新表\n#int,string\n#id,banner\n7,res/UI/new/img_banner.png\n"})
        self.assertEqual(tree.generate().returncode, 0)
        self.assertEqual(tree.faults(), ["table newData.csv row 7: picture res/UI/new/img_banner.png is not made"])

    def test_an_impossible_size_is_refused_with_layout_and_widget(self):
        cases = [([0, 40], True), ([40, 5000], True), ([-3, 40], True), ([40, 40], False), ([4096, 10], False)]
        for size, refused in cases:
            with self.subTest(size=size):
                tree = self.tree(layouts={"ui_b.json": layout([
                    {"kind": "Panel", "name": "pnl_in", "children": [
                        {"kind": "Image", "name": "img_bad", "size": size, "texture": "res/UI/b/img_frame.png"}]}])})
                self.assertEqual(tree.generate().returncode, 0)
                faults = tree.faults()
                expected = "layout ui_b.json widget pnl_root/pnl_in/img_bad: picture res/UI/b/img_frame.png " \
                           "has an impossible size"
                self.assertEqual([f for f in faults if f.startswith(expected)] != [], refused, faults)
                self.assertTrue(check.image_size(tree.picture("res/UI/b/img_frame.png")))


if __name__ == "__main__":
    unittest.main()
