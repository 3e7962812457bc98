"""Effects, attribute records, skills, buffs, partners and combinations."""

import ids
import names

# Effect types of the battle rules (Enum_Type) and target rules (Enum_Target).
ATK, HEAL, RAGE, ADD_TO_ATK, BUFF, STRIKE, SPURTING, BLOODTHIRSTY, OMNISLASH, CHAIN, PASSIVITY, HALO = range(1, 13)
(SELF, MEMBER_ALL, MEMBER_MIN_HP, SINGLE, MIN_HP, MAX_HP, ALL, BACK, BACK_ROW, ROW, COL, SELF_RANDOM,
 THREE_RANDOM) = range(1, 14)

# Status bits, as flag lists: element i set gives bit i.
STUN, SILENCE, MARK, CHARM, HEAL_BLOCK = ([0] * (bit - 1) + [1] for bit in range(1, 6))


def bit_list(*bits):
    out = [0] * max(bits)
    for b in bits:
        out[b - 1] = 1
    return out


# -- effects -----------------------------------------------------------------------------

HIT_EFFECTS = range(30001, 30009)     # shown at a target that is hit
FLY_EFFECTS = range(31001, 31005)     # projectiles
BUFF_EFFECTS = range(32001, 32011)    # over a unit holding a buff
GAUGE_EFFECTS = (70005, 70006)        # a rage gauge filling and full: shown for as long as the gauge lives
MINE_EFFECTS = (20012, 20013, 20014)  # the mine's production (sped up, normal) and collect glow: for as long as the page lives
SKILL_EFFECTS = range(33001, 33011)   # wind-up and attack effects


def fill_effects(t):
    table = t["effectData.csv"]
    for effect_id in ids.NAMED_EFFECTS:
        armature = effect_id >= 90000 or effect_id in (50000, 50003, ids.LEVEL_UP_EFFECT)
        table.add({"id": effect_id, "imageName": f"ani_effect_{effect_id}", "imagePath": f"res/Effects/{effect_id}.plist",
                   "type": 3 if armature else 1, "framNum": 0 if armature else 8, "framInterval": 80,
                   "loops": 1 if effect_id in GAUGE_EFFECTS + MINE_EFFECTS else 0, "rotation": 0, "scale": 100 if effect_id != 20005 else 150, "offsetX": 0,
                   "offsetY": 0})
    for group, kind, loops in ((HIT_EFFECTS, 1, 0), (FLY_EFFECTS, 1, 1), (BUFF_EFFECTS, 3, 1),
                               (SKILL_EFFECTS, 3, 0)):
        for effect_id in group:
            table.add({"id": effect_id, "imageName": f"eff_{effect_id}_", "imagePath": f"res/Effects/{effect_id}.plist",
                       "type": kind, "framNum": 6 if kind == 1 else 0, "framInterval": 60, "loops": loops,
                       "rotation": 0, "scale": 0, "offsetX": 0, "offsetY": 20 if kind == 3 else 0})
    # One particle effect, the stars of the chapter map.
    table.add({"id": 34001, "imageName": "", "imagePath": "res/Particles/stars.plist", "type": 2, "framNum": 0,
               "framInterval": 0, "loops": 0, "rotation": 0, "scale": 0, "offsetX": 0, "offsetY": 0})


# -- attribute records --------------------------------------------------------------------

def record(t, record_id, flags=(), immune=(), poisoning=None, full=False, **values):
    """An attribute record; `full` gives every field a number (units need them all)."""
    row = {"id": record_id, "flags": list(flags), "ImmuneFlags": list(immune)}
    if full:
        for name in ("hp", "hpPc", "atk", "atkPc", "def", "defPc", "speed", "hit", "dodge", "critical",
                     "criticalTimes", "withstand", "anti_withstand", "anti_critiTimes", "suckHp", "refelect",
                     "damageReduction", "damageAddition", "power", "powerSpeed", "healAddition"):
            row[name] = 0
        row["poisoning"] = 0
    row.update(values)
    if poisoning is not None:
        row["poisoning"] = poisoning
    t["fightingValueData.csv"].add(row)
    return record_id


# By job: attack interval (ms), dodge, critical, block, rage gain per second.
JOB_STYLE = {1: (2600, 300, 600, 1500, 600), 2: (2400, 500, 1200, 500, 700), 3: (2800, 200, 1500, 0, 800),
             4: (2500, 400, 800, 300, 750)}


def hero_record_id(job, quality):
    return 1000 + job * 10 + quality


def lead_record_id(quality):
    return 1100 + quality


def npc_record_id(job, npc_type):
    return 1200 + job * 10 + npc_type


def fill_unit_records(t):
    for job, (speed, dodge, critical, block, rage) in JOB_STYLE.items():
        for quality in range(1, 6):
            record(t, hero_record_id(job, quality), full=True, speed=speed - 50 * quality, hit=100 * quality,
                   dodge=dodge, critical=critical + 100 * quality, criticalTimes=500 * (quality - 1),
                   withstand=block, anti_withstand=100 * quality, power=1000 * (quality - 1), powerSpeed=rage)
        for npc_type in (1, 2, 3):
            record(t, npc_record_id(job, npc_type), full=True, speed=speed + 200 - 100 * npc_type, dodge=dodge // 2,
                   critical=critical // 2 * npc_type, withstand=block // 2, hpPc=2000 * (npc_type - 1),
                   power=1500 * (npc_type - 1), powerSpeed=rage - 100, damageReduction=500 * (npc_type - 1))
    for quality in range(1, 6):
        # The lead hero starts with a full rage gauge closer every quality.
        record(t, lead_record_id(quality), full=True, speed=2300, hit=200 * quality, dodge=400,
               critical=1000 + 200 * quality, criticalTimes=1000 * quality, withstand=800, anti_withstand=200,
               power=2000 * quality, powerSpeed=900, healAddition=500)
    # The world boss: immune to the status effects that would stop it.
    record(t, 1301, flags=(), immune=bit_list(1, 2, 4), full=True, speed=2000, critical=1500, withstand=1000,
           hpPc=50000, atkPc=3000, defPc=2000, power=0, powerSpeed=600, damageReduction=2000)


# -- buffs ---------------------------------------------------------------------------------

BUFFS = {}  # name: buff id


def fill_buffs(t):
    def buff(buff_id, key, name, buff_type, priority, duration, pos, **fv):
        record_id = record(t, 3000 + buff_id, **fv)
        t["buffData.csv"].add({"id": buff_id, "name": name, "type": buff_type, "priority": priority,
                               "duration": duration, "effectID": BUFF_EFFECTS[(buff_id - 1) % len(BUFF_EFFECTS)],
                               "pos": pos, "fightingValue": record_id})
        BUFFS[key] = buff_id

    buff(1, "stun", "眩晕", 1, 1, 3000, 1, flags=STUN)
    buff(2, "silence", "封印", 2, 1, 5000, 1, flags=SILENCE)
    buff(3, "mark", "标记", 3, 1, 6000, 2, flags=MARK)
    buff(4, "charm", "魅惑", 4, 1, 4000, 1, flags=CHARM)
    buff(5, "healBlock", "禁疗", 5, 1, 6000, 3, flags=HEAL_BLOCK)
    buff(6, "poison", "中毒", 6, 1, 6300, 3, poisoning=800)
    buff(7, "shield", "护盾", 7, 1, 6000, 2, damageReduction=3000)
    buff(8, "bigShield", "金钟罩", 7, 2, 8000, 2, damageReduction=5000)
    buff(9, "atkUp", "狂暴", 8, 1, 8000, 2, atkPc=2000)
    buff(10, "defDown", "破甲", 9, 1, 8000, 3, defPc=-2000)
    buff(11, "immune", "清心", 10, 1, 10000, 2, immune=bit_list(1, 2, 4, 5))
    buff(12, "rage", "聚气", 11, 1, 5000, 2, powerSpeed=2000)
    buff(13, "strongPoison", "剧毒", 6, 2, 4200, 3, poisoning=2000)


# -- skills --------------------------------------------------------------------------------

def effect(target, kind, rate=10000, record_id=0, arg_a=0, arg_b=0, fly=0, hit=0, fly_speed=0, harm=(300, 0, 1, 0),
           action_hit="hit"):
    return {"target": target, "type": kind, "fightingValue": record_id, "successRate": rate, "argA": arg_a,
            "argB": arg_b, "fly": fly, "hit": hit or HIT_EFFECTS[kind % len(HIT_EFFECTS)], "flySpeed": fly_speed,
            "harm": list(harm), "action_hit": action_hit}


def skill(t, skill_id, name, style, effects, describe=None, info=0):
    row = {"id": skill_id, "name": name, "describe": describe or name, "type": style,
           "pause": 1 if style == 2 else 0, "effect_began": SKILL_EFFECTS[skill_id % len(SKILL_EFFECTS)],
           "action_began": "attack_begin", "sound_info": "", "effect_info": info,
           "image_info": f"res/SkillName/{skill_id}.png" if info else "", "sound_atk": "skill_atk",
           "effect_atk": SKILL_EFFECTS[(skill_id + 3) % len(SKILL_EFFECTS)], "action_atk": "attack",
           "effect_space": 0, "sound_hit": "skill_hit"}
    for n in (1, 2, 3):
        fields = effects[n - 1] if n <= len(effects) and effects[n - 1] else {"target": 0}
        for key, value in fields.items():
            row[f"efc{n}_{key}"] = value
    t["skillData.csv"].add(row)
    return skill_id


NORMAL_SKILLS = {}      # by job, and "heal"
ULTIMATES = []          # partner ultimates, in the order lines take them
PASSIVES = []           # Passivity and Halo skills
BORN_SKILLS = []
DEAD_SKILLS = []
LEAD_ULTIMATES = {}     # by sex


def fill_skills(t):
    strong = record(t, 2001, atkPc=5000)
    stronger = record(t, 2002, atkPc=8000, critical=2000)
    heal = record(t, 2003, atkPc=2000, healAddition=3000)
    passive_atk = record(t, 2101, atkPc=1500)
    passive_hp = record(t, 2102, hpPc=2000)
    passive_crit = record(t, 2103, critical=1000, criticalTimes=2000)
    halo_def = record(t, 2104, defPc=1000)
    halo_rage = record(t, 2105, powerSpeed=100)
    halo_hit = record(t, 2106, hit=500)
    b = BUFFS

    # Skills the rules name: the charm attack and the follow-up after a kill.
    skill(t, 10, "迷心一击", 1, [effect(SELF_RANDOM, ATK)])
    skill(t, 20, "乘胜追击", 1, [effect(MIN_HP, ATK, record_id=strong)])

    NORMAL_SKILLS[1] = skill(t, 1001, "斩击", 1, [effect(SINGLE, ATK)])
    NORMAL_SKILLS[2] = skill(t, 1002, "重击", 1, [effect(SINGLE, ATK)])
    NORMAL_SKILLS[3] = skill(t, 1003, "飞剑", 4, [effect(SINGLE, ATK, fly=FLY_EFFECTS[0], fly_speed=120)])
    NORMAL_SKILLS[4] = skill(t, 1004, "偷袭", 3, [effect(BACK, ATK)])
    NORMAL_SKILLS["heal"] = skill(t, 1005, "回春", 4, [effect(MEMBER_MIN_HP, HEAL)])

    ult = [
        (2001, "横扫千军", 1, [effect(ROW, ATK, record_id=strong)]),
        (2002, "一剑穿心", 3, [effect(COL, ATK, record_id=strong)]),
        (2003, "天雷破", 5, [effect(ALL, ATK, record_id=strong, harm=(300, 150, 3, 1))]),
        (2004, "后发制人", 4, [effect(BACK_ROW, ATK, record_id=strong)]),
        (2005, "擒王", 1, [effect(MAX_HP, ATK, record_id=stronger)]),
        (2006, "追魂", 1, [effect(MIN_HP, ADD_TO_ATK, record_id=strong)]),
        (2007, "三才剑阵", 4, [effect(THREE_RANDOM, ATK, record_id=strong)]),
        (2008, "万剑归宗", 5, [effect(SINGLE, OMNISLASH, arg_a=4, harm=(200, 100, 4, 1))]),
        (2009, "贯日", 3, [effect(SINGLE, STRIKE, record_id=strong, arg_a=5000)]),
        (2010, "烈焰溅射", 4, [effect(SINGLE, SPURTING, record_id=strong, arg_a=3000)]),
        (2011, "嗜血", 1, [effect(SINGLE, BLOODTHIRSTY, arg_a=100, arg_b=5000)]),
        (2012, "背水一战", 1, [effect(SINGLE, RAGE, arg_a=100, arg_b=8000)]),
        (2013, "连环闪电", 5, [effect(ALL, CHAIN)]),
        (2014, "妙手回春", 4, [effect(MEMBER_ALL, HEAL, record_id=heal)]),
        (2015, "金身", 2, [effect(SELF, BUFF, arg_a=b["bigShield"])]),
        (2016, "定身咒", 2, [effect(SINGLE, ATK, record_id=strong), effect(SINGLE, BUFF, rate=6000, arg_a=b["stun"])]),
        (2017, "万毒噬心", 5, [effect(ALL, BUFF, rate=8000, arg_a=b["poison"])]),
        (2018, "战意激昂", 2, [effect(MEMBER_ALL, BUFF, arg_a=b["atkUp"])]),
        (2019, "封神印", 2, [effect(SINGLE, ATK, record_id=strong), effect(SINGLE, BUFF, rate=7000, arg_a=b["silence"])]),
        (2020, "媚影", 2, [effect(MAX_HP, BUFF, rate=5000, arg_a=b["charm"])]),
        (2021, "断魂", 4, [effect(ROW, ATK, record_id=strong), effect(ROW, BUFF, rate=5000, arg_a=b["healBlock"])]),
        # The second slot is left empty: only the first and the third effect take place.
        (2022, "雷火双绝", 5, [effect(SINGLE, ATK, record_id=strong), None, effect(ALL, ATK)]),
        (2023, "流星火雨", 1, [effect(ALL, ATK, record_id=strong, fly=FLY_EFFECTS[1], fly_speed=150)]),
        (2024, "还魂", 4, [effect(MEMBER_MIN_HP, HEAL, record_id=heal)]),
        (2025, "灵泉", 4, [effect(SELF_RANDOM, HEAL, record_id=heal)]),
        (2026, "追踪印记", 2, [effect(COL, BUFF, arg_a=b["mark"]), effect(COL, ATK, record_id=strong)]),
        (2027, "破军", 3, [effect(COL, BUFF, arg_a=b["defDown"]), effect(COL, ATK, record_id=strong)]),
        (2028, "清心诀", 2, [effect(MEMBER_ALL, BUFF, arg_a=b["immune"]), effect(SELF, BUFF, arg_a=b["shield"])]),
        (2029, "聚气诀", 2, [effect(MEMBER_ALL, BUFF, arg_a=b["rage"])]),
        (2030, "蚀骨", 4, [effect(SINGLE, BUFF, arg_a=b["strongPoison"]), effect(SINGLE, ATK, record_id=strong)]),
    ]
    for skill_id, name, style, effects in ult:
        ULTIMATES.append(skill(t, skill_id, name, style, effects, info=1 if style in (1, 2) else 0))
    LEAD_ULTIMATES[0] = 2001
    LEAD_ULTIMATES[1] = 2003

    for skill_id, name, kind, record_id in ((3001, "锋锐", PASSIVITY, passive_atk), (3002, "坚韧", PASSIVITY, passive_hp),
                                            (3003, "会心", PASSIVITY, passive_crit), (3004, "守护光环", HALO, halo_def),
                                            (3005, "战意光环", HALO, halo_rage), (3006, "鹰眼光环", HALO, halo_hit)):
        PASSIVES.append(skill(t, skill_id, name, 1, [effect(SELF, kind, record_id=record_id)]))
    BORN_SKILLS.append(skill(t, 4001, "护体", 2, [effect(SELF, BUFF, arg_a=b["shield"])]))
    BORN_SKILLS.append(skill(t, 4002, "先声夺人", 1, [effect(ALL, ATK)]))
    DEAD_SKILLS.append(skill(t, 4101, "玉石俱焚", 5, [effect(ALL, ATK, record_id=strong)]))
    DEAD_SKILLS.append(skill(t, 4102, "遗泽", 4, [effect(MEMBER_ALL, HEAL, record_id=heal)]))


# -- partners -------------------------------------------------------------------------------

def partner_lines():
    """Every partner line's first form with the line's quality, by id."""
    lines = {}
    for quality, members in ids.RECRUIT_POOLS.items():
        for hero in members:
            lines.setdefault(hero, quality)
    for hero, quality in ids.OTHER_PARTNERS.items():
        lines.setdefault(hero, quality)
    for hero, souls in ids.SOUL_GATHERING:
        for soul in (hero + 100000,) + souls:
            lines.setdefault(soul - 100000, 3)
    for soul in ids.NAMED_SOUL_ITEMS:
        lines.setdefault(soul - 100000, 3)
    return dict(sorted(lines.items()))


def lead_id(sex, quality, star):
    return 50000 + 100 * sex + 10 * (quality - 1) + star


def fill_partners(t):
    heroes = t["heroData.csv"]
    lines = partner_lines()
    for index, (first, quality) in enumerate(lines.items()):
        job = first // 10000
        forms = 4 if first in ids.REBIRTH_LINES else 3
        line = first // 100
        normal = [[NORMAL_SKILLS[job], 10000]]
        if job == 4:
            normal = [[NORMAL_SKILLS[4], 7000], [NORMAL_SKILLS["heal"], 3000]]
        for star in range(forms):
            hero_id = first + star
            heroes.add({
                "id": hero_id, "name": names.person(index), "job": job, "quality": quality, "star": star,
                "icon": f"res/Icons/hero{line}.png", "imageBody": f"res/Cards/hero{line}.png",
                "action_appear": "appear" if quality >= 4 else "", "describe": "仙途", "source": "招募",
                "fightingValue": hero_record_id(job, quality), "normalSkills": normal,
                "activeSkill": ULTIMATES[index % len(ULTIMATES)],
                "bornSkill": BORN_SKILLS[index % 2] if index % 11 == 0 else 0,
                "deadSkill": DEAD_SKILLS[index % 2] if index % 13 == 0 else 0,
                "passiveSkills": [PASSIVES[index % len(PASSIVES)]] if quality >= 4 else [],
                "talents": PASSIVES[:3] if quality >= 3 else [],
                "promoteID": hero_id + 1 if star + 1 < forms else 0,
                "promoteLvl": 20 * (star + 1) if star + 1 < forms else 0,
                "promoteMaterial": [[6, 5001, 10 * (star + 1)], [2, 0, 20000 * (star + 1)]] if star + 1 < forms else [],
                "upgrade": 0, "costRock": 10 * quality * (star + 1), "costSoul": 20 * quality * (star + 1),
                "rebirthSoul": 10 * quality * star, "rebirthItemCount": 5 * star,
                "fragmentCount": 10 * quality, "isInCollection": 1 if star == 0 else 0})
    for sex in ids.LEAD_SEXES:
        job = 1 if sex == 0 else 3
        for quality in range(1, 6):
            for star in range(8):
                hero_id = lead_id(sex, quality, star)
                heroes.add({
                    "id": hero_id, "name": "主角", "job": job, "quality": quality, "star": star,
                    "icon": f"res/Icons/zhujue{'nan' if sex == 0 else 'nv'}{quality}.png",
                    "imageBody": f"res/Cards/zhujue{'nan' if sex == 0 else 'nv'}{quality}.png",
                    "describe": "天命之人", "source": "主角", "fightingValue": lead_record_id(quality),
                    "normalSkills": [[NORMAL_SKILLS[job], 10000]], "activeSkill": LEAD_ULTIMATES[sex],
                    "bornSkill": 0, "deadSkill": 0, "passiveSkills": [PASSIVES[3]] if quality >= 3 else [],
                    "talents": PASSIVES[:3], "promoteID": hero_id + 1 if star < 7 else 0,
                    "promoteLvl": 10 * (star + 1) if star < 7 else 0,
                    "promoteMaterial": [[6, 5001, 20 * (star + 1)]] if star < 7 else [],
                    "upgrade": lead_id(sex, quality + 1, star) if quality < 5 else 0,
                    "costRock": 0, "costSoul": 0, "rebirthSoul": 0, "rebirthItemCount": 0, "fragmentCount": 0,
                    "isInCollection": 0})


# -- combinations -----------------------------------------------------------------------------

def fill_combinations(t):
    heroes = t["heroData.csv"]
    firsts = [hero_id for hero_id, row in heroes.rows.items() if row["isInCollection"] == 1]
    matches = t["heroMatchData.csv"]
    match_id = 1
    # Pairs of neighbouring lines share a combination; each lists it in its `matchs`.
    for a, b in zip(firsts[0::2], firsts[1::2]):
        record_id = record(t, 9000 + match_id, atkPc=300 + 50 * (match_id % 5), hpPc=300)
        matches.add({"id": match_id, "name": f"{heroes[a]['name'][:2]}{heroes[b]['name'][:2]}",
                     "describe": "同时拥有两位伙伴", "fightingValue": record_id, "matchHero": [a, b],
                     "matchCount": 0})
        for hero in (a, b):
            for form in range(4):
                if hero + form in heroes:
                    heroes[hero + form]["matchs"] = heroes[hero + form].get("matchs", []) + [match_id]
        match_id += 1
    # Collection fates: enough partners collected, whoever they are.
    for count in (30, 60, 90):
        record_id = record(t, 9000 + match_id, defPc=200 * count // 30, hpPc=200 * count // 30)
        matches.add({"id": match_id, "name": f"广结仙缘{count}", "describe": f"收集{count}位伙伴",
                     "fightingValue": record_id, "matchHero": [], "matchCount": count})
        for sex in ids.LEAD_SEXES:
            for quality in range(1, 6):
                for star in range(8):
                    lead = heroes[lead_id(sex, quality, star)]
                    lead["matchs"] = lead.get("matchs", []) + [match_id]
        match_id += 1


def fill(t):
    fill_effects(t)
    fill_unit_records(t)
    fill_buffs(t)
    fill_skills(t)
    fill_partners(t)
    fill_combinations(t)
