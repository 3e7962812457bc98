#pragma once

// The message schemas: the compiled schema files of "res/ProtoBuf/", registered in a fixed
// order (a family may use only the families before it), and messages made, encoded and
// decoded by name. Decoded messages keep presence: an absent sub-message stays absent and an
// absent repeated field reads as empty.

#include <array>
#include <filesystem>
#include <functional>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The eighteen schema files in registration order.
extern const std::array<std::string_view, 18> kSchemaFiles;

class PbRegistry {
public:
    PbRegistry();

    // Registers one compiled schema file (a descriptor set) under its path. False, with a log
    // line naming the path, when the bytes are no descriptor set or a file in it does not
    // build (an import that is not registered yet, a name taken by another file).
    bool registerFile(std::string_view path, std::string_view bytes);

    // The paths registered so far, in order.
    const std::vector<std::string>& files() const { return files_; }

    const google::protobuf::DescriptorPool& pool() const { return pool_; }
    const google::protobuf::Descriptor* find(std::string_view messageName) const;
    // An empty message of that name, or nullptr for a name without a schema.
    std::unique_ptr<google::protobuf::Message> newMessage(std::string_view messageName) const;
    // The message decoded under its name; nullptr for an unknown name or bytes that do not
    // decode (both logged).
    std::unique_ptr<google::protobuf::Message> decode(std::string_view messageName,
                                                      std::string_view bytes) const;

private:
    google::protobuf::DescriptorPool pool_;
    mutable google::protobuf::DynamicMessageFactory factory_;
    std::vector<std::string> files_;
};

// The process's registry; _pbMessage2Table converts every message it knows.
PbRegistry& pbRegistry();

// Fetches a schema file's bytes by its path ("res/ProtoBuf/shop.proto.pb"), or nothing.
using PbLoader = std::function<std::optional<std::string>(const std::string& path)>;

// Registers the eighteen files in order with the loader's bytes; a file the loader does not
// find is logged and skipped. True when all eighteen registered.
bool registerPb(const PbLoader& loader);
// The same, reading each file by its path.
bool registerPb();

// A loader reading `root` / path from disk.
PbLoader filePbLoader(std::filesystem::path root);
