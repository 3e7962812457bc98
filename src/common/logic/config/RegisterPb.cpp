/*
 * Keeps compiled protobuf schemas in one descriptor pool and makes messages from them by name.
 * registerPb fetches each schema file through a loader and feeds it to the process-wide registry;
 * a failed file is logged and turns the result false, but the rest are still tried. Decoding finds
 * the type in the pool, makes an empty dynamic message and parses the bytes into it, so a schema
 * must be registered before its messages can be used.
 */
#include "common/logic/config/RegisterPb.h"

#include "common/base/PbCopy.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <fstream>

#include <google/protobuf/descriptor.pb.h>

namespace pb = google::protobuf;

namespace {

// Collects the pool's complaints about one file for a single log line.
class ErrorText : public pb::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& fileName, const std::string& element, const pb::Message*, ErrorLocation,
                  const std::string& message) override {
        // Joins the complaints with "; ", so two of them read "file A: text; file B: text".
        text += (text.empty() ? "" : "; ") + fileName + " " + element + ": " + message;
    }

    std::string text;
};

std::optional<std::string> readFile(const std::filesystem::path& path) {
    // Opening at the end makes tellg give the file size; the position must go back to 0 before
    // reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

const std::array<std::string_view, 18> kSchemaFiles = {
    "res/ProtoBuf/shop.proto.pb",
    "res/ProtoBuf/heartbeat.proto.pb",
    "res/ProtoBuf/login.proto.pb",
    "res/ProtoBuf/playerinfo.proto.pb",
    "res/ProtoBuf/other.proto.pb",
    "res/ProtoBuf/battle.proto.pb",
    "res/ProtoBuf/heroinfo.proto.pb",
    "res/ProtoBuf/chat.proto.pb",
    "res/ProtoBuf/item.proto.pb",
    "res/ProtoBuf/rank.proto.pb",
    "res/ProtoBuf/db_playerlogicData.proto.pb",
    "res/ProtoBuf/task.proto.pb",
    "res/ProtoBuf/treasure.proto.pb",
    "res/ProtoBuf/activity.proto.pb",
    "res/ProtoBuf/floor.proto.pb",
    "res/ProtoBuf/bossbattle.proto.pb",
    "res/ProtoBuf/mine.proto.pb",
    "res/ProtoBuf/faction.proto.pb",
};

// The factory keeps a pointer to the pool, so pool_ must stay declared before factory_: it is then
// built first and destroyed last.
PbRegistry::PbRegistry() : factory_(&pool_) {}

bool PbRegistry::registerFile(std::string_view path, std::string_view bytes) {
    pb::FileDescriptorSet set;
    // Zero bytes parse as a valid set without files, so the count is checked too.
    if (!set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) || set.file_size() == 0) {
        host::logLine(std::string(path) + ": not a compiled schema file");
        return false;
    }
    for (const pb::FileDescriptorProto& file : set.file()) {
        ErrorText errors;
        // Files that were built before a failure stay in the pool, although the path is not
        // listed.
        if (pool_.BuildFileCollectingErrors(file, &errors) == nullptr) {
            host::logLine(std::string(path) + ": the schema does not build: " + errors.text);
            return false;
        }
    }
    // Building a file identical to one in the pool succeeds, so a path can get here twice; it is
    // listed once.
    if (std::find(files_.begin(), files_.end(), path) == files_.end()) {
        files_.emplace_back(path);
    }
    return true;
}

const pb::Descriptor* PbRegistry::find(std::string_view messageName) const {
    return pool_.FindMessageTypeByName(std::string(messageName));
}

std::unique_ptr<pb::Message> PbRegistry::newMessage(std::string_view messageName) const {
    const pb::Descriptor* type = find(messageName);
    if (type == nullptr) {
        return nullptr;
    }
    // The caller owns the new message but must destroy it before the registry, whose factory holds
    // its type data.
    return std::unique_ptr<pb::Message>(factory_.GetPrototype(type)->New());
}

std::unique_ptr<pb::Message> PbRegistry::decode(std::string_view messageName, std::string_view bytes) const {
    std::unique_ptr<pb::Message> message = newMessage(messageName);
    if (message == nullptr) {
        host::logLine("no schema for the message " + std::string(messageName));
        return nullptr;
    }
    if (!message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        host::logLine("the message " + std::string(messageName) + " does not decode");
        return nullptr;
    }
    return message;
}

namespace {

// Lends the registry's messages to the message conversion for as long as the registry lives.
struct ProcessRegistry {
    ProcessRegistry() {
        setPbMessageMaker([this](std::string_view name) { return registry.newMessage(name); });
    }
    // Runs before the registry member is destroyed, so the maker never outlives the registry it
    // captured.
    ~ProcessRegistry() { setPbMessageMaker({}); }
    ProcessRegistry(const ProcessRegistry&) = delete;
    ProcessRegistry& operator=(const ProcessRegistry&) = delete;

    PbRegistry registry;
};

} // namespace

PbRegistry& pbRegistry() {
    // Created on the first call, which is also when the message maker is installed.
    static ProcessRegistry process;
    return process.registry;
}

bool registerPb(const PbLoader& loader) {
    bool all = true;
    for (std::string_view path : kSchemaFiles) {
        std::optional<std::string> bytes = loader(std::string(path));
        if (!bytes) {
            host::logLine(std::string(path) + ": the schema file is missing");
            all = false;
            continue;
        }
        // registerFile stands left of && so that it still runs after an earlier file has failed.
        all = pbRegistry().registerFile(path, *bytes) && all;
    }
    return all;
}

bool registerPb() {
    return registerPb(filePbLoader("."));
}

PbLoader filePbLoader(std::filesystem::path root) {
    return [root = std::move(root)](const std::string& path) {
        return readFile(root / path);
    };
}
