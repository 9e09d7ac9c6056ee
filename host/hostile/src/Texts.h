// Hostile operator texts: over-long, empty and control-character input in every edit and grid cell the
// open views offer (and the dialogs their buttons open), then Apply.
#pragma once

#include <cstdint>
#include <ostream>

namespace hostile {

void driveOperatorTexts(uint64_t seed, std::ostream& out);

} // namespace hostile
