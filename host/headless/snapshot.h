// Snapshots of what the monitor shows: NAME.screen, exact and diffable, and
// NAME.png, the same picture as a person sees it.
#pragma once

#include <filesystem>
#include <string>

#include "shared/screen.h"

namespace vartola {

std::string ScreenDump(const Screen& screen);
void WritePng(const Screen& screen, const std::filesystem::path& file);
// Writes base.screen and base.png.
void WriteSnapshot(const Screen& screen, const std::filesystem::path& base);

}  // namespace vartola
