// Whole-file reads: the bytes as written, and a reason instead of an empty text for a folder or
// a missing file.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(TextFileTest, ReadsTheBytesAndNamesWhyAFileCannotBeRead) {
  const std::filesystem::path dir = ::testing::TempDir() + "text_file_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "level.json").string();
  std::ofstream(file, std::ios::binary) << std::string("{\"a\":\r\n1}\0x", 11);

  const TextFile read = ReadTextFile(file);
  EXPECT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.text, std::string("{\"a\":\r\n1}\0x", 11));

  const TextFile folder = ReadTextFile(dir.string());
  EXPECT_FALSE(folder.ok());
  EXPECT_EQ(folder.error, "it is a folder");
  EXPECT_EQ(folder.text, "");

  const TextFile missing = ReadTextFile((dir / "nothing.json").string());
  EXPECT_EQ(missing.error, "No such file or directory");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
