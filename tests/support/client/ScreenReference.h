#pragma once

// The running scene drawn offscreen against the test program's reference/<name>. After a
// deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "support/client/ClientBed.h"

#include <string>

namespace test {

// A frame that differs is kept in the temporary folder as <keptPrefix><name>.
void expectScreenLikeReference(const ClientBed& bed, const std::string& name, const std::string& keptPrefix);

} // namespace test
