#pragma once

// The cached avatar "icon.jpg" in the writable folder: when it is missing or its checksum
// (seed VAR_CRCVAL) is not the server's, "requestIcon" asks for it again, without an await
// (its answer rewrites the file).

#include <cstdint>

void checkAvatar(std::uint32_t iconCRC);
