/*
 * Creates the one chat panel before any handler is stored, because the handlers capture nothing
 * and reach the panel through g_chatList at the moment a push arrives. The begin push is accepted
 * and dropped.
 */
#include "client/pages/chat/ChatModule.h"

#include "client/packetHandler/TypedHandler.h"
#include "client/pages/chat/ChatList.h"

void registerChatModule() {
    g_chatList = clsChatList::create();
    addTypedHandler<msgrecevicechat>("msgrecevicechat",
                                     [](const msgrecevicechat& line) { g_chatList->add(line); });
    // A download starts with its request; the begin push carries nothing to read.
    addTypedHandler<msgvoiceBegin>("msgvoiceBegin", [](const msgvoiceBegin&) {});
    addTypedHandler<msgvoiceContent>("msgvoiceContent",
                                     [](const msgvoiceContent& chunk) { g_chatList->onVoiceContent(chunk); });
    addTypedHandler<msgvoiceEnd>("msgvoiceEnd", [](const msgvoiceEnd& end) { g_chatList->onVoiceEnd(end); });
}
