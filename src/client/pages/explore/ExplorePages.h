#pragma once

// The start-up registration of exploring: the explore page under its tag (opened so, it shows
// the line for no count left, as the hub's building does when no count is left) and the
// handler of the explore answer, which plays the explore animation and shows the page.

void registerExplorePages();
