"""Names made from syllable lists, so that every generated row has its own readable name."""

FIRST = "玄青紫云霄灵天星月风雷火水金木玉碧苍白赤太清凌寒素墨幽琉璃"
SECOND = "阳明华渊虚真尘影光鸣霜羽瑶晨岚川岳泉烟梦瑾澜翎辰"
TITLES = ["真人", "仙子", "道人", "上仙", "剑仙", "散人", "天君", "神女", "星君", "侍者"]
ENEMY_KINDS = ["妖兵", "魔将", "山魈", "骨妖", "狐妖", "蛇精", "石怪", "鬼兵", "蛮将", "毒蛛"]
ENEMY_PREFIX = "黑赤青白金血阴阳荒古"
PLACES = ["西岐城", "朝歌城", "昆仑山", "万仙阵", "金鳌岛", "碧游宫", "玉虚宫", "青龙关", "汜水关", "界牌关",
          "穿云关", "三山关", "岐山", "黄花山", "绝龙岭", "梅山镇", "万沙寨", "首阳山", "九龙岛", "蓬莱岛"]


def person(index):
    """A two-character name and a title, unique for index below len(FIRST) * len(SECOND)."""
    first = FIRST[index % len(FIRST)]
    second = SECOND[(index // len(FIRST) + index) % len(SECOND)]
    return first + second + TITLES[index % len(TITLES)]


def enemy(index):
    return ENEMY_PREFIX[index % len(ENEMY_PREFIX)] + ENEMY_KINDS[(index // len(ENEMY_PREFIX)) % len(ENEMY_KINDS)]


def place(index):
    return PLACES[index % len(PLACES)]
