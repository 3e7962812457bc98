"""Enemies, star conditions, the campaign's maps and checkpoints, the special battles, the
tower, the clan bosses, the robbing keepers and the dialogue lines."""

import ids
import lines
import names
import units

NORMAL, ELITE, BOSS = 1, 2, 3
BACKGROUNDS = ["res/FightBg/lvdi.jpg", "res/FightBg/chengjiao.jpg", "res/FightBg/fazhen.jpg",
               "res/FightBg/tiangong.jpg", "res/FightBg/tiankong.jpg", "res/FightBg/xuedi.jpg",
               "res/FightBg/zhaixinglou.jpg"]
ELITE_MOULDS = [2, 11, 12, 13]
BOSS_MOULDS = [3, 21, 22, 23]

_dialogue_ids = iter(range(300001, 399999))


# Attempts a day: a normal checkpoint's ten or more show the chapter map's full details button
# (the one the tutorial taps on chapter 1); the elite ones and the side map's are scarce.
NORMAL_ATTEMPTS = 10
ELITE_ATTEMPTS = 3

def npc(t, npc_id, name, job, lev, npc_type, mould, quality, active=0, passives=(), born=0, dead=0, record=None):
    t["npcData.csv"].add({
        "id": npc_id, "name": name, "job": job, "lev": lev, "mould": mould, "type": npc_type, "quality": quality,
        "imageBody": f"res/Cards/npc{npc_id % 1000}.png", "action_appear": "appear" if npc_type == BOSS else "",
        "bottom": 0, "fightingValue": record or units.npc_record_id(job, npc_type),
        "normalSkills": [[units.NORMAL_SKILLS[job], 10000]], "activeSkill": active, "bornSkill": born,
        "deadSkill": dead, "passiveSkills": list(passives)})
    return npc_id


def enemy_set(t, base_id, index, lev, skill_offset):
    """Four normal enemies (one per job), an elite and a boss; their ids base_id + 1 to 6."""
    ult = units.ULTIMATES
    ids_ = []
    for job in range(1, 5):
        ids_.append(npc(t, base_id + job, names.enemy(index + job), job, lev, NORMAL, 1, 1,
                        active=ult[(skill_offset + job) % len(ult)] if lev > 10 else 0))
    job = index % 4 + 1
    ids_.append(npc(t, base_id + 5, names.enemy(index + 7), job, lev, ELITE, ELITE_MOULDS[index % 4], 3,
                    active=ult[(skill_offset + 5) % len(ult)], passives=[units.PASSIVES[index % 3]]))
    ids_.append(npc(t, base_id + 6, names.place(index) + "守将", job, lev, BOSS, BOSS_MOULDS[index % 4], 4,
                    active=ult[(skill_offset + 7) % len(ult)], passives=[units.PASSIVES[3 + index % 3]],
                    born=units.BORN_SKILLS[index % 2] if index % 3 == 0 else 0,
                    dead=units.DEAD_SKILLS[index % 2] if index % 4 == 1 else 0))
    return ids_


def waves(enemies, slot):
    """Cells 1 to 3 are the back row, 4 to 6 the front row; the boss checkpoints of a chapter
    (every fifth) have three waves, every third-of-five two."""
    n1, n2, n3, n4, elite, boss = enemies
    first = [n3, 0, n4, n1, n2, n1]
    if slot % 5 == 0:
        return [first, [n4, elite, n3, n2, n1, n2], [n3, boss, n4, elite, n1, elite]]
    if slot % 5 == 3:
        return [first, [n3, n4, 0, n2, elite, n1]]
    return [first]


def dialogue(t, speaker, content, pos=1, image="", events=()):
    dialogue_id = next(_dialogue_ids)
    t["dialogueData.csv"].add({"id": dialogue_id, "pos": pos, "name": speaker, "image": image, "content": content,
                               "event": [list(e) for e in events]})
    return dialogue_id


def fill_star_conditions(t):
    table = t["starsConditionData.csv"]
    table.add({"id": 1, "type": 1, "value": 1, "describe": "阵亡伙伴不超过1名"})
    table.add({"id": 2, "type": 1, "value": 0, "describe": "无伙伴阵亡"})
    table.add({"id": 3, "type": 2, "value": 60, "describe": "60秒内胜利"})


def checkpoint_id(map_id, slot):
    if map_id >= 101:
        return 20000 + (map_id - 100) * 100 + slot
    return 10000 + map_id * 100 + slot


def checkpoint_row(t, row_id, map_id, name, npcs_, lev, unlock, stamina, limit, story=None, dialogue_lists=None,
                   background=None, previews=()):
    t["checkpointData.csv"].add({
        "id": row_id, "mapID": map_id, "name": name, "npcs": npcs_, "storyNpc": story or [],
        "dialogue": dialogue_lists or [], "backGround": background or BACKGROUNDS[row_id % len(BACKGROUNDS)],
        "describe": name, "unlockID": unlock, "stamina": stamina, "limitCount": limit,
        "icon": f"res/UI/gq/i{row_id % 10}.png", "frame": "res/UI/gq/f.png",
        "image": f"res/Cards/n{row_id % 100}.png", "recommendationLevel": lev, "one_describe": "胜利",
        "two_describe": "阵亡少于2人", "three_describe": "无人阵亡",
        "loots_preview": [list(p) for p in previews], "two_condition": [1], "three_condition": [2]})


def fill_campaign(t):
    previous_last = 0
    for map_index, map_id in enumerate(list(ids.NORMAL_MAPS) + list(ids.ELITE_MAPS)):
        elite = map_id >= 101
        chapter = map_id - 100 if elite else map_id
        lev = 1 + (chapter - 1) * 4 + (8 if elite else 0)
        enemies = enemy_set(t, 300000 + map_id * 10, map_index, lev, map_index * 3)
        slots = ids.ELITE_CHECKPOINTS_PER_MAP if elite else ids.CHECKPOINTS_PER_MAP
        for slot in range(1, slots + 1):
            row_id = checkpoint_id(map_id, slot)
            if slot > 1:
                unlock = [row_id - 1]
            elif elite:
                unlock = [checkpoint_id(chapter, ids.CHECKPOINTS_PER_MAP)]  # the normal chapter cleared
            else:
                unlock = [previous_last] if previous_last else [0]
            preview = [(6, 5103), (7, 1000 + (chapter - 1) % 4 * 1000 + min(12, 1 + chapter // 2))]
            checkpoint_row(t, row_id, map_id, f"{names.place(chapter - 1)}{slot}", waves(enemies, slot), lev,
                           unlock, 12 if elite else 6, ELITE_ATTEMPTS if elite else NORMAL_ATTEMPTS, previews=preview)
        if not elite:
            previous_last = checkpoint_id(map_id, ids.CHECKPOINTS_PER_MAP)
    # The side map of the world map.
    side = enemy_set(t, 309900, 40, 30, 5)
    for slot in range(1, 4):
        checkpoint_row(t, 19900 + slot, ids.SIDE_MAP, f"青龙关外{slot}", waves(side, slot * 5 if slot == 3 else slot),
                       30, [checkpoint_id(8, 15)] if slot == 1 else [19900 + slot - 1], 6, 5)


def story_dialogues(t, heroes, lines_before, lines_after):
    """A first attempt fights with story heroes: the first dialogue list's events place them."""
    placing = [(1, hero, position) for position, hero in heroes]
    opening = [dialogue(t, speaker, text, pos=2 if i % 2 else 1, events=placing if i == 0 else ())
               for i, (speaker, text) in enumerate(lines_before)]
    closing = [dialogue(t, speaker, text, pos=3) for speaker, text in lines_after]
    return opening, closing


def fill_special_battles(t):
    # The prologue: one story partner beside the lead hero against a vanguard of the demon army; it
    # ends, as the story wants, once only those two are left standing.
    pro = [npc(t, 500000 + k, names.enemy(k), k % 4 + 1, 40, NORMAL, 1, 2, active=units.ULTIMATES[k])
           for k in range(1, 3)]
    pro_boss = npc(t, 500005, "魔王", 2, 45, BOSS, 3, 5, active=2003, passives=[units.PASSIVES[4]])
    wave = [pro[0], pro_boss, pro[1], 0, 0, 0]
    opening, closing = story_dialogues(
        t, [(2, 20500)],
        [("姜子牙", "魔军压境，众仙随我迎敌！"), ("魔王", "凡人也敢挡我？")], [("姜子牙", "妖魔已退，天命在你。")])
    checkpoint_row(t, ids.PROLOGUE_CHECKPOINT, 0, "序章", [wave], 40, [0], 0, 0, story=[wave],
                   dialogue_lists=[opening, closing], background=BACKGROUNDS[2])

    # The first campaign battle: the story partner whose card the tutorial points at.
    first = t["checkpointData.csv"][checkpoint_id(1, 1)]
    partner = t["heroData.csv"][ids.FIRST_BATTLE_PARTNER]["name"]
    opening, closing = story_dialogues(
        t, [(2, ids.FIRST_BATTLE_PARTNER), (4, 30100)],
        [(partner, "小妖休走！"), ("主角", "我来助你。")], [(partner, "多谢道友相助。")])
    # Its story wave holds out until the lead hero's and the partner's gauges fill, so the
    # tutorial can show both ultimates.
    sturdy_record = units.record(t, ids.FIRST_BATTLE_STORY_RECORD, full=True, speed=2600, hpPc=100000,
                                 damageReduction=4000)
    sturdy = [npc(t, 500020 + job, names.enemy(20 + job), job, 5, NORMAL, 1, 1, record=sturdy_record)
              for job in range(1, 5)]
    first["storyNpc"] = [[sturdy[2], 0, sturdy[3], sturdy[0], sturdy[1], sturdy[0]]]
    first["dialogue"] = [opening, closing]

    # The world boss: the first enemy of type 3 in the first wave, by cell.
    minion = npc(t, 500101, "东海虾兵", 1, 50, NORMAL, 1, 2)
    boss = npc(t, 500102, "东海异兽", 3, 50, BOSS, 23, 5, active=2003, record=1301)
    checkpoint_row(t, ids.WORLD_BOSS_CHECKPOINT, 0, "东海异兽", [[0, boss, 0, minion, 0, minion]], 50, [0], 0, 0,
                   background="res/FightBg/worldboss.jpg")
    # The two expel battles (beast beating) and the two trials' difficulties.
    for k, row_id in enumerate(ids.EXPEL_CHECKPOINTS):
        beast = npc(t, 500201 + k, "貔貅" if k == 0 else "貔貅群", 4, 30 + 10 * k, BOSS, 3, 4, active=2008)
        pups = npc(t, 500211 + k, "小貔貅", 4, 30 + 10 * k, NORMAL, 1, 2)
        wave = [0, beast, 0, 0, 0, 0] if k == 0 else [pups, beast, pups, pups, 0, pups]
        checkpoint_row(t, row_id, 0, "驱赶貔貅", [wave], 30 + 10 * k, [0], 0, 0)
    for k, row_id in enumerate(ids.TRIAL_CHECKPOINTS):
        lev = 20 + 20 * (k % 3)
        enemies = enemy_set(t, 510000 + k * 10, 50 + k, lev, 11 + k)
        checkpoint_row(t, row_id, 0, ("试练窟" if row_id < 2010 else "论道峰") + str(k % 3 + 1),
                       waves(enemies, 5), lev, [0], 0, 0)
    # The drill grounds: every cell of every wave taken.
    n1, n2, n3, n4, elite, boss = enemy_set(t, 520000, 60, 40, 17)
    full = [[n3, n2, n4, n1, elite, n1], [n4, elite, n3, n2, n1, n2], [n3, boss, n4, elite, n1, elite]]
    for k, row_id in enumerate(ids.DRILL_CHECKPOINTS):
        checkpoint_row(t, row_id, 0, f"演武场{k + 1}", full[:1] if k == 0 else full, 40, [0], 0, 0)


def fill_tower(t):
    for bucket in range(14):
        lev = 10 + bucket * 6
        enemy_set(t, 600000 + bucket * 10, 60 + bucket, lev, 2 * bucket)
    for floor in ids.FLOORS:
        bucket = (floor - 1) // 5
        base = 600000 + bucket * 10
        n1, n2, n3, n4, elite, boss = (base + k for k in range(1, 7))
        wave = [n3, boss, n4, elite, n1, elite] if floor % 10 == 0 else [n3, 0, n4, n1, n2, n1]
        keeper = floor % 5 == 0
        awards = [[2, 0, 2000 * floor], [3, 0, 5 + floor // 10]]
        if floor % 10 == 0:
            awards.append([6, 5319 + (floor // 10) % 3, 1])
        t["floorData.csv"].add({
            "id": floor, "name": f"摘星楼{floor}层", "npcs": [wave], "storyNpc": [], "dialogue": [],
            "backGround": "res/FightBg/zhaixinglou.jpg", "awards": awards,
            "image": f"res/Cards/npc{bucket}.png" if keeper else "",
            "talking": ["想过此层？", "先胜过我再说！"] if keeper else []})


def fill_faction_bosses(t):
    for difficulty in range(1, 6):
        for k in range(1, 5):
            row_id = difficulty * 100 + k
            boss = npc(t, 520000 + row_id, names.place(row_id) + "妖王", k, 20 * difficulty + 5 * k, BOSS,
                       BOSS_MOULDS[k - 1], 5, active=units.ULTIMATES[row_id % len(units.ULTIMATES)])
            guard = npc(t, 520600 + row_id, names.enemy(row_id), (k % 4) + 1, 20 * difficulty + 5 * k, ELITE, 2, 3)
            t["factionBossData.csv"].add({
                "id": row_id, "type": difficulty, "name": names.place(row_id) + "妖王", "npcs": [[0, boss, 0, guard, 0, guard]],
                "storyNpc": [], "dialogue": [], "backGround": BACKGROUNDS[k], "image": f"res/Cards/boss{k}.png",
                "awards": [[13, 0, 50 * difficulty], [2, 0, 20000 * difficulty]]})


def fill_keepers(t):
    heroes = t["heroData.csv"]
    lines = sorted(h for h, row in heroes.rows.items() if row["isInCollection"] == 1)
    by_quality = {q: [h for h in lines if heroes[h]["quality"] == q] for q in range(1, 6)}
    for index, keeper in enumerate(ids.KEEPERS):
        tier = keeper // 1000  # 1, 2 or 3
        pool = by_quality[tier] + by_quality[tier + 1] if tier < 3 else by_quality[4] + by_quality[5]
        pick = [pool[(index * 5 + k) % len(pool)] + (1 if tier == 3 else 0) for k in range(4)]
        t["keeperData.csv"].add({"id": keeper, "name": names.person(200 + index),
                                 "cards": [pick[0], 0, pick[1], pick[2], pick[3], 0]})


def fill_dialogues(t):
    table = t["dialogueData.csv"]
    for chapter, line_ids in ids.CHAPTER_DIALOGUES.items():
        spoken = lines.CHAPTERS[chapter]
        assert len(spoken) == len(line_ids), f"chapter {chapter} has {len(line_ids)} line ids"
        for k, (line_id, content) in enumerate(zip(line_ids, spoken)):
            speaker = "主角" if k % 2 else names.person(chapter * 7 + k)
            table.add({"id": line_id, "pos": 1 if k % 2 else 2, "name": speaker,
                       "image": "" if k % 2 else f"res/Cards/hero{100 + chapter}.png",
                       "content": "#FFFFFFFF" + content, "event": []})
    assert sorted(lines.TUTORIAL) == sorted(ids.TUTORIAL_DIALOGUES), "every tutorial line id has its line"
    for line_id in ids.TUTORIAL_DIALOGUES:
        table.add({"id": line_id, "pos": 3 if line_id >= 200000 else 1, "name": "姜子牙",
                   "image": "res/Cards/jiangziya.png", "content": "#FFFFFFFF" + lines.TUTORIAL[line_id], "event": []})
    for line_id, content in zip(ids.EXPLORE_NO_COUNT_DIALOGUES, lines.EXPLORE_DONE, strict=True):
        table.add({"id": line_id, "pos": 1, "name": "主角", "image": "", "content": content, "event": []})
    for k, (line_id, content) in enumerate(zip(ids.EXPLORE_DIALOGUES, lines.EXPLORE_MET, strict=True)):
        table.add({"id": line_id, "pos": 1, "name": names.person(k + 100), "image": f"res/Cards/hero{k}.png",
                   "content": "#FFFFFFFF" + content, "event": []})


def fill(t):
    fill_star_conditions(t)
    fill_campaign(t)
    fill_special_battles(t)
    fill_tower(t)
    fill_faction_bosses(t)
    fill_keepers(t)
    fill_dialogues(t)
