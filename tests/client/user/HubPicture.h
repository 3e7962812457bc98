#pragma once

// What a reference picture of a page over the hub leaves out of the hub.

namespace test {

// The marquee's line scrolls on the frames the login took, which vary from run to run.
void hideMarqueeLine();

} // namespace test
