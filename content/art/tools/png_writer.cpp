// PNG encoding with stored deflate blocks: every chunk carries its CRC, the zlib stream its
// Adler-32.
#include "content/art/tools/png_writer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace art {
namespace {

// Built on the first call and kept, so the eight shift steps per entry run once. The polynomial is
// in reflected form, low bit first, so c shifts right. Entry 128, for example, reaches 1 after
// seven steps and becomes 0xEDB88320 on the eighth.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v >> 24));
  out.push_back(std::uint8_t(v >> 16));
  out.push_back(std::uint8_t(v >> 8));
  out.push_back(std::uint8_t(v));
}

// The length counts the data alone while the CRC covers type and data, hence the mark taken after
// the length. Only four chars of the type go out, without the terminating zero.
void PutChunk(std::vector<std::uint8_t>& out, const char type[5],
              std::span<const std::uint8_t> data) {
  PutBigEndian(out, std::uint32_t(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(std::span(out).subspan(typeAt, 4 + data.size())));
}

// Each scanline starts with filter type 0 (none), then the RGBA bytes.
std::vector<std::uint8_t> Scanlines(const engine::Picture& picture) {
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(picture.height) * (1 + std::size_t(picture.width) * 4));
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t p = picture.At(x, y);
      // Alpha sits in the pixel's top byte but PNG wants it last: 0x80FF0000 becomes FF 00 00 80.
      raw.push_back(std::uint8_t(p >> 16));
      raw.push_back(std::uint8_t(p >> 8));
      raw.push_back(std::uint8_t(p));
      raw.push_back(std::uint8_t(p >> 24));
    }
  }
  return raw;
}

std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> z{0x78, 0x01};
  constexpr std::size_t kMaxBlock = 65535;
  std::size_t at = 0;
  // A stored block's length has 16 bits, so 70000 bytes become a block of 65535 and a last one of
  // 4465. Testing at the end gives empty input its one final block too.
  do {
    const std::size_t len = std::min(kMaxBlock, raw.size() - at);
    const bool last = at + len == raw.size();
    z.push_back(last ? 1 : 0);
    // The length and its ones' complement go low byte first, unlike the big-endian PNG fields:
    // 4465 is written as 71 11 8E EE.
    z.push_back(std::uint8_t(len));
    z.push_back(std::uint8_t(len >> 8));
    z.push_back(std::uint8_t(~len));
    z.push_back(std::uint8_t(~len >> 8));
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + len));
    at += len;
  } while (at < raw.size());
  PutBigEndian(z, Adler32(raw));
  return z;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = CrcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : bytes) {
    // Reducing at every byte keeps both sums below 65521, so each fits its half of the result. A
    // lone byte 97 gives a = b = 98, hence 0x00620062.
    a = (a + v) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(const engine::Picture& picture) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, std::uint32_t(picture.width));
  PutBigEndian(header, std::uint32_t(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(Scanlines(picture)));
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const engine::Picture& picture, const std::string& path, std::string& error) {
  // EncodePng does not check the size itself, so a pixel count that disagrees with width times
  // height must stop here.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
    error = "picture '" + picture.name + "' has no pixels to write";
    return false;
  }
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so a late write failure shows in the test below.
  file.close();
  if (!file) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace art
