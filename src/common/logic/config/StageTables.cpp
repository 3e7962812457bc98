// The checkpoints, star conditions, clan bosses, tower floors, keepers and dialogue lines.

#include "common/logic/config/TableBuilders.h"
#include "common/logic/config/TableReader.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <string>

namespace {

// The column handles for the fields of StageColumns, looked up once per table and then reused for
// each row.
struct StageColumnSet {
    TableColumn name, npcs, storyNpc, dialogue, backGround;
};

StageColumnSet stageColumns(const TableReader& reader) {
    // The values fill StageColumnSet by position. All five have the same type, so swapping two,
    // such as npcs and storyNpc, would still compile and put the data into the wrong fields.
    return {reader.column("name", FieldKind::Text), reader.column("npcs", FieldKind::NumberLists),
            reader.column("storyNpc", FieldKind::NumberLists),
            reader.column("dialogue", FieldKind::NumberLists), reader.column("backGround", FieldKind::Text)};
}

// Fills only the shared base part of a row. Checkpoints, clan bosses and floors all derive from
// StageColumns, so their builders call this first and then read their own columns.
void readStage(const RowReader& row, const StageColumnSet& c, StageColumns& stage) {
    stage.id = row.id();
    stage.name = row.text(c.name);
    stage.npcs = row.wholeLists(c.npcs);
    stage.storyNpc = row.wholeLists(c.storyNpc);
    stage.dialogue = row.wholeLists(c.dialogue);
    stage.backGround = row.text(c.backGround);
}

// Star conditions are not required to exist: a missing one leaves nullptr, and the log says so.
std::vector<const StarsConditionRow*> linkStarConditions(const RowReader& row, const TableColumn& column,
                                                         const TableReader& reader, const GameData& data) {
    // The result has one entry per id, in the column's order. With ids 5 and 9 and no row 9, it is
    // the pointer to row 5 followed by nullptr, plus one log line. Code that follows these links
    // must check for nullptr.
    std::vector<const StarsConditionRow*> links;
    for (int id : row.wholes(column)) {
        const StarsConditionRow* condition = data.starsConditions.find(id);
        if (condition == nullptr) {
            host::logLine(gameDataMessage(reader.fileName(), row.id(), std::string(column.name),
                                          "no star condition " + std::to_string(id)));
        }
        links.push_back(condition);
    }
    return links;
}

// Orders pointers by the id of their row rather than by address, for the lists grouped by map and
// by boss type.
template <class Row>
bool byId(const Row* a, const Row* b) {
    return a->id < b->id;
}

} // namespace

void buildStarsConditions(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn type = reader.column("type", FieldKind::Number);
    TableColumn value = reader.column("value", FieldKind::Number);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    std::vector<StarsConditionRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // Positional as well: the order must match the fields of StarsConditionRow. The type is
        // read as a whole number, while value stays a double.
        rows.push_back({row.id(), row.whole(type), row.number(value), row.text(describe)});
    });
    // RowTable indexes its rows by address. Moving it into data hands over the vector's buffer, so
    // those addresses stay valid.
    data.starsConditions = RowTable<StarsConditionRow>(std::move(rows));
}

// Works in two passes: first the rows are read and linked to their star conditions, then the
// stored rows are grouped by map. It needs data.starsConditions to be filled already and
// data.checkpointsByMap to be still empty, since the grouping appends.
void buildCheckpoints(const configTable& table, GameData& data) {
    TableReader reader(table);
    StageColumnSet stage = stageColumns(reader);
    TableColumn mapID = reader.column("mapID", FieldKind::Number, true);
    TableColumn describe = reader.column("describe", FieldKind::Text);
    TableColumn unlockID = reader.column("unlockID", FieldKind::Numbers);
    TableColumn stamina = reader.column("stamina", FieldKind::Number);
    TableColumn limitCount = reader.column("limitCount", FieldKind::Number);
    TableColumn icon = reader.column("icon", FieldKind::Text);
    TableColumn frame = reader.column("frame", FieldKind::Text);
    TableColumn image = reader.column("image", FieldKind::Text);
    TableColumn recommendationLevel = reader.column("recommendationLevel", FieldKind::Number);
    TableColumn one_describe = reader.column("one_describe", FieldKind::Text);
    TableColumn two_describe = reader.column("two_describe", FieldKind::Text);
    TableColumn three_describe = reader.column("three_describe", FieldKind::Text);
    TableColumn loots_preview = reader.column("loots_preview", FieldKind::NumberLists);
    TableColumn two_condition = reader.column("two_condition", FieldKind::Numbers, true);
    TableColumn three_condition = reader.column("three_condition", FieldKind::Numbers, true);
    std::vector<CheckpointRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The row is added empty and filled in place. The reference serves this call only;
        // pointers to rows are taken later, from the finished table.
        CheckpointRow& checkpoint = rows.emplace_back();
        readStage(row, stage, checkpoint);
        checkpoint.mapID = row.whole(mapID);
        checkpoint.describe = row.text(describe);
        checkpoint.unlockID = row.wholes(unlockID);
        checkpoint.stamina = row.number(stamina);
        checkpoint.limitCount = row.whole(limitCount);
        checkpoint.icon = row.text(icon);
        checkpoint.frame = row.text(frame);
        checkpoint.image = row.text(image);
        checkpoint.recommendationLevel = row.whole(recommendationLevel);
        checkpoint.one_describe = row.text(one_describe);
        checkpoint.two_describe = row.text(two_describe);
        checkpoint.three_describe = row.text(three_describe);
        for (const std::vector<int>& pair : row.wholeLists(loots_preview)) {
            // Empty entries are skipped and any other length than 2 is refused. For {2, 1001}, {}
            // and {3}, the first becomes a preview with id 1001, the second is passed over and the
            // third goes to row.fail.
            if (pair.empty()) {
                continue;
            }
            if (pair.size() != 2) {
                row.fail(loots_preview, "a preview is a pair of a loot type and an id");
            }
            checkpoint.loots_preview.push_back({row.lootType(loots_preview, pair[0]), pair[1]});
        }
        checkpoint.two_condition = linkStarConditions(row, two_condition, reader, data);
        checkpoint.three_condition = linkStarConditions(row, three_condition, reader, data);
    });
    data.checkpoints = RowTable<CheckpointRow>(std::move(rows));
    // The pointers must come from data.checkpoints, which now owns the rows; the local vector has
    // been moved from.
    for (const CheckpointRow& checkpoint : data.checkpoints) {
        // The first checkpoint of a map creates its list, so a map without checkpoints has no
        // entry here.
        data.checkpointsByMap[checkpoint.mapID].push_back(&checkpoint);
    }
    for (auto& [map, list] : data.checkpointsByMap) {
        // The lists were filled in file order. If the file has checkpoint 12 before 3 on one map,
        // the list changes from 12, 3 to 3, 12.
        std::sort(list.begin(), list.end(), byId<CheckpointRow>);
    }
}

// Follows the same two passes as buildCheckpoints, with the boss type as the grouping key. It
// links to no other table, but the grouped lists must start empty here too.
void buildFactionBosses(const configTable& table, GameData& data) {
    TableReader reader(table);
    StageColumnSet stage = stageColumns(reader);
    TableColumn type = reader.column("type", FieldKind::Number, true);
    TableColumn image = reader.column("image", FieldKind::Text);
    TableColumn awards = reader.column("awards", FieldKind::NumberLists);
    std::vector<FactionBossRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        FactionBossRow& boss = rows.emplace_back();
        readStage(row, stage, boss);
        boss.type = row.whole(type);
        boss.image = row.text(image);
        boss.awards = row.lootList(awards);
    });
    data.factionBosses = RowTable<FactionBossRow>(std::move(rows));
    for (const FactionBossRow& boss : data.factionBosses) {
        data.factionBossesByType[boss.type].push_back(&boss);
    }
    // The key called difficulty is the row's type value; sorting changes the order within a type
    // and leaves the row table as it is.
    for (auto& [difficulty, list] : data.factionBossesByType) {
        std::sort(list.begin(), list.end(), byId<FactionBossRow>);
    }
}

void buildDialogues(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn pos = reader.column("pos", FieldKind::Number);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn image = reader.column("image", FieldKind::Text);
    TableColumn content = reader.column("content", FieldKind::Text);
    TableColumn event = reader.column("event", FieldKind::NumberLists);
    std::vector<DialogueRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // Name, image and content are all texts, so the compiler would not notice a swap; keep
        // them in the order of DialogueRow.
        rows.push_back({row.id(), row.whole(pos), row.text(name), row.text(image), row.text(content),
                        row.wholeLists(event)});
    });
    data.dialogues = RowTable<DialogueRow>(std::move(rows));
}

void buildKeepers(const configTable& table, GameData& data) {
    TableReader reader(table);
    TableColumn name = reader.column("name", FieldKind::Text);
    TableColumn cards = reader.column("cards", FieldKind::Numbers);
    std::vector<KeeperRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        // The cards stay plain numbers: this builder looks up nothing in the other tables.
        rows.push_back({row.id(), row.text(name), row.wholes(cards)});
    });
    data.keepers = RowTable<KeeperRow>(std::move(rows));
}

// Reads the shared stage columns and then the floor's own. Floors get no grouped index, so they
// are reached by id or by walking the table in file order.
void buildFloors(const configTable& table, GameData& data) {
    TableReader reader(table);
    StageColumnSet stage = stageColumns(reader);
    TableColumn awards = reader.column("awards", FieldKind::NumberLists);
    TableColumn image = reader.column("image", FieldKind::Text);
    TableColumn talking = reader.column("talking", FieldKind::Texts);
    std::vector<FloorRow> rows;
    rows.reserve(reader.rowCount());
    reader.forEachRow([&](const RowReader& row) {
        FloorRow& floor = rows.emplace_back();
        readStage(row, stage, floor);
        floor.awards = row.lootList(awards);
        floor.image = row.text(image);
        floor.talking = row.texts(talking);
    });
    data.floors = RowTable<FloorRow>(std::move(rows));
}
