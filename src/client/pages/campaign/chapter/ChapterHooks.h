#pragma once

// What the chapter map asks of the campaign's other pages.

#include <functional>

// The world map (kTagMapPage) beneath a chapter map shows its own parts again when the chapter
// map closes. A page takes part by implementing the interface.
class ChapterHostView {
public:
    virtual ~ChapterHostView() = default;
    virtual void showUI() = 0;
};

// Opens the star chests of a chapter. The star-reward pages install theirs at start-up; until
// one is installed it shows the page registered under kTagLevelRewardPage.
std::function<void(int mapId)>& chapterRewardOpener();
