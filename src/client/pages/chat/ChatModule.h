#pragma once

// The chat module's registration: it makes the one panel g_chatList and stores the handlers
// of the chat pushes ("msgrecevicechat", "msgvoiceBegin", "msgvoiceContent", "msgvoiceEnd").

void registerChatModule();
