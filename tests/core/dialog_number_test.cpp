// Numbers in dialog fields: what the data exchange accepts, and its messages.
#include <gtest/gtest.h>

#include <string>

#include "base/dialog_number.h"
#include "texts/number_messages.h"

namespace {

// In a refused row the value is not compared: the test expects the output to keep what it held
// before.
struct ReadCase {
  std::string text;
  bool ok;
  uint32_t value;
};

TEST(DialogNumberRead, AcceptsAndRefusesLikeTheDataExchange) {
  const ReadCase cases[] = {
      {"5", true, 5},         {"  5", true, 5},  {"5  ", true, 5},  {"\t5\t", true, 5}, {"+5", true, 5},
      {" +5 ", true, 5},      {"0", true, 0},    {"00", true, 0},   {" 0 ", true, 0},   {"007", true, 7},
      {"10000", true, 10000}, {"-5", false, 0},  {" -0", false, 0}, {"5s", false, 0},   {"5 5", false, 0},
      {"", false, 0},         {"   ", false, 0}, {"+0", false, 0},  {"+", false, 0},    {"+-5", false, 0},
      {"0x10", false, 0},     {"s5", false, 0},  {"1.5", false, 0},
  };
  for (const ReadCase& c : cases) {
    // No row holds 12345, so a call that writes anything on a refused text is noticed.
    uint32_t v = 12345;
    EXPECT_EQ(ReadDialogUnsigned(c.text, &v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : 12345u) << '"' << c.text << '"';
  }
}

TEST(DialogNumberRead, OnlyTheFirst31CharactersCount) {
  uint32_t v = 0;
  // The stray character is the 32nd: never read.
  EXPECT_TRUE(ReadDialogUnsigned("5" + std::string(30, ' ') + "x", &v));
  EXPECT_EQ(v, 5u);
  // As the 31st it is read and refused.
  EXPECT_FALSE(ReadDialogUnsigned("5" + std::string(29, ' ') + "x", &v));
  // Digits beyond the 31st are cut off.
  EXPECT_TRUE(ReadDialogUnsigned("1" + std::string(30, '0') + "5", &v));
  // What is left is a 1 and 30 zeros, 10 to the 30th, which does not fit 32 bits and so becomes
  // the maximum.
  EXPECT_EQ(v, UINT32_MAX);
}

TEST(DialogNumberRead, LargeValuesSaturate) {
  uint32_t v = 0;
  // The largest 32-bit value is read exactly. One more would wrap to 0 in 32-bit arithmetic, and
  // the 20 nines lie above the 64-bit range too, so a wider sum alone would not hold them.
  EXPECT_TRUE(ReadDialogUnsigned("4294967295", &v));
  EXPECT_EQ(v, 4294967295u);
  EXPECT_TRUE(ReadDialogUnsigned("4294967296", &v));
  EXPECT_EQ(v, UINT32_MAX);
  EXPECT_TRUE(ReadDialogUnsigned("99999999999999999999", &v));
  EXPECT_EQ(v, UINT32_MAX);
}

TEST(DialogNumberCheck, RangeIsInclusiveAndReportedAfterTheNumberTest) {
  struct Case {
    std::string text;
    uint32_t lo, hi;
    DialogNumberStatus status;
  } const cases[] = {
      {"2", 2, 40, DialogNumberStatus::Ok},
      {"40", 2, 40, DialogNumberStatus::Ok},
      {"1", 2, 40, DialogNumberStatus::OutOfRange},
      {"41", 2, 40, DialogNumberStatus::OutOfRange},
      {"500", 2, 40, DialogNumberStatus::OutOfRange},
      {"0", 0, 10000, DialogNumberStatus::Ok},
      {"10001", 0, 10000, DialogNumberStatus::OutOfRange},
      {"99999999999", 0, 10000, DialogNumberStatus::OutOfRange},
      {"-1", 2, 40, DialogNumberStatus::NotANumber},
      {"", 0, 100, DialogNumberStatus::NotANumber},
  };
  // 99999999999 is a number, saturated to 4294967295, and then lies above 10000, so it is
  // OutOfRange. -1 lies outside 2 to 40 as well but is NotANumber, since the text is judged before
  // the range.
  for (const Case& c : cases) {
    uint32_t v = 777;
    EXPECT_EQ(CheckDialogUnsigned(c.text, c.lo, c.hi, &v), c.status) << '"' << c.text << '"';
    // Even a text that reads as a number must leave 777 in place when it is out of range.
    if (c.status != DialogNumberStatus::Ok) {
      EXPECT_EQ(v, 777u) << '"' << c.text << '"';
    }
  }
}

TEST(DialogNumberMessages, Texts) {
  EXPECT_EQ(kMsgNotAPositiveInteger.Text(), "Geben Sie bitte eine positive ganze Zahl ein.");
  EXPECT_EQ(RangeMessage(2, 40), "Geben Sie bitte eine ganze Zahl zwischen 2 und 40 ein.");
  EXPECT_EQ(RangeMessage(0, 10000), "Geben Sie bitte eine ganze Zahl zwischen 0 und 10000 ein.");
}

}  // namespace
