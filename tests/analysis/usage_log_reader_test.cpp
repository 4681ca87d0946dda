#include "analysis/usage_log_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "analysis/failure.h"
#include "support/failure_expectations.h"
#include "support/open_fifo.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

using test_support::FailureCode;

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

// Lines of a thousand bytes up to the given length, so that the line after them starts there.
std::string Filler(std::size_t length) {
  std::string filler;
  filler.reserve(length);
  while (filler.size() + 1000 <= length) filler.append(999, 'f').push_back('\n');
  filler.append(length - filler.size() - 1, 'f').push_back('\n');
  return filler;
}

// A line of the length whose bytes tell their places apart.
std::string Numbered(std::size_t length) {
  std::string line(length, ' ');
  for (std::size_t i = 0; i < length; ++i) line[i] = static_cast<char>('a' + i % 23);
  return line;
}

TEST_F(UsageLogReaderTest, TheLineInHandStaysWhileTheEndIsAskedFor) {
  // A line whose CR LF are the last bytes of a block read: AtEnd must not move it.
  const std::string filler = Filler(UsageLogReader::kBlockSize - 200);
  const std::string line = Numbered(198);
  reader.Open(Write(filler + line + "\r\nlast"));
  std::string_view handed;
  while ((handed = reader.NextLine()).size() != line.size()) {
  }
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(handed, line);
  EXPECT_EQ(reader.NextLine(), "last");
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(UsageLogReaderTest, LineEndsAtTheEdgesOfABlock) {
  const std::size_t block = UsageLogReader::kBlockSize;
  for (const std::size_t lineEnd : {block - 3, block - 2, block - 1, block, block + 1}) {
    for (const std::string_view ending : {"\r\n", "\n", "\r"}) {
      const std::string filler = Filler(lineEnd - 150);
      const std::string line = Numbered(150);
      const Lines lines =
          ReadAll(filler + line + std::string(ending) + "second" + std::string(ending));
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[lines.size() - 2], line) << lineEnd << testing::PrintToString(ending);
      EXPECT_EQ(lines.back(), "second") << lineEnd << testing::PrintToString(ending);
      reader.Close();
    }
  }
}

// A line longer than the cap is its first kLineCap bytes; the line after it is whole, however
// far away it is and whichever line end comes between.
TEST_F(UsageLogReaderTest, ALongLineIsCutToTheCap) {
  const std::size_t cap = UsageLogReader::kLineCap;
  for (const std::size_t length : {cap - 1, cap, cap + 1, cap + 2, std::size_t{3} << 20}) {
    const std::string line = Numbered(length);
    const std::string head = line.substr(0, cap);
    for (const std::string_view ending : {"\r\n", "\n", "\r", "\x1A"}) {
      const Lines expected =
          ending == "\x1A" ? Lines{"before", head} : Lines{"before", head, "after"};
      EXPECT_EQ(ReadAll("before\r\n" + line + std::string(ending) + "after\r\n"), expected)
          << length << testing::PrintToString(ending);
      reader.Close();
    }
    EXPECT_EQ(ReadAll("before\r\n" + line), (Lines{"before", head})) << length << " at the end";
    reader.Close();
  }
}

TEST_F(UsageLogReaderTest, ALineOfSixtyFourMegabytes) {
  const std::string huge = Numbered(std::size_t{64} << 20);
  EXPECT_EQ(ReadAll("before\r\n" + huge + "\r\nafter\r\n"),
            (Lines{"before", huge.substr(0, UsageLogReader::kLineCap), "after"}));
}

// Against the plain reading of the rules, on bytes rich in line ends, marks, odd bytes and
// runs past the cap, over several blocks.
TEST_F(UsageLogReaderTest, ReadsRandomBytesAsTheRulesSay) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    std::string bytes;
    const char kSpecial[] = {'\r', '\n', '\0', '\t', '\x7f', '\xff', '\x1b'};
    while (bytes.size() < 3 * UsageLogReader::kBlockSize) {
      const unsigned pick = random() % 10000;
      if (pick < 3) {
        const char filling = pick == 0 ? '\0' : static_cast<char>('A' + random() % 26);
        bytes.append(UsageLogReader::kLineCap - 100 + random() % (4 * UsageLogReader::kLineCap),
                     filling);
      } else {
        bytes += pick < 1200 ? kSpecial[random() % std::size(kSpecial)]
                             : static_cast<char>(' ' + random() % 95);
      }
    }
    if (seed % 2 == 0) bytes.insert(bytes.size() - random() % 1000, 1, '\x1A');

    Lines expected;
    std::string line;
    bool inLine = false;
    const auto endLine = [&] {
      expected.push_back(line.substr(0, UsageLogReader::kLineCap));
      line.clear();
      inLine = false;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\x1A') break;
      if (c == '\r' || c == '\n') {
        endLine();
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        line += c;
        inLine = true;
      }
    }
    if (inLine) endLine();

    EXPECT_EQ(ReadAll(bytes), expected) << "seed " << seed;
    reader.Close();
  }
}

// A marked word is found in a line, or in any part of it, exactly where a search finds it: in
// lines across blocks, moved to the front, cut to the cap, and by the end of the file.
TEST_F(UsageLogReaderTest, AMarkedWordIsFoundWhereASearchFindsIt) {
  constexpr std::string_view kWord = "Costs:";
  const std::string_view pieces[] = {
      "Costs:", "Cost", "Co", "C", "o", "s:", "Costs ", "x", "\r\n", "\n", "\r", " "};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < 3 * UsageLogReader::kBlockSize) {
      if (random() % 20000 == 0) {
        // Past the cap, with the word in its head or beyond it.
        std::string line(UsageLogReader::kLineCap - 50 + random() % 100, 'y');
        line.replace(random() % line.size(), kWord.size(), kWord);
        bytes += line;
      } else {
        bytes += pieces[random() % std::size(pieces)];
      }
    }
    if (seed % 2 == 0) bytes += std::string(UsageLogReader::kLineCap + 10, 'z') + "Costs:";

    reader.Open(Write(bytes));
    std::size_t lines = 0;
    while (!reader.AtEnd()) {
      const std::string_view line = reader.NextLine();
      ++lines;
      for (std::size_t from = 0; from <= line.size() && from < 40; ++from) {
        const std::string_view part = line.substr(from);
        ASSERT_EQ(reader.HoldsMarkedWord(part, kWord), part.find(kWord) != std::string_view::npos)
            << "seed " << seed << ", line " << lines << " from " << from << ": "
            << testing::PrintToString(std::string(line.substr(0, 80)));
      }
    }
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

TEST_F(UsageLogReaderTest, ALogFromAFifoIsReadAsAStream) {
  test_support::OpenFifo fifo(directory.Path() / "Terminat.Log");
  ASSERT_TRUE(fifo.IsOpen());
  const std::string huge(3 * UsageLogReader::kBlockSize, 'P');
  std::jthread writer([&] {
    fifo.Write("first\r\n" + huge + "\nlast");
    fifo.CloseWriter();
  });
  reader.Open(directory.Path() / "Terminat.Log");
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.NextLine());
  EXPECT_EQ(lines, (Lines{"first", huge.substr(0, UsageLogReader::kLineCap), "last"}));
}

// Run apart, so that a reader that waits for a writer ends in the alarm and not in a hang.
TEST_F(UsageLogReaderTest, AFifoWithoutAWriterIsAnotherFailureAtOnce) {
  const std::filesystem::path fifo = directory.Path() / "Terminat.Log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(30);
        UsageLogReader alone;
        std::_Exit(FailureCode([&] { alone.Open(fifo); }) == kOtherFailure && !alone.IsOpen() ? 0
                                                                                              : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dialsum
