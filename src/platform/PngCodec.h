// PNG files of RGBA bitmaps: written for screenshots, read back for checks.
#pragma once

#include <string>

#include "engine/assets/Bitmap.h"

namespace platform {

// False (with the reason) when the file cannot be written.
bool WritePng(const std::string& path, const engine::Bitmap& bitmap, std::string& error);
// 8-bit RGB or RGBA, not interlaced (what WritePng and most tools write); false with the reason
// for anything else or a damaged file.
bool ReadPng(const std::string& path, engine::Bitmap& out, std::string& error);

}  // namespace platform
