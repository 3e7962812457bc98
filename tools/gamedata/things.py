"""Items, loot tables, equipment and suits, treasures, goods and tasks."""

import ids
import names
import units

# Loot types (Enum_LootType) and item categories (Enum_ItemCategory).
SOUL, GOLD, GEM, PRESTIGE, HERO, ITEM, EQUIPMENT, TREASURE, DESTINY, LOOT, EXP, ROCK, CONTRIBUTION = range(1, 14)
HERO_FRAGMENT, EQUIP_FRAGMENT, TREASURE_FRAGMENT, NORMAL_ITEM = range(1, 5)
JINGJIE, TILI, JINGYAN = 1, 2, 3
GIFT_PACK = 11
SELL, SELL_AND_USE = [1], [1, 1]

EQUIP_QUALITY = [5, 5, 7, 7, 9, 9, 11, 13, 15, 17, 19, 21]  # by grade 1 to 12
SLOT_NAMES = {1: "剑", 2: "冠", 3: "袍", 4: "坠"}
TREASURE_QUALITY = [5, 7, 9, 11, 13, 15, 17, 19, 21, 21, 23, 23]
NUMERALS = "零一二三四五六七八九十"  # a fragment's number in its name


def equipment_id(slot, grade):
    return slot * 1000 + grade


def equipment_name(slot, grade):
    return f"{names.FIRST[grade]}{names.SECOND[slot]}{SLOT_NAMES[slot]}"


def treasure_fragment_id(treasure, n):
    return 300000 + treasure * 10 + n


def item(t, item_id, name, category, sub=0, value=0, quality=1, flags=SELL, describe=None):
    t["itemData.csv"].add({"id": item_id, "name": name, "describe": describe or name,
                           "icon": f"res/Icons/item{item_id}.png", "quality": quality, "category": category,
                           "subCategory": sub, "value": value, "flags": list(flags)})


def fill_items(t):
    item(t, 5001, "境界丹", NORMAL_ITEM, JINGJIE, 1, 3)
    item(t, 5002, "洗练石", NORMAL_ITEM, 0, 0, 3)
    for item_id, stamina in ids.STAMINA_POTIONS.items():
        item(t, item_id, f"体力丹{stamina}", NORMAL_ITEM, TILI, stamina, 2, SELL_AND_USE)
    for k, (item_id, exp) in enumerate(ids.EXP_PILLS.items()):
        item(t, item_id, ["小还丹", "大还丹", "九转金丹", "太上金丹"][k], NORMAL_ITEM, JINGYAN, exp, k + 1)
    for item_id, vigour in ids.VIGOUR_POTIONS.items():
        item(t, item_id, f"精力丹{vigour}", NORMAL_ITEM, 0, vigour, 2, SELL_AND_USE)
    item(t, 5201, "招募令", NORMAL_ITEM, 0, 0, 3)
    item(t, 5202, "免战牌", NORMAL_ITEM, 0, 0, 3)
    item(t, 5203, "玄铁", NORMAL_ITEM, 0, 0, 3)
    item(t, 5204, "精炼石", NORMAL_ITEM, 0, 0, 3)
    for chest, key in ids.KEYS_AND_CHESTS.items():
        grade = chest - 5310
        item(t, key, ["铜钥匙", "银钥匙", "金钥匙"][grade - 1], NORMAL_ITEM, 0, 0, grade + 1)
        item(t, chest, ["铜宝箱", "银宝箱", "金宝箱"][grade - 1], NORMAL_ITEM, 0, 0, grade + 1, SELL_AND_USE)
    for k, item_id in enumerate(range(5314, 5319)):
        item(t, item_id, ["小钱袋", "大钱袋", "小元宝袋", "大元宝袋", "魂玉袋"][k], NORMAL_ITEM, 0, 0, 2, SELL_AND_USE)
    for k, item_id in enumerate(range(5319, 5324)):
        item(t, item_id, f"星宿宝箱{k + 1}", NORMAL_ITEM, 0, 0, 3, SELL_AND_USE)
    item(t, 5324, "仙派宝箱", NORMAL_ITEM, 0, 0, 4, SELL_AND_USE)
    for pack in ids.GIFT_PACKS:
        item(t, pack, f"VIP{pack - 5400}特权礼包", NORMAL_ITEM, GIFT_PACK, 0, 4, SELL_AND_USE)
    item(t, ids.PARTNER_CHEST, "伙伴宝箱", NORMAL_ITEM, 0, 0, 5, SELL_AND_USE)
    heroes = t["heroData.csv"]
    for hero_id, row in heroes.rows.items():
        if row["isInCollection"] == 1:
            item(t, 100000 + hero_id, row["name"] + "之魂", HERO_FRAGMENT, 0, hero_id, row["quality"])
    for slot in SLOT_NAMES:
        for grade in ids.EQUIPMENT_GRADES:
            piece = equipment_id(slot, grade)
            item(t, 20000 + piece, equipment_name(slot, grade) + "碎片", EQUIP_FRAGMENT, 0, piece,
                 (EQUIP_QUALITY[grade - 1] - 3) // 2)


def fill_loot(t):
    table = t["lootData.csv"]
    # Entries: loot type, id, probability (1/10000), count.
    table.add({"id": 9001, "probability": [[ITEM, 5103, 6000, 2], [GOLD, 0, 3000, 20000], [ITEM, 5201, 1000, 1]]})
    table.add({"id": 9002, "probability": [[ITEM, 5104, 5000, 2], [GEM, 0, 3000, 20], [EQUIPMENT, 1006, 2000, 1]]})
    table.add({"id": 9003, "probability": [[ITEM, 5105, 4000, 2], [GEM, 0, 3000, 50], [HERO, 20200, 500, 1],
                                           [EQUIPMENT, 1009, 2500, 1]]})
    for k, loot_id in enumerate(range(9101, 9106)):
        table.add({"id": loot_id, "probability": [[ITEM, 5104, 5000, 1 + k], [GEM, 0, 3000, 10 * (k + 1)],
                                                  [ITEM, 110100, 2000, 1 + k]]})
    table.add({"id": 9201, "probability": [[CONTRIBUTION, 0, 5000, 100], [ITEM, 5313, 3000, 1],
                                           [ITEM, 5303, 2000, 1]]})


def fill_equipment(t):
    for slot in SLOT_NAMES:
        for grade in ids.EQUIPMENT_GRADES:
            piece = equipment_id(slot, grade)
            extra = {1: {"critical": 50 * grade}, 2: {"withstand": 50 * grade}, 3: {"dodge": 50 * grade},
                     4: {"hit": 50 * grade}}[slot]
            record_id = units.record(t, 4000 + slot * 100 + grade, **{"hp": 0, "atk": 0, "def": 0}, **extra)
            suit = 1 if grade == ids.SUIT_GRADE else (2 if grade == ids.SUIT_GRADE - 1 else 0)
            t["equipmentData.csv"].add({
                "id": piece, "name": equipment_name(slot, grade),
                "describe": "仙家法器", "icon": f"res/Icons/equip{piece}.png", "card": f"res/Cards/equip{piece}.png",
                "slot": slot, "quality": EQUIP_QUALITY[grade - 1], "suit": suit, "price": 1000 * grade,
                "goldCount": 500 * grade, "fragmentCount": 10 + 2 * grade, "fightingValue": record_id})
    for suit, name, base in ((1, "诛仙套装", 4900), (2, "玄天套装", 4910)):
        tiers = [units.record(t, base + k, **{"hp": 500 * k * suit, "atk": 100 * k * suit, "def": 80 * k * suit})
                 for k in (1, 2, 3)]
        t["suitEquipData.csv"].add({"id": suit, "name": name, "fightingValues": tiers})


def fill_treasures(t):
    table = t["treasureData.csv"]
    for category, group, kind in ((1, ids.ARTEFACTS, "法宝"), (2, ids.MOUNTS, "坐骑")):
        for k, treasure in enumerate(group):
            quality = TREASURE_QUALITY[k]
            stat = "atk" if category == 1 else "def"
            base = units.record(t, 5000 + treasure, **{"hp": 0, "atk": 0, "def": 0, stat: 50 * (k + 1)})
            per_level = units.record(t, 10000 + treasure, **{stat: 5 * (k + 1), "hp": 20 * (k + 1)})
            first = units.record(t, 20000 + treasure, **{"critical": 100 * (k + 1)} if category == 1 else
                                 {"dodge": 100 * (k + 1)})
            second = units.record(t, 30000 + treasure, **{"atkPc" if category == 1 else "defPc": 100 * (k + 1)})
            name = f"{names.PLACES[k][:2]}{kind}"
            for n in range(1, 7):
                item(t, treasure_fragment_id(treasure, n), f"{name}碎片{NUMERALS[n]}", TREASURE_FRAGMENT, 0, treasure,
                     3)
            table.add({"id": treasure, "name": name, "describe": "上古神物",
                       "icon": f"res/Icons/treasure{treasure}.png", "card": f"res/Cards/treasure{treasure}.png",
                       "quality": quality, "category": category, "maxLevel": 20 + 3 * k,
                       "proficiency": 100 * (k + 1), "updateAttribute": per_level, "attribute1": first,
                       "attribute2": second, "fragment": [treasure_fragment_id(treasure, n) for n in range(1, 7)],
                       "successRate": 6000 - 300 * k, "heroID": 0, "slot": category, "fightingValue": base})
    for k, treasure in enumerate(ids.EXP_TREASURES):
        base = units.record(t, 5000 + treasure, hp=0, atk=0)
        table.add({"id": treasure, "name": ["聚灵珠", "聚灵玉", "聚灵鼎"][k], "describe": "喂养法宝可得经验",
                   "icon": f"res/Icons/treasure{treasure}.png", "card": f"res/Cards/treasure{treasure}.png",
                   "quality": 5 + 4 * k, "category": 3, "maxLevel": 1, "proficiency": 500 * 4 ** k,
                   "updateAttribute": 0, "attribute1": 0, "attribute2": 0, "fragment": [], "successRate": 0,
                   "heroID": 0, "slot": 0, "fightingValue": base})


def goods(t, goods_id, shop, loot, price, unique=0, vip=0, discount=0, describe="仙家好物"):
    t["goodsData.csv"].add({"id": goods_id, "shopType": shop, "goodsInfo": list(loot), "price": list(price),
                            "discount": discount, "vipLimit": vip, "unique": unique, "goodsDescribe": describe})


def fill_goods(t):
    souls = sorted(i for i, row in t["itemData.csv"].rows.items() if row["category"] == HERO_FRAGMENT)
    for k in range(10):
        goods(t, 1001 + k, 1, (ITEM, souls[k * 7], 10), (SOUL, 200 + 50 * k))
    goods(t, ids.STAMINA_GOODS, 2, (ITEM, 5102, 1), (GEM, 15), unique=999, describe="恢复体力")
    goods(t, ids.VIGOUR_GOODS, 2, (ITEM, 5108, 1), (GEM, 15), unique=999, describe="恢复精力")
    for k, (item_id, price) in enumerate(((5201, 100), (5301, 50), (5302, 100), (5303, 200), (5104, 80),
                                          (5002, 20), (5202, 60), (5001, 30))):
        goods(t, 2003 + k, 2, (ITEM, item_id, 1), (GEM, price, price * 8 // 10) if k % 3 == 0 else (GEM, price))
    for k in range(10):
        goods(t, 3001 + k, 3, (ITEM, souls[k * 5 + 2], 5), (GEM if k % 2 else GOLD, 120 if k % 2 else 50000),
              discount=8 if k % 3 == 0 else 0)
    for k, (kind, item_id, count, price) in enumerate(((ITEM, 5313, 1, 500), (ITEM, 5303, 1, 500),
                                                       (ITEM, 5105, 2, 800), (EQUIPMENT, 1009, 1, 3000),
                                                       (TREASURE, 1005, 1, 5000))):
        goods(t, 4001 + k, 4, (kind, item_id, count), (PRESTIGE, price), unique=5)
    for vip in range(1, 11):
        goods(t, 5000 + vip, 5, (ITEM, 5400 + vip, 1), (GEM, 100 * vip, 80 * vip), unique=1, vip=vip,
              describe=f"VIP{vip}礼包")
    for k, (item_id, price, level) in enumerate(((5104, 100, 1), (5303, 300, 2), (5105, 500, 3))):
        goods(t, 601 + k, 6, (ITEM, item_id, 1), (CONTRIBUTION, price), unique=3, vip=level)


def task(t, task_id, category, sub, condition, awards, name, describe, prerequisite=0):
    t["taskData.csv"].add({"id": task_id, "category": category, "subCategory": sub, "condition": list(condition),
                           "prepositionID": prerequisite, "awardItems": [list(a) for a in awards], "name": name,
                           "icon": f"res/Icons/task{category}.png", "describe": describe})


def fill_tasks(t):
    daily = ["普通关卡", "精英关卡", "夺宝", "斗法", "聚宝", "元宝招募", "炼化", "强化装备", "月卡", "驱赶貔貅",
             "试练窟", "论道峰"]
    targets = [10, 5, 3, 3, 2, 1, 1, 5, 1, 2, 1, 1]
    for kind, (name, target) in enumerate(zip(daily, targets), start=1):
        task(t, 1000 + kind, 1, 0, (kind, target, 0), [(GOLD, 0, 10000 * kind), (GEM, 0, 10)], name,
             f"完成{name}{target}次")
    previous = 0
    for k, level in enumerate((5, 10, 15, 20, 25, 30, 40, 50, 60, 70)):
        task(t, 2101 + k, 2, 3, (1, level, 0), [(GEM, 0, 20 * (k + 1))], f"等级{level}", f"主角达到{level}级",
             previous)
        previous = 2101 + k
    for k, star in enumerate((1, 2, 3, 4, 5, 6, 7)):
        task(t, 2201 + k, 2, 4, (2, star, 0), [(ITEM, 5001, 10 * star)], f"晋阶{star}", f"主角达到{star}阶")
    for k, chapter in enumerate(range(1, 11)):
        checkpoint = 10000 + chapter * 100 + ids.CHECKPOINTS_PER_MAP
        task(t, 2301 + k, 2, 1, (3, 1, checkpoint), [(GOLD, 0, 50000 * chapter)], f"通关第{chapter}章",
             f"通关{names.place(chapter - 1)}")
    for k, elite in enumerate(range(101, 106)):
        checkpoint = 20000 + (elite - 100) * 100 + ids.ELITE_CHECKPOINTS_PER_MAP
        task(t, 2311 + k, 2, 2, (3, 1, checkpoint), [(GEM, 0, 50)], f"精英第{elite - 100}章", "通关精英关卡")
    for k, hero in enumerate((30100, 20500, 20900, 10100, 21000)):
        task(t, 2401 + k, 2, 7, (4, 1, hero), [(ITEM, 100000 + hero, 10)], "收集伙伴", "招募到指定伙伴")
    task(t, 2501, 2, 5, (5, 1, 0), [(GEM, 0, 100)], "首充", "完成首次充值")
    task(t, ids.BIND_ACCOUNT_TASK, 2, 6, (6, 1, 0), [(GEM, 0, 50)], "绑定账号", "绑定账号保护财产")
    for k in range(5):
        task(t, 4001 + k, 4, 0, (1 + k, 5, 0), [(CONTRIBUTION, 0, 20 * (k + 1))], f"仙派任务{k + 1}", "为仙派出力")


def fill(t):
    fill_items(t)
    fill_loot(t)
    fill_equipment(t)
    fill_treasures(t)
    fill_goods(t)
    fill_tasks(t)
