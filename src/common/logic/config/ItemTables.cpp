// Items, loot tables, equipment and suits, goods, tasks and treasures.

#include "common/logic/config/TableBuilders.h"
#include "common/logic/config/TableReader.h"

#include <string>

// Shows the pattern of the builders here: look up the columns by name once, read every row through
// those handles into a local vector, then store the finished table in data.
void buildItems(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn quality = reader.column("quality", FieldKind::Number);
    TableColumn category = reader.column("category", FieldKind::Number);
    TableColumn subCategory = reader.column("subCategory", FieldKind::Number);
    TableColumn value = reader.column("value", FieldKind::Number);
    TableColumn flags = reader.column("flags", FieldKind::Numbers, true);
    std::vector<ItemRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The values are matched to ItemRow's fields by position. Name, description and icon are
        // all texts, so swapping two of them would still compile; a new field must be added at the
        // same place in both.
        rows.push_back({row.id(), row.text(name), row.text(describe), row.text(icon), row.whole(quality),
                        row.whole(category), row.whole(subCategory), row.number(value),
                        static_cast<int>(row.foldFlags(flags, 0))});
    });
    // Assigned only after the last row, so an error thrown while reading leaves data.items as it
    // was.
    data.items = RowTable<ItemRow>(std::move(rows));
}

// Each table row becomes one LootRow holding a list of entries, built up in place instead of in a
// single call as in the other builders.
void buildLoots(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn probability = reader.column("probability", FieldKind::NumberLists, true);
    std::vector<LootRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The row is added before its entries are read, so one without usable entries still
        // exists, with an empty list. The reference holds for this row only; the next emplace_back
        // may move the vector's storage in general.
        LootRow& loot = rows.emplace_back();
        loot.id = row.id();
        for (const std::vector<int>& entry : row.wholeLists(probability)) {
            // An empty entry is skipped and not treated as an error, so it must be tested before
            // the size check.
            if (entry.empty()) {
                continue;
            }
            // The size must be known to be 4 before the entry is indexed, as the code below reads
            // positions 0 to 3.
            if (entry.size() != 4) {
                row.fail(probability, "a loot entry holds a loot type, an id, a probability and a count");
            }
            // For an entry 1, 205, 3000, 2 the 1 goes through lootType, 205 is the id, 3000
            // becomes the probability 3000.0 and 2 is the count. Only the loot type is converted
            // by the row reader; the other three are taken as they stand.
            loot.probability.push_back(
                {row.lootType(probability, entry[0]), entry[1], static_cast<double>(entry[2]), entry[3]});
        }
    });
    data.loots = RowTable<LootRow>(std::move(rows));
}

// Follows the same pattern as buildItems, except that the last field needs more than the row:
// linkFightingValue also gets data and the table's name.
void buildEquipments(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn card = reader.column("card", FieldKind::Text);
    TableColumn slot = reader.column("slot", FieldKind::Number);
    TableColumn quality = reader.column("quality", FieldKind::Number);
    TableColumn suit = reader.column("suit", FieldKind::Number);
    TableColumn price = reader.column("price", FieldKind::Number);
    TableColumn goldCount = reader.column("goldCount", FieldKind::Number);
    TableColumn fragmentCount = reader.column("fragmentCount", FieldKind::Number);
    TableColumn fightingValue = reader.column("fightingValue", FieldKind::Number, true);
    std::vector<EquipmentRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The order must follow EquipmentRow. The price and the gold count are read with number,
        // while slot, quality, suit and fragment count are read with whole; keep each reader with
        // its field when changing the list.
        rows.push_back({row.id(), row.text(name), row.text(describe), row.text(icon), row.text(card),
                        row.whole(slot), row.whole(quality), row.whole(suit), row.number(price),
                        row.number(goldCount), row.whole(fragmentCount),
                        linkFightingValue(row, fightingValue, data, "equipmentData")});
    });
    data.equipments = RowTable<EquipmentRow>(std::move(rows));
}

// A suit keeps its fightingValues as plain whole numbers in column order. Unlike equipment and
// treasures, nothing is linked through linkFightingValue here, so data is touched only when the
// table is stored.
void buildEquipSuits(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn fightingValues = reader.column("fightingValues", FieldKind::Numbers);
    std::vector<SuitEquipRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        rows.push_back({row.id(), row.text(name), row.wholes(fightingValues)});
    });
    data.equipSuits = RowTable<SuitEquipRow>(std::move(rows));
}

// One row describes one offer: goodsInfo is a single list that row.loot turns into one loot value,
// whereas the price stays a list of numbers.
void buildGoods(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn shopType = reader.column("shopType", FieldKind::Number);
    TableColumn goodsInfo = reader.column("goodsInfo", FieldKind::Numbers);
    TableColumn price = reader.column("price", FieldKind::Numbers);
    TableColumn discount = reader.column("discount", FieldKind::Number);
    TableColumn vipLimit = reader.column("vipLimit", FieldKind::Number);
    TableColumn unique = reader.column("unique", FieldKind::Number);
    TableColumn goodsDescribe = reader.column("goodsDescribe", FieldKind::Text);
    std::vector<GoodsRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // Discount is read as a number, but vipLimit and unique as whole numbers, in the order of
        // GoodsRow's fields.
        rows.push_back({row.id(), row.whole(shopType), row.loot(goodsInfo), row.numbers(price),
                        row.number(discount), row.whole(vipLimit), row.whole(unique),
                        row.text(goodsDescribe)});
    });
    data.goods = RowTable<GoodsRow>(std::move(rows));
}

// The awards use lists of lists, so a task can hold several loot values, where a goods row holds
// one.
void buildTasks(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn category = reader.column("category", FieldKind::Number);
    TableColumn subCategory = reader.column("subCategory", FieldKind::Number);
    TableColumn condition = reader.column("condition", FieldKind::Numbers);
    TableColumn prepositionID = reader.column("prepositionID", FieldKind::Number);
    TableColumn awardItems = reader.column("awardItems", FieldKind::NumberLists);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    std::vector<TaskRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The prepositionID is stored as read, without looking up a task, so the order of the rows
        // in the table does not matter for it. The three texts come last here, unlike in the item
        // and equipment rows.
        rows.push_back({row.id(), row.whole(category), row.whole(subCategory), row.wholes(condition),
                        row.whole(prepositionID), row.lootList(awardItems), row.text(name), row.text(icon),
                        row.text(describe)});
    });
    data.tasks = RowTable<TaskRow>(std::move(rows));
}

// The widest row built here, with the same link step at its end as equipment, under the name
// "treasureData".
void buildTreasures(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn card = reader.column("card", FieldKind::Text);
    TableColumn quality = reader.column("quality", FieldKind::Number);
    TableColumn category = reader.column("category", FieldKind::Number);
    TableColumn maxLevel = reader.column("maxLevel", FieldKind::Number);
    TableColumn proficiency = reader.column("proficiency", FieldKind::Number);
    TableColumn updateAttribute = reader.column("updateAttribute", FieldKind::Number);
    TableColumn attribute1 = reader.column("attribute1", FieldKind::Number);
    TableColumn attribute2 = reader.column("attribute2", FieldKind::Number);
    TableColumn fragment = reader.column("fragment", FieldKind::Numbers);
    TableColumn successRate = reader.column("successRate", FieldKind::Number);
    TableColumn heroID = reader.column("heroID", FieldKind::Number);
    TableColumn slot = reader.column("slot", FieldKind::Number);
    TableColumn fightingValue = reader.column("fightingValue", FieldKind::Number, true);
    std::vector<TreasureRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // Several neighbours share a type, such as quality, category and maxLevel, or the two
        // attributes, so a wrong order would compile unnoticed; check any change against
        // TreasureRow. Proficiency and successRate go through number, the other single numeric
        // columns through whole, apart from the linked fightingValue.
        rows.push_back({row.id(), row.text(name), row.text(describe), row.text(icon), row.text(card),
                        row.whole(quality), row.whole(category), row.whole(maxLevel), row.number(proficiency),
                        row.whole(updateAttribute), row.whole(attribute1), row.whole(attribute2),
                        row.wholes(fragment), row.number(successRate), row.whole(heroID), row.whole(slot),
                        linkFightingValue(row, fightingValue, data, "treasureData")});
    });
    // Replaces the whole table at once; rows from an earlier build are not merged in.
    data.treasures = RowTable<TreasureRow>(std::move(rows));
}
