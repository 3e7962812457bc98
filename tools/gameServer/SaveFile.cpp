/*
 * Turns the text of a save into a PlayerSave and a PlayerSave back into text, as one JSON object
 * with a key for each part. Reading runs from loadSave through parseSave to readSave, which hands
 * the parts to smaller readers; each of these returns nothing on success or a text naming the
 * first problem, and that text travels up unchanged to the log. Messages are read and written
 * field by field through protobuf reflection, except the player parts, which use protobuf's own
 * JSON form. Writing runs from writeSave through saveText, which has to produce only keys and
 * values that readSave accepts, or the next load refuses the file.
 */
#include "tools/gameServer/SaveFile.h"

#include "platform/host/core/FileIo.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <array>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace loopback {

namespace {

namespace pb = google::protobuf;
using nlohmann::json;

// Tells whether a JSON value is an integer within the range of Int, so that the later get<Int>()
// cannot silently cut it. The JSON parser stores a number from 0 up as unsigned and a negative one
// as signed, and the two are compared apart to avoid mixing signs. For a 32-bit signed Int,
// 2147483647 passes and 2147483648 does not; for an unsigned Int, -1 fails at the minimum of 0. A
// number written with a fraction, even 5.0, is a float to the parser and fails.
template <class Int>
bool fitsInteger(const json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // The maximum is compared as unsigned because that of a 64-bit unsigned Int does not fit
        // in int64_t. A negative number skips that comparison, since the cast would turn it into a
        // huge value.
        return number >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
               (number < 0 || static_cast<std::uint64_t>(number) <=
                                  static_cast<std::uint64_t>(std::numeric_limits<Int>::max()));
    }
    return false;
}

// One scalar field from JSON; the kind it wants when the value does not fit.
std::optional<std::string> setScalar(pb::Message& message, const pb::FieldDescriptor& field,
                                     const json& value) {
    // The reflection setters need the C++ type that matches the field, so the switch picks both
    // the check and the setter by that type. The returned text completes the sentence
    // "<path>.<key> is not ..." that readScalars builds.
    const pb::Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32:
        if (!fitsInteger<std::int32_t>(value)) {
            return "a whole number of 32 bits";
        }
        reflection.SetInt32(&message, &field, value.get<std::int32_t>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_INT64:
        if (!fitsInteger<std::int64_t>(value)) {
            return "a whole number of 64 bits";
        }
        reflection.SetInt64(&message, &field, value.get<std::int64_t>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_UINT32:
        if (!fitsInteger<std::uint32_t>(value)) {
            return "a whole number from 0, 32 bits";
        }
        reflection.SetUInt32(&message, &field, value.get<std::uint32_t>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_UINT64:
        if (!fitsInteger<std::uint64_t>(value)) {
            return "a whole number from 0, 64 bits";
        }
        reflection.SetUInt64(&message, &field, value.get<std::uint64_t>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        // An integer is accepted for a double as well, so 3 and 3.0 both read as the same value.
        if (!value.is_number()) {
            return "a number";
        }
        reflection.SetDouble(&message, &field, value.get<double>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_BOOL:
        if (!value.is_boolean()) {
            return "true or false";
        }
        reflection.SetBool(&message, &field, value.get<bool>());
        return std::nullopt;
    case pb::FieldDescriptor::CPPTYPE_STRING:
        if (!value.is_string()) {
            return "a text";
        }
        reflection.SetString(&message, &field, value.get<std::string>());
        return std::nullopt;
    // Kinds without a case, such as float and enum, are refused whatever the value. scalarsOf has
    // cases for the same seven kinds; a kind added to one switch has to be added to the other, or
    // it is lost on writing or refused on reading.
    default:
        return "a single number, flag or text";
    }
}

// The scalars of an object into a message; the first problem, naming its key.
std::optional<std::string> readScalars(const json& object, pb::Message& message, const std::string& path) {
    // Fields read before a problem stay set in the message, so a caller has to drop the message
    // when a text comes back.
    if (!object.is_object()) {
        return path + " is not an object";
    }
    for (const auto& [key, value] : object.items()) {
        // The lookup takes the field name exactly as the message definition spells it, which is
        // also the name scalarsOf writes. An unknown key is refused instead of skipped: a skipped
        // one would vanish at the next write.
        const pb::FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(key);
        if (field == nullptr) {
            return path + "." + key + " is no field of " + message.GetDescriptor()->name();
        }
        // This has to come before setScalar: a list field of int32 has the same C++ type as a
        // single int32, and protobuf treats a single-value setter on a list field as a fatal usage
        // error.
        if (field->is_repeated()) {
            return path + "." + key + " is a list field, which this file cannot hold";
        }
        if (field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE) {
            return path + "." + key + " is a message field, which this file cannot hold";
        }
        if (std::optional<std::string> wanted = setScalar(message, *field, value)) {
            return path + "." + key + " is not " + *wanted;
        }
    }
    return std::nullopt;
}

// Reads the list under a key into a vector of messages, in file order. A missing key counts as an
// empty list, which lets saveText leave empty lists out. Entries are appended without clearing the
// vector first, and those before a bad entry remain in it.
template <class Message>
std::optional<std::string> readList(const json& save, const char* key, std::vector<Message>& out) {
    if (!save.contains(key)) {
        return std::nullopt;
    }
    // The key is known to exist here; operator[] on a constant JSON object must not be used with a
    // key it lacks.
    const json& list = save[key];
    if (!list.is_array()) {
        return std::string(key) + " is not a list";
    }
    // The index goes into the path, so a bad level in the third partner is reported as
    // heroes[2].level.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Message entry;
        if (std::optional<std::string> problem =
                readScalars(list[i], entry, std::string(key) + "[" + std::to_string(i) + "]")) {
            return problem;
        }
        out.push_back(std::move(entry));
    }
    return std::nullopt;
}

// A part of the player info kept apart from the scalars ("tasks", "shops"), in protobuf's JSON
// form; only the named fields belong to it, any other field of the player info to "playerinfo".
std::optional<std::string> readPlayerPart(const json& part, const std::string& name,
                                          const std::string& record,
                                          std::initializer_list<std::string_view> fields,
                                          std::optional<PlayerInfoMsg>& into) {
    if (!part.is_object()) {
        return name + " is not a JSON object";
    }
    std::string listed;
    for (const std::string_view field : fields) {
        listed += (listed.empty() ? "" : ", ") + std::string(field);
    }
    // Only the top-level keys are compared with the list. What lies below them is checked by
    // protobuf's parser, which with its default options also refuses unknown fields.
    for (const auto& [key, value] : part.items()) {
        if (std::ranges::find(fields, key) == fields.end()) {
            return name + "." + key + " is no " + record + " (" + listed + ")";
        }
    }
    // The part is parsed into a message of its own and moved to the target only after success, so
    // a refused part leaves the target as it was. The result is a PlayerInfoMsg in which just the
    // listed fields can be set.
    PlayerInfoMsg records;
    const auto status = google::protobuf::util::JsonStringToMessage(part.dump(), &records);
    if (!status.ok()) {
        return name + ": " + std::string(status.message());
    }
    into = std::move(records);
    return std::nullopt;
}

// The campaign's records; a checkpoint or a chapter named twice refuses the file, since the
// client keeps one record of each.
std::optional<std::string> readCampaign(const json& document, PlayerSave& save) {
    if (std::optional<std::string> problem =
            readList(document, "checkpointRecords", save.checkpointRecords)) {
        return problem;
    }
    if (std::optional<std::string> problem = readList(document, "mapRewardRecords", save.mapRewardRecords)) {
        return problem;
    }
    // The ids are compared after both lists are read. Two records that leave the id out share its
    // default value and are therefore refused as a repeat too.
    std::set<std::int64_t> checkpoints;
    for (const CheckpointRecordMsg& record : save.checkpointRecords) {
        if (!checkpoints.insert(record.id()).second) {
            return "checkpointRecords names checkpoint " + std::to_string(record.id()) + " twice";
        }
    }
    std::set<std::int64_t> chapters;
    for (const MapRewardRecordMsg& record : save.mapRewardRecords) {
        if (!chapters.insert(record.mapid()).second) {
            return "mapRewardRecords names chapter " + std::to_string(record.mapid()) + " twice";
        }
    }
    if (document.contains("checkpointStarAwardRecord")) {
        // The whole list is checked before the first value is added, because get<int>() throws on
        // a text and would cut a number that is too large. Unlike the records above, a value may
        // occur twice here.
        const json& claimed = document["checkpointStarAwardRecord"];
        if (!claimed.is_array() ||
            !std::ranges::all_of(claimed, [](const json& star) { return fitsInteger<std::int32_t>(star); })) {
            return "checkpointStarAwardRecord is not a list of whole numbers of 32 bits";
        }
        for (const json& star : claimed) {
            save.checkpointStarAwards.push_back(star.get<int>());
        }
    }
    return std::nullopt;
}

// The partner kinds of the album collection, into the player info's `herocollection`; a kind
// named twice refuses the file, since the collection holds each once.
std::optional<std::string> readCollection(const json& document, PlayerSave& save) {
    if (!document.contains("heroCollection")) {
        return std::nullopt; // an older save: nothing collected
    }
    const json& kinds = document["heroCollection"];
    if (!kinds.is_array() ||
        !std::ranges::all_of(kinds, [](const json& kind) { return fitsInteger<std::int32_t>(kind); })) {
        return "heroCollection is not a list of whole numbers of 32 bits";
    }
    // The kinds are stored inside the player info, so readSave has to read "playerinfo" before it
    // calls this. Even an empty list is refused without one.
    if (!save.playerinfo) {
        return "heroCollection needs a playerinfo";
    }
    std::set<int> seen;
    for (const json& kind : kinds) {
        if (!seen.insert(kind.get<int>()).second) {
            return "heroCollection names partner " + std::to_string(kind.get<int>()) + " twice";
        }
        save.playerinfo->add_herocollection(kind.get<int>());
    }
    return std::nullopt;
}

// Every key a save may hold.
constexpr auto kSaveKeys = std::to_array<std::string_view>({"playerinfo",
                                                            "heroes",
                                                            "items",
                                                            "equipments",
                                                            "treasures",
                                                            "prolog",
                                                            "tasks",
                                                            "leadClassAttribute",
                                                            "washLeadResult",
                                                            "heroMatrix",
                                                            "rechargeExchange",
                                                            "usedGiftCodes",
                                                            "danMakeRecord",
                                                            "checkpointRecords",
                                                            "mapRewardRecords",
                                                            "checkpointStarAwardRecord",
                                                            "shops",
                                                            "shopDay",
                                                            "battleRecords",
                                                            "heroChips",
                                                            "equipChips",
                                                            "treasureChips",
                                                            "otherPlayers",
                                                            "arenaRank",
                                                            "floorAimAwardRecord",
                                                            "mine",
                                                            "worldBoss",
                                                            "worldBossHarms",
                                                            "clans",
                                                            "heroCollection"});

// One other player; the first problem, naming its key.
std::optional<std::string> readOtherPlayer(const json& entry, const std::string& path, OtherPlayer& into) {
    if (!entry.is_object()) {
        return path + " is not an object";
    }
    // Pairs each whole-number key with the member it fills, so one branch below checks and stores
    // all eight. A key the entry leaves out keeps the member's initial value. A new whole-number
    // field needs a row here and a matching entry in saveText.
    const std::array<std::pair<const char*, int*>, 8> numbers{{{"role", &into.role},
                                                               {"level", &into.level},
                                                               {"vip", &into.vip},
                                                               {"charm", &into.charm},
                                                               {"checkpointStars", &into.checkpointStars},
                                                               {"heroCollection", &into.heroCollection},
                                                               {"maxFloorLevel", &into.maxFloorLevel},
                                                               {"arenaRank", &into.arenaRank}}};
    for (const auto& [key, value] : entry.items()) {
        if (key == "playerID") {
            if (!fitsInteger<std::int64_t>(value) || value.get<std::int64_t>() <= 0) {
                return path + ".playerID is not a whole number above 0";
            }
            into.playerID = value.get<std::int64_t>();
        } else if (key == "name") {
            if (!value.is_string()) {
                return path + ".name is not a text";
            }
            into.name = value.get<std::string>();
        } else if (key == "lineup") {
            // readList looks its list up by key in an object, so the value is wrapped in one under
            // the same name. Its problem text then starts with "lineup[i]", and the path in front
            // makes it, for example, "otherPlayers[1].lineup[0].level is not ...".
            json holder = json::object();
            holder["lineup"] = value;
            if (std::optional<std::string> problem = readList(holder, "lineup", into.lineup)) {
                return path + "." + *problem;
            }
        } else if (const auto* number = std::ranges::find(numbers, key, &std::pair<const char*, int*>::first);
                   number != numbers.end()) {
            if (!fitsInteger<std::int32_t>(value)) {
                return path + "." + key + " is not a whole number of 32 bits";
            }
            *number->second = value.get<int>();
        } else {
            return path + "." + key + " is no field of another player";
        }
    }
    // These two keys are the required ones. A playerID in the file has to be above 0, so 0 here
    // means the key was absent; the arena place is checked for its range only at this point, after
    // all keys are read.
    if (into.playerID == 0 || into.arenaRank < 1) {
        return path + " needs a playerID and an arenaRank from 1";
    }
    return std::nullopt;
}

// The other players and the own arena place; ids and arena places are each one player's.
std::optional<std::string> readArena(const json& document, PlayerSave& save) {
    if (document.contains("arenaRank")) {
        if (!fitsInteger<std::int32_t>(document["arenaRank"]) || document["arenaRank"].get<int>() < 1) {
            return "arenaRank is not a whole number from 1";
        }
        save.arenaRank = document["arenaRank"].get<int>();
    }
    if (!document.contains("otherPlayers")) {
        return std::nullopt;
    }
    const json& list = document["otherPlayers"];
    if (!list.is_array()) {
        return "otherPlayers is not a list";
    }
    // The list is created even when the file holds an empty one, so "no list" and "a list of
    // nobody" stay distinct, and saveText keeps that difference.
    std::vector<OtherPlayer>& players = save.otherPlayers.emplace();
    std::set<std::int64_t> ids;
    std::set<int> ranks;
    // The player's own place is entered first, so another player cannot hold it: with an own
    // arenaRank of 5, an entry with place 5 is refused as taken. This is why arenaRank is read
    // above, before the list.
    if (save.arenaRank > 0) {
        ranks.insert(save.arenaRank);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "otherPlayers[" + std::to_string(i) + "]";
        // The entry is filled in place within the vector. The reference holds only for this round,
        // since the next emplace_back may move the elements.
        OtherPlayer& player = players.emplace_back();
        if (std::optional<std::string> problem = readOtherPlayer(list[i], path, player)) {
            return problem;
        }
        if (!ids.insert(player.playerID).second) {
            return path + " names player " + std::to_string(player.playerID) + " twice";
        }
        if (!ranks.insert(player.arenaRank).second) {
            return path + " takes arena place " + std::to_string(player.arenaRank) + ", which is taken";
        }
    }
    return std::nullopt;
}

// The counterpart of readPlayerPart: a player part in protobuf's JSON form. Nested messages and
// lists, which scalarsOf passes over, are kept in this form. When protobuf cannot print the part,
// an empty object is returned, which reads back as a part without records.
json playerPartOf(const PlayerInfoMsg& part) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    // readPlayerPart compares the keys letter by letter with the names of the message definition.
    // Without this option a name with an underscore would be printed in camel case and no longer
    // match.
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(part, &text, options).ok()) {
        return json::object();
    }
    return json::parse(text, nullptr, false);
}

// Fills the save part by part and stops at the first problem, leaving the save half filled. The
// order matters where one part goes into another: "playerinfo" comes first, because the claimed
// tower targets and the hero collection are added to it.
std::optional<std::string> readSave(const json& document, PlayerSave& save) {
    if (!document.is_object()) {
        return "the save is not a JSON object";
    }
    // All keys are checked before anything is read, so a misspelt part is reported with the list
    // of known ones instead of being taken for a missing part. A new part therefore needs its name
    // in kSaveKeys as well as a reader and a writer.
    for (const auto& [key, value] : document.items()) {
        if (std::ranges::find(kSaveKeys, key) == kSaveKeys.end()) {
            std::string known;
            for (const std::string_view name : kSaveKeys) {
                known += (known.empty() ? "" : ", ") + std::string(name);
            }
            return key + " is no part of a save (" + known + ")";
        }
    }
    if (document.contains("playerinfo")) {
        // The info is created before its fields are read, so an empty object still gives a player
        // info. Without the key it stays absent, which the request handlers treat as an account
        // without a role.
        save.playerinfo.emplace();
        if (std::optional<std::string> problem =
                readScalars(document["playerinfo"], *save.playerinfo, "playerinfo")) {
            return problem;
        }
    }
    // The tower's claimed targets: a list of the player info, kept beside its scalars.
    if (document.contains("floorAimAwardRecord")) {
        const json& claimed = document["floorAimAwardRecord"];
        if (!save.playerinfo) {
            return "floorAimAwardRecord needs a playerinfo";
        }
        if (!claimed.is_array() || !std::ranges::all_of(claimed, [](const json& floor) {
                return fitsInteger<std::int32_t>(floor);
            })) {
            return "floorAimAwardRecord is not a list of whole numbers of 32 bits";
        }
        // The record inside the player info is created by the first value added, so an empty list
        // leaves it unset.
        for (const json& floor : claimed) {
            save.playerinfo->mutable_flooraimawardrecord()->add_items(floor.get<int>());
        }
    }
    if (std::optional<std::string> problem = readList(document, "heroes", save.heroes)) {
        return problem;
    }
    if (std::optional<std::string> problem = readCollection(document, save)) {
        return problem;
    }
    // These four lists hold the same message type, so one loop over pointers to the save's vectors
    // reads them all.
    for (const auto& [key, list] :
         {std::pair{"items", &save.items}, std::pair{"heroChips", &save.heroChips},
          std::pair{"equipChips", &save.equipChips}, std::pair{"treasureChips", &save.treasureChips}}) {
        if (std::optional<std::string> problem = readList(document, key, *list)) {
            return problem;
        }
    }
    if (std::optional<std::string> problem = readList(document, "equipments", save.equipments)) {
        return problem;
    }
    if (std::optional<std::string> problem = readList(document, "treasures", save.treasures)) {
        return problem;
    }
    if (document.contains("prolog")) {
        if (!document["prolog"].is_boolean()) {
            return "prolog is not true or false";
        }
        save.prolog = document["prolog"].get<bool>();
    }
    if (document.contains("tasks")) {
        if (std::optional<std::string> problem =
                readPlayerPart(document["tasks"], "tasks", "task record",
                               {"taskInfo", "dailyTaskRecord", "experienceTaskRecord"}, save.tasks)) {
            return problem;
        }
    }
    if (document.contains("shops")) {
        if (std::optional<std::string> problem = readPlayerPart(
                document["shops"], "shops", "shop record",
                {"goodsBuyRecord", "giftBagBuyRecord", "specialShop", "soulShop"}, save.shops)) {
            return problem;
        }
    }
    if (document.contains("battleRecords")) {
        if (std::optional<std::string> problem =
                readPlayerPart(document["battleRecords"], "battleRecords", "battle record list",
                               {"PvPBattleRecord", "robBattleRecord", "mineRobRecord"}, save.battleRecords)) {
            return problem;
        }
    }
    if (document.contains("mine")) {
        if (std::optional<std::string> problem = readPlayerPart(document["mine"], "mine", "mine record",
                                                                {"mineInfo", "mineTargetList"}, save.mine)) {
            return problem;
        }
    }
    // Read on its own, though saveText writes it only together with "shops".
    if (document.contains("shopDay")) {
        if (!fitsInteger<std::int64_t>(document["shopDay"])) {
            return "shopDay is not a whole number";
        }
        save.shopDay = document["shopDay"].get<std::int64_t>();
    }
    for (const auto& [key, record] : {std::pair{"leadClassAttribute", &save.leadClassAttribute},
                                      std::pair{"washLeadResult", &save.washLeadResult}}) {
        if (document.contains(key)) {
            // The record is created as the argument is evaluated, before any field is read. An
            // empty object thus still counts as a record that is present, and saveText writes it
            // back as one.
            if (std::optional<std::string> problem = readScalars(document[key], record->emplace(), key)) {
                return problem;
            }
        }
    }
    if (document.contains("danMakeRecord")) {
        if (std::optional<std::string> problem =
                readScalars(document["danMakeRecord"], save.danMakeRecord.emplace(), "danMakeRecord")) {
            return problem;
        }
    }
    if (std::optional<std::string> problem = readList(document, "heroMatrix", save.heroMatrix)) {
        return problem;
    }
    if (document.contains("worldBoss")) {
        if (std::optional<std::string> problem =
                readScalars(document["worldBoss"], save.worldBoss.emplace(), "worldBoss")) {
            return problem;
        }
    }
    if (std::optional<std::string> problem = readList(document, "worldBossHarms", save.worldBossHarms)) {
        return problem;
    }
    if (document.contains("usedGiftCodes")) {
        const json& codes = document["usedGiftCodes"];
        if (!codes.is_array() ||
            !std::ranges::all_of(codes, [](const json& code) { return code.is_string(); })) {
            return "usedGiftCodes is not a list of texts";
        }
        for (const json& code : codes) {
            save.usedGiftCodes.push_back(code.get<std::string>());
        }
    }
    if (std::optional<std::string> problem = readCampaign(document, save)) {
        return problem;
    }
    if (std::optional<std::string> problem = readArena(document, save)) {
        return problem;
    }
    if (document.contains("clans")) {
        // readClans takes text, so this part is turned back into JSON text for it. saveText goes
        // the other way with clansText.
        if (std::optional<std::string> problem = readClans(document["clans"].dump(), save.clans)) {
            return problem;
        }
    }
    // The last part's outcome is the outcome of the whole read: its problem, or nothing when every
    // part was accepted.
    return readList(document, "rechargeExchange", save.rechargeExchanges);
}

// The counterpart of readScalars: an object of the single fields that are set, under their names
// in the message definition. Fields that are not set are left out and so stay unset when read
// back.
json scalarsOf(const pb::Message& message) {
    json object = json::object();
    const pb::Reflection& reflection = *message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields yields set fields only. A partner with just a type and a level set gives an
    // object of two keys.
    reflection.ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        if (field->is_repeated()) {
            continue; // lists are kept under keys of their own
        }
        switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            object[field->name()] = reflection.GetInt32(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            object[field->name()] = reflection.GetInt64(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            object[field->name()] = reflection.GetUInt32(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            object[field->name()] = reflection.GetUInt64(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            object[field->name()] = reflection.GetDouble(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            object[field->name()] = reflection.GetBool(message, field);
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            object[field->name()] = reflection.GetString(message, field);
            break;
        default:
            break; // never read from a save, so never set
        }
    }
    return object;
}

// Keeps the order and the number of entries: a message with no field set becomes an empty object,
// which readList turns back into a blank entry.
template <class Message>
json listOf(const std::vector<Message>& entries) {
    json list = json::array();
    for (const Message& entry : entries) {
        list.push_back(scalarsOf(entry));
    }
    return list;
}

} // namespace

// The save is built in a local and returned only when every part was accepted, so a caller gets a
// complete save or nothing. The text in `where` serves only to mark the log line with the source.
std::optional<PlayerSave> parseSave(std::string_view text, const std::string& where) {
    // The last argument turns the parser's exceptions off; malformed text, the empty text
    // included, then gives a discarded value, which has to be tested before the document is used.
    const json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        host::logLine(where + ": the save is not JSON");
        return std::nullopt;
    }
    PlayerSave save;
    if (std::optional<std::string> problem = readSave(document, save)) {
        host::logLine(where + ": " + *problem);
        return std::nullopt;
    }
    return save;
}

// A file that cannot be read and a file that is refused both end in an empty result; only the log
// line tells them apart.
std::optional<PlayerSave> loadSave(const std::filesystem::path& path) {
    const std::optional<std::string> text = host::readFile(path);
    if (!text) {
        host::logLine(path.string() + ": cannot read the save");
        return std::nullopt;
    }
    return parseSave(*text, path.string());
}

// Writes "heroes", "items", "prolog" and "heroMatrix" every time and each other part only when it
// holds something, which matches the readers' treatment of a missing key. The order of the
// assignments does not show in the text, as the JSON object sorts its keys by name.
std::string saveText(const PlayerSave& save) {
    json document = json::object();
    if (save.playerinfo) {
        document["playerinfo"] = scalarsOf(*save.playerinfo);
        // The claimed targets sit in a message field of the player info, which scalarsOf does not
        // write and readScalars refuses inside "playerinfo". They get a top-level key of their own
        // for that reason.
        const auto& claimed = save.playerinfo->flooraimawardrecord().items();
        if (!claimed.empty()) {
            document["floorAimAwardRecord"] = std::vector<int>(claimed.begin(), claimed.end());
        }
    }
    document["heroes"] = listOf(save.heroes);
    // The collection is a list field, so scalarsOf skips it. Left out when empty, it reads back as
    // nothing collected.
    if (save.playerinfo && save.playerinfo->herocollection_size() > 0) {
        const auto& kinds = save.playerinfo->herocollection();
        document["heroCollection"] = std::vector<int>(kinds.begin(), kinds.end());
    }
    document["items"] = listOf(save.items);
    for (const auto& [key, list] :
         {std::pair{"heroChips", &save.heroChips}, std::pair{"equipChips", &save.equipChips},
          std::pair{"treasureChips", &save.treasureChips}}) {
        if (!list->empty()) {
            document[key] = listOf(*list);
        }
    }
    if (!save.equipments.empty()) {
        document["equipments"] = listOf(save.equipments);
    }
    if (!save.treasures.empty()) {
        document["treasures"] = listOf(save.treasures);
    }
    document["prolog"] = save.prolog;
    if (save.leadClassAttribute) {
        document["leadClassAttribute"] = scalarsOf(*save.leadClassAttribute);
    }
    if (save.washLeadResult) {
        document["washLeadResult"] = scalarsOf(*save.washLeadResult);
    }
    if (save.danMakeRecord) {
        document["danMakeRecord"] = scalarsOf(*save.danMakeRecord);
    }
    if (save.worldBoss) {
        document["worldBoss"] = scalarsOf(*save.worldBoss);
    }
    if (!save.worldBossHarms.empty()) {
        document["worldBossHarms"] = listOf(save.worldBossHarms);
    }
    document["heroMatrix"] = listOf(save.heroMatrix);
    if (!save.rechargeExchanges.empty()) {
        document["rechargeExchange"] = listOf(save.rechargeExchanges);
    }
    if (!save.usedGiftCodes.empty()) {
        document["usedGiftCodes"] = save.usedGiftCodes;
    }
    if (!save.checkpointRecords.empty()) {
        document["checkpointRecords"] = listOf(save.checkpointRecords);
    }
    if (!save.mapRewardRecords.empty()) {
        document["mapRewardRecords"] = listOf(save.mapRewardRecords);
    }
    if (!save.checkpointStarAwards.empty()) {
        document["checkpointStarAwardRecord"] = save.checkpointStarAwards;
    }
    if (save.tasks) {
        document["tasks"] = playerPartOf(*save.tasks);
    }
    // The day goes along with the shop records even when it is 0; without shop records neither is
    // written.
    if (save.shops) {
        document["shops"] = playerPartOf(*save.shops);
        document["shopDay"] = save.shopDay;
    }
    // Here 0 means no place. It must not be written, because readArena accepts places from 1 only
    // and would refuse the whole file.
    if (save.arenaRank > 0) {
        document["arenaRank"] = save.arenaRank;
    }
    if (!save.clans.empty()) {
        // The text is parsed again so that the clans are nested in the document as JSON values,
        // not stored as one long string.
        document["clans"] = json::parse(clansText(save.clans));
    }
    // An existing list is written even when it is empty, so that the next load does not take it
    // for a save that never had one.
    if (save.otherPlayers) {
        json players = json::array();
        for (const OtherPlayer& player : *save.otherPlayers) {
            // The nested braces of name and value pairs make a JSON object. All fields are
            // written, zeros included, and the names have to match those that readOtherPlayer
            // knows.
            players.push_back({{"playerID", player.playerID},
                               {"name", player.name},
                               {"role", player.role},
                               {"level", player.level},
                               {"vip", player.vip},
                               {"charm", player.charm},
                               {"checkpointStars", player.checkpointStars},
                               {"heroCollection", player.heroCollection},
                               {"maxFloorLevel", player.maxFloorLevel},
                               {"arenaRank", player.arenaRank},
                               {"lineup", listOf(player.lineup)}});
        }
        document["otherPlayers"] = std::move(players);
    }
    if (save.battleRecords) {
        document["battleRecords"] = playerPartOf(*save.battleRecords);
    }
    if (save.mine) {
        document["mine"] = playerPartOf(*save.mine);
    }
    // Peer texts are checked as UTF-8 before they are kept; should one slip through, it is
    // written with U+FFFD in its place rather than the dump throwing and the server going down.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns whether the file was written; the reason for a failure goes to the log only. The text is
// built completely before the file is touched.
bool writeSave(const std::filesystem::path& path, const PlayerSave& save) {
    // The call reports its failure as a text, and an empty text means success.
    const std::string failure = host::writeFileAtomically(path, saveText(save));
    if (!failure.empty()) {
        host::logLine(path.string() + ": the save is not written: " + failure);
        return false;
    }
    return true;
}

} // namespace loopback
