#include "analysis/usage_log_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analysis/failure.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

class UsageLogReaderTest : public testing::Test {
 protected:
  std::filesystem::path Write(std::string_view bytes) {
    return directory.AddFile("Terminat.Log", bytes);
  }

  // Every line of the file, read until AtEnd says there is none left.
  std::vector<std::string> ReadAll(std::string_view bytes) {
    reader.Open(Write(bytes));
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
    return lines;
  }

  static int FailureCode(const std::function<void()>& step) {
    try {
      step();
    } catch (const Failure& failure) {
      return failure.Code();
    }
    return 0;
  }

  test_support::TempDirectory directory;
  UsageLogReader reader;
};

using Lines = std::vector<std::string>;

TEST_F(UsageLogReaderTest, EachLineEndAndTheEndOfFileMark) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // the last line needs no line end
      {"a\n\r\n\rb", {"a", "", "", "b"}},      // empty lines of every kind
      {"a\r\r\nb", {"a", "", "b"}},            // CR, then CR LF
      {"a\n\rb", {"a", "", "b"}},              // LF, then CR: two line ends
      {"a\r\n\x1A", {"a"}},                    // Ctrl-Z ends the file
      {"a\r\nb\x1A"
       "c\r\nd\r\n",
       {"a", "b"}},  // also inside a line: what is before it is a line
      {"\x1A"
       "a\r\n",
       {}},
      {"", {}},
      {"\r\n", {""}},
      {std::string("a\0b\r\n\x01\xff\r\n", 9), {std::string("a\0b", 3), "\x01\xff"}},
  };
  for (const Case& c : cases) {
    UsageLogReader fresh;
    std::vector<std::string> lines;
    fresh.Open(Write(c.bytes));
    while (!fresh.AtEnd()) lines.emplace_back(fresh.NextLine());
    EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST_F(UsageLogReaderTest, ReadingPastTheEndIsFailure62) {
  reader.Open(Write("only line\r\n"));
  EXPECT_EQ(reader.NextLine(), "only line");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(FailureCode([&] { reader.NextLine(); }), kPastEndOfFile);
  EXPECT_EQ(FailureCode([&] { reader.NextLine(); }), kPastEndOfFile);

  reader.Open(
      Write("a\r\n\x1A"
            "b\r\n"));
  reader.NextLine();
  EXPECT_EQ(FailureCode([&] { reader.NextLine(); }), kPastEndOfFile);
}

TEST_F(UsageLogReaderTest, TheLineInHandStaysWhileTheEndIsAskedFor) {
  // A line that ends where a block read ends: AtEnd must not move it.
  const std::string first(UsageLogReader::kBlockSize - 2, 'x');
  reader.Open(Write(first + "\r\nlast"));
  const std::string_view line = reader.NextLine();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(line, first);
  EXPECT_EQ(reader.NextLine(), "last");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(UsageLogReaderTest, LineEndsAtTheEdgesOfABlock) {
  const std::size_t block = UsageLogReader::kBlockSize;
  for (const std::size_t length : {block - 3, block - 2, block - 1, block, block + 1}) {
    for (const std::string_view ending : {"\r\n", "\n", "\r"}) {
      const std::string first(length, 'x');
      const Lines lines = ReadAll(first + std::string(ending) + "second" + std::string(ending));
      ASSERT_EQ(lines.size(), 2u) << length << testing::PrintToString(ending);
      EXPECT_EQ(lines[0], first);
      EXPECT_EQ(lines[1], "second");
      reader.Close();
    }
  }
}

TEST_F(UsageLogReaderTest, ALineOfTenMegabytes) {
  const std::string huge(10 << 20, 'D');
  EXPECT_EQ(ReadAll("before\r\n" + huge + "\r\nafter\r\n"), (Lines{"before", huge, "after"}));
}

// Against the plain reading of the rules, on bytes rich in line ends, marks and odd bytes,
// over several blocks.
TEST_F(UsageLogReaderTest, ReadsRandomBytesAsTheRulesSay) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    std::string bytes;
    const char kSpecial[] = {'\r', '\n', '\0', '\t', '\x7f', '\xff', '\x1b'};
    while (bytes.size() < 3 * UsageLogReader::kBlockSize) {
      const unsigned pick = random() % 100;
      bytes += pick < 12 ? kSpecial[random() % std::size(kSpecial)]
                         : static_cast<char>(' ' + random() % 95);
    }
    if (seed % 2 == 0) bytes.insert(bytes.size() - random() % 1000, 1, '\x1A');

    Lines expected;
    std::string line;
    bool inLine = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\x1A') break;
      if (c == '\r' || c == '\n') {
        expected.push_back(line);
        line.clear();
        inLine = false;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        line += c;
        inLine = true;
      }
    }
    if (inLine) expected.push_back(line);

    EXPECT_EQ(ReadAll(bytes), expected) << "seed " << seed;
    reader.Close();
  }
}

TEST_F(UsageLogReaderTest, AMissingLogIsFailure53AndAnUnreadableOneAnotherFailure) {
  const std::filesystem::path file = Write("x\r\n");
  EXPECT_EQ(FailureCode([&] { reader.Open(directory.Path() / "Missing.Log"); }), kFileNotFound);
  EXPECT_EQ(FailureCode([&] { reader.Open(directory.Path() / "NoDir" / "Terminat.Log"); }),
            kFileNotFound);
  EXPECT_EQ(FailureCode([&] { reader.Open(file / "Terminat.Log"); }), kFileNotFound);
  EXPECT_EQ(FailureCode([&] { reader.Open(directory.AddDirectory("Logs")); }), kOtherFailure);
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(UsageLogReaderTest, ALogWithoutPermissionIsAnotherFailure) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::filesystem::path file = Write("x\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  EXPECT_EQ(FailureCode([&] { reader.Open(file); }), kOtherFailure);
}

// The kernel's own memory file: regular, yet its first bytes cannot be read.
TEST_F(UsageLogReaderTest, AReadThatFailsIsAnotherFailureAndTheReaderOpensAgain) {
  EXPECT_EQ(FailureCode([&] { reader.Open("/proc/self/mem"); }), kOtherFailure);
  EXPECT_EQ(ReadAll("a\r\nb\r\n"), (Lines{"a", "b"}));
}

TEST_F(UsageLogReaderTest, ALogFromAPipe) {
  const std::filesystem::path pipe = directory.Path() / "Terminat.Log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge(3 * UsageLogReader::kBlockSize, 'P');
  std::jthread writer([&] {
    const int fd = ::open(pipe.c_str(), O_WRONLY);
    const std::string bytes = "first\r\n" + huge + "\nlast";
    for (std::size_t written = 0; fd >= 0 && written < bytes.size();) {
      const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    ::close(fd);
  });
  reader.Open(pipe);
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
  EXPECT_EQ(lines, (Lines{"first", huge, "last"}));
}

}  // namespace
}  // namespace dialsum
