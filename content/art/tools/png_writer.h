// A tiny PNG writer for developer tools: uncompressed (stored) zlib blocks, so it needs no library.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/present/picture.h"

namespace art {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

// The whole file, 8-bit RGBA, from a picture's 0xAARRGGBB pixels.
std::vector<std::uint8_t> EncodePng(const engine::Picture& picture);
// Writes the file; false (with the reason in `error`) when it cannot be written.
bool WritePng(const engine::Picture& picture, const std::string& path, std::string& error);

}  // namespace art
