#include "client/packetHandler/DecodedPacket.h"

#include "common/logic/config/RegisterPb.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <google/protobuf/arena.h>
#include <google/protobuf/io/coded_stream.h>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace pb = google::protobuf;

namespace {

// Whether a message of the type, or one nested in it, can lack a required field.
bool mayLackRequired(const pb::Descriptor& type, std::set<const pb::Descriptor*>& seen) {
    if (!seen.insert(&type).second) {
        return false;
    }
    if (type.extension_range_count() > 0) {
        return true;
    }
    for (int i = 0; i < type.field_count(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        if (field.is_required() ||
            (field.message_type() != nullptr && mayLackRequired(*field.message_type(), seen))) {
            return true;
        }
    }
    return false;
}

// An empty message of the name to make others from, and whether a decoded one needs the
// required-field check (which walks every field of every nested message: most of the decoding
// of a small push).
struct PacketType {
    std::unique_ptr<pb::Message> prototype;
    bool checkRequired;
};

// The types of the names met. Made after the registry, so destroyed before it: no message
// outlives its pool.
class PacketTypes {
public:
    PacketTypes() : registry_(pbRegistry()) {}

    const PacketType* find(std::string_view name) {
        if (const auto found = types_.find(name); found != types_.end()) {
            return &found->second;
        }
        std::unique_ptr<pb::Message> prototype = registry_.newMessage(name);
        if (prototype == nullptr) {
            return nullptr; // not kept: its schema may be registered later
        }
        std::set<const pb::Descriptor*> seen;
        const bool checkRequired = mayLackRequired(*prototype->GetDescriptor(), seen);
        return &types_.emplace(std::string(name), PacketType{std::move(prototype), checkRequired})
                    .first->second;
    }

private:
    PbRegistry& registry_;
    std::map<std::string, PacketType, std::less<>> types_;
};

PacketTypes& packetTypes() {
    static PacketTypes types;
    return types;
}

// The arena of the packet being handled. Its first block is ours, so a push that fits
// allocates nothing.
struct SharedArena {
    alignas(std::max_align_t) std::array<char, 256 * 1024> firstBlock;
    pb::Arena arena{firstBlock.data(), firstBlock.size()};
    bool inUse = false;
};

SharedArena& sharedArena() {
    static SharedArena shared;
    return shared;
}

} // namespace

DecodedPacket::DecodedPacket(std::string_view name, std::string_view body) {
    SharedArena& shared = sharedArena();
    if (shared.inUse) {
        ownArena_ = std::make_unique<pb::Arena>();
        arena_ = ownArena_.get();
    } else {
        shared.inUse = true;
        arena_ = &shared.arena;
    }
    const PacketType* type = packetTypes().find(name);
    if (type == nullptr) {
        return;
    }
    pb::Message* message = type->prototype->New(arena_);
    // ParseFromArray is this merge into a new message, then the required-field check.
    pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(body.data()),
                                   static_cast<int>(body.size()));
    if (!message->MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage() ||
        (type->checkRequired && !message->IsInitialized())) {
        outcome_ = Outcome::doesNotParse;
        return;
    }
    outcome_ = Outcome::decoded;
    message_ = message;
}

DecodedPacket::~DecodedPacket() {
    if (ownArena_ == nullptr) {
        sharedArena().arena.Reset();
        sharedArena().inUse = false;
    }
}
