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

// The types of the names met: the registry's empty message of each name to make others from,
// and per type whether a decoded one needs the required-field check (which walks every field
// of every nested message: most of the decoding of a small push). Made after the registry, so
// destroyed before it: no message outlives its pool.
class PacketTypes {
public:
    PacketTypes() : registry_(pbRegistry()) {}

    // nullptr for a name without a schema.
    const pb::Message* find(std::string_view name) {
        if (const auto found = prototypes_.find(name); found != prototypes_.end()) {
            return found->second.get();
        }
        std::unique_ptr<pb::Message> prototype = registry_.newMessage(name);
        if (prototype == nullptr) {
            return nullptr; // not kept: its schema may be registered later
        }
        return prototypes_.emplace(std::string(name), std::move(prototype)).first->second.get();
    }

    bool checkRequired(const pb::Descriptor& type) {
        if (const auto found = checkRequired_.find(&type); found != checkRequired_.end()) {
            return found->second;
        }
        std::set<const pb::Descriptor*> seen;
        return checkRequired_.emplace(&type, mayLackRequired(type, seen)).first->second;
    }

private:
    PbRegistry& registry_;
    std::map<std::string, std::unique_ptr<pb::Message>, std::less<>> prototypes_;
    std::map<const pb::Descriptor*, bool> checkRequired_;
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

DecodedPacket::DecodedPacket(std::string_view name, std::string_view body, const pb::Message* prototype) {
    SharedArena& shared = sharedArena();
    if (shared.inUse) {
        ownArena_ = std::make_unique<pb::Arena>();
        arena_ = ownArena_.get();
    } else {
        shared.inUse = true;
        arena_ = &shared.arena;
    }
    PacketTypes& types = packetTypes();
    const pb::Message* schema = types.find(name);
    if (schema == nullptr) {
        return;
    }
    if (prototype == nullptr) {
        prototype = schema;
    } else if (prototype->GetDescriptor()->full_name() != schema->GetDescriptor()->full_name()) {
        outcome_ = Outcome::wrongType;
        return;
    }
    pb::Message* message = prototype->New(arena_);
    // ParseFromArray is this merge into a new message, then the required-field check.
    pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(body.data()),
                                   static_cast<int>(body.size()));
    if (!message->MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage() ||
        (types.checkRequired(*message->GetDescriptor()) && !message->IsInitialized())) {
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
