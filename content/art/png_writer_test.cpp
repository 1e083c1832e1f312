// The preview tool's PNG writer: checksums, chunk layout and the stored pixels read back.
#include "content/art/tools/png_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace art {
namespace {

// Checks the PNG encoder without a decoding library: the tests walk the encoded bytes by hand.
// First the two checksum functions are tried on known inputs, because the next test uses them to
// judge the encoder's own output. That test goes chunk by chunk, then opens the compressed data
// block by block, and last compares sampled pixels with the source picture. The final test covers
// writes that must fail with a useful message.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads four bytes, so the caller must have checked that `at + 3` is inside the buffer.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

TEST(ArtPng, ChecksumsMatchTheirPublishedCheckValues) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(Bytes("")), 0u);
  EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
  EXPECT_EQ(Adler32(Bytes("")), 1u);
}

// Big enough that the pixels span more than one stored block.
TEST(ArtPng, ChunksCarryValidCrcsAndThePixelsReadBackFromStoredBlocks) {
  engine::Picture picture;
  picture.width = 190;
  picture.height = 101;
  picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // The multiplier is odd, so each pixel gets a different 32-bit value, and swapped rows,
    // columns or channels show up in the comparison below.
    picture.pixels[i] = std::uint32_t(i * 2654435761u);
  }
  const std::vector<std::uint8_t> png = EncodePng(picture);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");

  std::vector<std::string> types;
  std::vector<std::uint8_t> idat;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes besides
  // the data. The CRC covers type and data but not the length.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t len = BigEndian(png, at);
    ASSERT_LE(at + 12 + len, png.size());
    types.emplace_back(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8));
    EXPECT_EQ(BigEndian(png, at + 8 + len), Crc32(std::span(png).subspan(at + 4, 4 + len)))
        << types.back();
    if (types.back() == "IHDR") {
      EXPECT_EQ(BigEndian(png, at + 8), 190u);
      EXPECT_EQ(BigEndian(png, at + 12), 101u);
      EXPECT_EQ(png[at + 16], 8);  // bits per channel
      EXPECT_EQ(png[at + 17], 6);  // RGBA
    }
    if (types.back() == "IDAT")
      idat.assign(png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + len));
    at += 12 + len;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  // Unwrap the zlib stream's stored blocks.
  ASSERT_GE(idat.size(), 6u);
  // A zlib header read as a big-endian number must divide by 31: 0x78 0x01 gives 30721 = 31 * 991.
  EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);
  std::vector<std::uint8_t> raw;
  std::size_t at = 2;
  int blocks = 0;
  for (bool last = false; !last; ++blocks) {
    ASSERT_LE(at + 5, idat.size());
    last = idat[at] & 1;
    const std::size_t len = idat[at + 1] | std::size_t(idat[at + 2]) << 8;
    const std::size_t nlen = idat[at + 3] | std::size_t(idat[at + 4]) << 8;
    // A stored block repeats its length with the bits inverted, both little-endian.
    ASSERT_EQ(len ^ 0xFFFF, nlen);
    raw.insert(raw.end(), idat.begin() + std::ptrdiff_t(at + 5),
               idat.begin() + std::ptrdiff_t(at + 5 + len));
    at += 5 + len;
  }
  // The rows take 101 * 761 = 76861 bytes, and a 16-bit length holds at most 65535.
  EXPECT_GT(blocks, 1);
  ASSERT_EQ(at + 4, idat.size());
  EXPECT_EQ(BigEndian(idat, at), Adler32(raw));

  ASSERT_EQ(raw.size(), std::size_t(picture.height) * (1 + std::size_t(picture.width) * 4));
  const std::size_t stride = 1 + std::size_t(picture.width) * 4;
  // Row 100 starts at byte 76100, so it can't lie in the first block.
  for (int y : {0, 57, 100}) {
    EXPECT_EQ(raw[std::size_t(y) * stride], 0) << "filter of row " << y;
    for (int x : {0, 13, 189}) {
      const std::uint8_t* px = &raw[std::size_t(y) * stride + 1 + std::size_t(x) * 4];
      const std::uint32_t argb = std::uint32_t(px[3]) << 24 | std::uint32_t(px[0]) << 16 |
                                 std::uint32_t(px[1]) << 8 | px[2];
      EXPECT_EQ(argb, picture.At(x, y)) << x << "," << y;
    }
  }
}

TEST(ArtPng, WritingWhereNoFileCanBeMadeFailsAndNamesThePath) {
  engine::Picture picture;
  picture.width = picture.height = 1;
  picture.pixels = {0xFF00FF00u};
  std::string error;
  EXPECT_FALSE(WritePng(picture, "/nonexistent-dir/sheet.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/sheet.png"), std::string::npos) << error;

  // The size says 4x4 but there are no pixels, so the error must name the picture.
  engine::Picture broken;
  broken.name = "broken";
  broken.width = 4;
  broken.height = 4;
  EXPECT_FALSE(WritePng(broken, "/tmp/unused.png", error));
  EXPECT_NE(error.find("broken"), std::string::npos) << error;
}

}  // namespace
}  // namespace art
