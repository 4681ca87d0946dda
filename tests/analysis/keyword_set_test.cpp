/*
 * Checks that a keyword set reports which of its keywords stand in a text, with one bit for each
 * in the order they are listed: 1, 2, 4 and 8 here. Both ways of searching run on chosen texts
 * with known answers, and then on random texts against a plain search.
 */
#include "analysis/keyword_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace dialsum {
namespace {

using WaitingWords = KeywordSet<"Calling", "Connect speed :", "BUSY", "Dialing">;

// FindIn and the way it takes without AVX-512, which must agree.
using Finder = unsigned (*)(std::string_view);
constexpr Finder kFinders[] = {WaitingWords::FindIn, WaitingWords::FindInNarrowBlocks};

unsigned ByFind(std::string_view text) {
  unsigned found = 0;
  unsigned bit = 1;
  for (const std::string_view keyword : {"Calling", "Connect speed :", "BUSY", "Dialing"}) {
    if (text.find(keyword) != std::string_view::npos) found |= bit;
    bit <<= 1;
  }
  return found;
}

TEST(KeywordSet, FindsEachKeywordWhereverItStands) {
  struct Case {
    std::string text;
    unsigned found;
  };
  // All four keywords give 1 + 2 + 4 + 8 = 15. "Redialing" does not count as "Dialing", because
  // its d is small.
  const Case cases[] = {
      {"", 0},
      {"B", 0},
      {"BUSY", 4},
      {"BUS", 0},
      {"Calling 2:246/1017", 1},
      {"Redialing after BUSY", 4},
      {"Connect speed : 9600", 2},
      {"Connect speed: 9600", 0},
      {"calling DIALING busy", 0},  // the case counts
      {"Dialing, Calling, BUSY and Connect speed : all", 15},
      {std::string(15, '.') + "BUSY", 4},  // across the ends of the first and second blocks
      {std::string(16, '.') + "BUSY", 4},
      {std::string(29, '.') + "Calling", 1},
      {std::string(30, '.') + "Dialin", 0},
      {std::string("\0BUSY\0", 6), 4},
      {std::string(60, '.') + "BUSY", 4},  // at the end of a 64-character block, and past it
      {std::string(61, '.') + "BUSY", 4},
      {std::string(62, '.') + "BU", 0},
  };
  for (const Finder find : kFinders) {
    for (const Case& c : cases) EXPECT_EQ(find(c.text), c.found) << c.text;
  }
}

TEST(KeywordSet, AgreesWithAPlainSearchOnRandomTexts) {
  std::mt19937 random(7);
  // Keywords are cut in two so that they arise by chance at changing places, as "Cal" and "ling"
  // or "BU" and "SY" meet; "Busy" and lone first letters are near misses.
  const std::string_view pieces[] = {
      "Cal", "ling", "BU",   "SY",  "Connect speed :", "Dia", "ling", " ", "C",
      "D",   "x",    "\xff", "Busy"};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int count = random() % 12; count > 0; --count)
      text += pieces[random() % std::size(pieces)];
    for (const Finder find : kFinders) ASSERT_EQ(find(text), ByFind(text)) << text;
  }
}

}  // namespace
}  // namespace dialsum
