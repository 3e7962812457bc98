"""Ids that the client's and the server's code name, grouped by the feature that names them.

Every id here must have its row in the shipped data; the generator builds the rows around
them. When code starts naming a new id, add it here (with the feature it belongs to).
"""

# Partner recruit pools, by the pool's quality (top 5 ... basic 1).
RECRUIT_POOLS = {
    5: [30100, 20500, 20900, 10100],
    4: [21000, 21500, 30800, 20400, 31100, 40700, 20800, 30500, 20200, 10600, 40200, 10700, 20100, 21700,
        10500, 40400],
    3: [20700, 21100, 21200, 21300, 21400, 21600, 21800, 21900, 23100, 23800, 24100, 30700, 30900, 31000,
        31200, 32500, 32800, 10800, 10900, 11000, 11100, 11200, 11300, 11400, 11600, 12700, 40500, 40600,
        40800, 30600, 10300],
    2: [22000, 22100, 22200, 22300, 22400, 22500, 22600, 22700, 22800, 22900, 23000, 31300, 31400, 31500,
        31600, 31700, 31900, 11500, 11800, 11900, 12000, 41000, 41100, 31800, 12100, 40900, 41200, 11700,
        33000, 24400, 41800],
    1: [23200, 23300, 23400, 23500, 23600, 23700, 23900, 24000, 24200, 24300, 32000, 32100, 32200, 32300,
        32400, 32600, 32700, 12200, 12300, 12400, 12500, 12600, 12800, 12900, 13000, 13100, 41300, 41400,
        41500, 41600],
}

# Partners named elsewhere, with the quality their line gets: the recruit page's picture line,
# VIP and gift-pack rewards, the first battle's story partner, the loading tips.
OTHER_PARTNERS = {10400: 4, 20600: 4, 30400: 4, 30200: 4, 30300: 4, 40300: 5, 10200: 3, 41700: 3, 20300: 3,
                  40100: 3}

# Soul gathering: a partner and its three soul items (the first is its own soul).
SOUL_GATHERING = [
    (10300, (110300, 120700, 140200)), (10500, (110500, 120400, 111400)), (10600, (110600, 121000, 121700)),
    (10700, (110700, 121900, 121300)), (11000, (111000, 121400, 130700)), (20100, (120100, 121600, 123100)),
    (20200, (120200, 120800, 111600)), (20400, (120400, 110500, 122600)), (20700, (120700, 121000, 131300)),
    (20800, (120800, 132500, 131900)), (21000, (121000, 130500, 110600)), (21100, (121100, 131100, 140400)),
    (21200, (121200, 123800, 124100)), (21300, (121300, 111300, 130600)), (21400, (121400, 111000, 141100)),
    (21500, (121500, 130800, 124100)), (21600, (121600, 120100, 140900)), (21700, (121700, 140500, 120200)),
    (21800, (121800, 121200, 131700)), (21900, (121900, 140800, 111900)), (23100, (123100, 130900, 110700)),
    (23800, (123800, 132500, 122600)), (30500, (130500, 110300, 130700)), (30800, (130800, 121500, 140600)),
    (31000, (131000, 111200, 111100)), (31100, (131100, 140700, 131200)), (40200, (140200, 131000, 131100)),
    (40400, (140400, 110800, 110900)), (40500, (140500, 121100, 111800)), (40700, (140700, 140400, 121800)),
]

# Soul items named by rewards (collection tiers, boss rankings, map chests, draws).
NAMED_SOUL_ITEMS = [110100, 110400, 110600, 110700, 111600, 120100, 120200, 120300, 120500, 120600, 120800,
                    120900, 123100, 130100, 130200, 130400, 130500, 130800, 131800, 132500, 140200]

# The line whose evolutions a rebirth gives back (forms 00 to 03).
REBIRTH_LINES = [10500]

# Lead heroes: 50000 + 100 sex + 10 (quality - 1) + star.
LEAD_SEXES = (0, 1)

# Items by feature (5xxx): pills, stones, tokens, keys and chests, packs.
EXP_PILLS = {5103: 500, 5104: 2000, 5105: 8000, 5106: 30000}  # exp each gives
STAMINA_POTIONS = {5101: 5, 5102: 30}
VIGOUR_POTIONS = {5107: 5, 5108: 10}
KEYS_AND_CHESTS = {5311: 5301, 5312: 5302, 5313: 5303}  # chest: key
CHEST_LOOT = {5311: 9001, 5312: 9002, 5313: 9003, 5319: 9101, 5320: 9102, 5321: 9103, 5322: 9104,
              5323: 9105, 5324: 9201}
GIFT_PACKS = list(range(5400, 5421))
PARTNER_CHEST = 5500

# Equipment: slot * 1000 + grade; fragments are 20000 + equipment id.
EQUIPMENT_GRADES = range(1, 13)
SUIT_GRADE = 12  # grade-12 pieces form the suit

# Treasures: artefacts, mounts and the exp treasures.
ARTEFACTS = range(1001, 1013)
MOUNTS = range(2001, 2013)
EXP_TREASURES = (3000, 3001, 3002)

# Checkpoints with a fixed meaning.
PROLOGUE_CHECKPOINT = 100
WORLD_BOSS_CHECKPOINT = 1000
EXPEL_CHECKPOINTS = (1001, 1002)
TRIAL_CHECKPOINTS = (2000, 2001, 2002, 2010, 2011, 2012)
# Full six-against-six waves for the battle benchmark and corpus: one wave, then three.
DRILL_CHECKPOINTS = (2100, 2101)
NORMAL_MAPS = range(1, 21)
ELITE_MAPS = range(101, 121)
SIDE_MAP = 99
CHECKPOINTS_PER_MAP = 15
ELITE_CHECKPOINTS_PER_MAP = 10

# Tower floors and robbing keepers.
FLOORS = range(1, 71)
KEEPERS = [1001, 1002, 1003, 1004, 1005, 2000, 2001, 2002, 2003, 2004, 2005, 3000, 3001, 3002, 3003, 3004,
           3005]

# Effects named by pages and battles.
NAMED_EFFECTS = [100, 101, 20005, 20007, 20008, 20009, 20010, 20011, 20012, 20013, 20014, 50000, 50003,
                 70005, 70006] + list(range(90000, 90015))
# The level-up page's burst, an armature whose end lets the page take taps.
LEVEL_UP_EFFECT = 1000
NAMED_EFFECTS.append(LEVEL_UP_EFFECT)

# Dialogue lines: the chapters' first-entry lines, the tutorial's lines, the explore lines.
CHAPTER_DIALOGUES = {
    1: range(131, 138), 2: range(138, 147), 3: range(147, 158), 4: range(158, 166), 5: range(166, 176),
    6: range(176, 186), 7: range(186, 191), 8: range(191, 196), 9: range(196, 203), 10: range(203, 207),
    11: range(207, 214), 12: [1319, 1320, 1321, 1322, 1323, 1324, 1616], 13: range(1384, 1389),
    14: range(1434, 1438), 15: range(1473, 1480), 16: range(1617, 1623), 17: range(1658, 1663),
    18: range(1697, 1700), 19: range(1728, 1731), 20: range(1752, 1755),
}
TUTORIAL_DIALOGUES = list(range(200001, 200012)) + [
    10101, 10102, 10103, 10104, 10105, 10106, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309,
    10310, 10311, 10312, 10313, 10314, 10315, 10401, 10402, 10501, 10502, 10503, 10504, 10801, 10802, 10803,
    10804, 10805, 10901, 10902, 11001, 11002, 11101, 11201, 11202, 11301, 11302, 11501, 11502, 11503, 11504,
    11601, 11701, 11801]
EXPLORE_NO_COUNT_DIALOGUES = range(800000, 800010)
EXPLORE_DIALOGUES = range(800010, 800030)

# The first campaign battle shows this partner's card to the player.
FIRST_BATTLE_PARTNER = 41700
FIRST_BATTLE_STORY_RECORD = 1302  # the attribute record of the first battle's story enemies

# Tasks named by code: the account-binding task.
BIND_ACCOUNT_TASK = 2601

# Goods: the stamina and the vigour purchase of the mall.
STAMINA_GOODS = 2001
VIGOUR_GOODS = 2002
