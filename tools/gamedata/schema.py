"""The columns of the twenty tables, in the order the files list them."""

from csvtable import Table

I, B, S, VI, VS, VVI = "int", "bool", "string", "vector<int>", "vector<string>", "vector<vector<int>>"

ATTRIBUTES = ["hp", "hpPc", "atk", "atkPc", "def", "defPc", "speed", "hit", "dodge", "critical", "criticalTimes",
              "withstand", "anti_withstand", "anti_critiTimes", "suckHp", "refelect", "damageReduction",
              "damageAddition", "power", "powerSpeed", "healAddition"]

EFFECT_FIELDS = [("target", I), ("type", I), ("fightingValue", I), ("successRate", I), ("argA", I), ("argB", I),
                 ("fly", I), ("hit", I), ("flySpeed", I), ("harm", VI), ("action_hit", S)]

UNIT = [("fightingValue", I), ("normalSkills", VVI), ("activeSkill", I), ("bornSkill", I), ("deadSkill", I),
        ("passiveSkills", VI)]

STAGE = [("name", S), ("npcs", VVI), ("storyNpc", VVI), ("dialogue", VVI), ("backGround", S)]

COLUMNS = {
    "effectData.csv": ("特效表", [("id", I), ("imageName", S), ("imagePath", S), ("type", I), ("framNum", I),
                                ("framInterval", I), ("loops", I), ("rotation", I), ("scale", I),
                                ("offsetX", I), ("offsetY", I)]),
    "fightingValueData.csv": ("属性表", [("id", I)] + [(a, I) for a in ATTRIBUTES] +
                              [("flags", VI), ("ImmuneFlags", VI), ("poisoning", I)]),
    "skillData.csv": ("技能表", [("id", I), ("name", S), ("describe", S), ("type", I), ("pause", I),
                               ("effect_began", I), ("action_began", S), ("sound_info", S), ("effect_info", I),
                               ("image_info", S), ("sound_atk", S), ("effect_atk", I), ("action_atk", S),
                               ("effect_space", I), ("sound_hit", S)] +
                      [(f"efc{n}_{name}", kind) for n in (1, 2, 3) for name, kind in EFFECT_FIELDS]),
    "heroData.csv": ("伙伴表", [("id", I), ("name", S), ("job", I), ("quality", I), ("star", I), ("icon", S),
                              ("imageBody", S), ("action_appear", S), ("describe", S), ("source", S)] + UNIT +
                     [("talents", VI), ("matchs", VI), ("promoteID", I), ("promoteLvl", I),
                      ("promoteMaterial", VVI), ("upgrade", I), ("costRock", I), ("costSoul", I),
                      ("rebirthSoul", I), ("rebirthItemCount", I), ("fragmentCount", I), ("isInCollection", B)]),
    "starsConditionData.csv": ("星级条件表", [("id", I), ("type", I), ("value", I), ("describe", S)]),
    "checkpointData.csv": ("关卡表", [("id", I), ("mapID", I)] + STAGE +
                           [("describe", S), ("unlockID", VI), ("stamina", I), ("limitCount", I), ("icon", S),
                            ("frame", S), ("image", S), ("recommendationLevel", I), ("one_describe", S),
                            ("two_describe", S), ("three_describe", S), ("loots_preview", VVI),
                            ("two_condition", VI), ("three_condition", VI)]),
    "factionBossData.csv": ("仙派BOSS表", [("id", I), ("type", I)] + STAGE + [("image", S), ("awards", VVI)]),
    "npcData.csv": ("怪物表", [("id", I), ("name", S), ("job", I), ("lev", I), ("mould", I), ("type", I),
                             ("quality", I), ("imageBody", S), ("action_appear", S), ("bottom", I)] + UNIT),
    "buffData.csv": ("状态表", [("id", I), ("name", S), ("type", I), ("priority", I), ("duration", I),
                              ("effectID", I), ("pos", I), ("fightingValue", I)]),
    "itemData.csv": ("道具表", [("id", I), ("name", S), ("describe", S), ("icon", S), ("quality", I),
                              ("category", I), ("subCategory", I), ("value", I), ("flags", VI)]),
    "lootData.csv": ("掉落表", [("id", I), ("probability", VVI)]),
    "heroMatchData.csv": ("缘分表", [("id", I), ("name", S), ("describe", S), ("fightingValue", I),
                                   ("matchHero", VI), ("matchCount", I)]),
    "equipmentData.csv": ("装备表", [("id", I), ("name", S), ("describe", S), ("icon", S), ("card", S),
                                   ("slot", I), ("quality", I), ("suit", I), ("price", I), ("goldCount", I),
                                   ("fragmentCount", I), ("fightingValue", I)]),
    "suitEquipData.csv": ("套装表", [("id", I), ("name", S), ("fightingValues", VI)]),
    "dialogueData.csv": ("对白表", [("id", I), ("pos", I), ("name", S), ("image", S), ("content", S),
                                  ("event", VVI)]),
    "goodsData.csv": ("商品表", [("id", I), ("shopType", I), ("goodsInfo", VI), ("price", VI), ("discount", I),
                               ("vipLimit", I), ("unique", I), ("goodsDescribe", S)]),
    "taskData.csv": ("任务表", [("id", I), ("category", I), ("subCategory", I), ("condition", VI),
                              ("prepositionID", I), ("awardItems", VVI), ("name", S), ("icon", S),
                              ("describe", S)]),
    "treasureData.csv": ("法宝表", [("id", I), ("name", S), ("describe", S), ("icon", S), ("card", S),
                                  ("quality", I), ("category", I), ("maxLevel", I), ("proficiency", I),
                                  ("updateAttribute", I), ("attribute1", I), ("attribute2", I),
                                  ("fragment", VI), ("successRate", I), ("heroID", I), ("slot", I),
                                  ("fightingValue", I)]),
    "keeperData.csv": ("守卫表", [("id", I), ("name", S), ("cards", VI)]),
    "floorData.csv": ("摘星楼表", [("id", I)] + STAGE + [("awards", VVI), ("image", S), ("talking", VS)]),
}


def new_tables():
    return {name: Table(name, title + " - generated by tools/gamedata/generate.py; edit the generator", cols)
            for name, (title, cols) in COLUMNS.items()}
