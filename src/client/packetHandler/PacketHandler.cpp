/*
 * Routes a received packet to the handler registered under its name. spt_OnPacketHandler looks the
 * name up in the global handlerT, decodes the body with the entry's prototype and runs the
 * handler. It returns 0 once the handler has run, or logs a line and returns -1 when there is no
 * handler or the decoding fails. The message belongs to the local packet, so a handler must not
 * keep a reference to it after returning.
 */
#include "client/packetHandler/PacketHandler.h"

#include "client/packetHandler/DecodedPacket.h"
#include "platform/host/core/Log.h"

#include <google/protobuf/message.h>

clsHandlerTable handlerT;

bool clsHandlerTable::add(const std::string& name, PacketHandlerFn handler,
                          const google::protobuf::Message* prototype) {
    PacketHandlerEntry entry{std::make_shared<const PacketHandlerFn>(std::move(handler)), prototype};
    // emplace never overwrites: the first handler of a name stays, and a later add returns false
    // until remove is called.
    if (!handlers_.emplace(name, std::move(entry)).second) {
        host::logLine("packet handler: " + name + " is handled already");
        return false;
    }
    return true;
}

const PacketHandlerEntry* clsHandlerTable::find(std::string_view name) const {
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : &found->second;
}

void clsHandlerTable::remove(std::string_view name) {
    if (const auto found = handlers_.find(name); found != handlers_.end()) {
        handlers_.erase(found);
    }
}

int spt_OnPacketHandler(std::string_view name, std::string_view body) {
    const PacketHandlerEntry* handler = handlerT.find(name);
    if (handler == nullptr) {
        host::logLine("找不到处理函数" + std::string(name));
        return -1;
    }
    const DecodedPacket packet(name, body, handler->prototype);
    if (packet.outcome() == DecodedPacket::Outcome::noSchema) {
        host::logLine("消息包" + std::string(name) + "decode发生错误: no schema of that name");
        return -1;
    }
    if (packet.outcome() == DecodedPacket::Outcome::wrongType) {
        // The prototype is not null here, because DecodedPacket reports wrongType only when it was
        // given one.
        host::logLine("消息包" + std::string(name) + "decode发生错误: the handler reads " +
                      handler->prototype->GetDescriptor()->full_name() + ", not the schema of that name");
        return -1;
    }
    if (packet.outcome() == DecodedPacket::Outcome::doesNotParse) {
        host::logLine("消息包" + std::string(name) + "decode发生错误: the body does not parse (" +
                      std::to_string(body.size()) + " bytes)");
        return -1;
    }
    // Held, so a handler that replaces its own entry does not run on a destroyed function.
    const std::shared_ptr<const PacketHandlerFn> run = handler->run;
    (*run)(*packet.message());
    return 0;
}
