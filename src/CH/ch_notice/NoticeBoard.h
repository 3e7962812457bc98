#pragma once

// The notice board's content, one list per distribution channel. The notices are authored
// content kept in res/CH/noticeBoard.json and compiled into the sheet.

#include <string>
#include <vector>

struct NoticeEntry {
    // A rich-content document as JSON text.
    std::string content;
    // The title image shown at the head of the cell.
    std::string title;

    friend bool operator==(const NoticeEntry&, const NoticeEntry&) = default;
};

// The list of the current g_appChannel ("tb", "uc", "appstore", or the default list for any
// other channel or none), in display order. Every list opens with the same notice.
std::vector<NoticeEntry> ch_getNoticeContent();
