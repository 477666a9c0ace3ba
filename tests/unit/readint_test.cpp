/*
 * Tests for readint reading one int32 from a ScriptedConsole, checking the status, the value, what
 * is left in console.in for the next read, and that nothing is written. The cases pin down which
 * whitespace is skipped, how far a good read and a failed read consume, and the int32 bounds.
 */
#include "console/readint.h"

#include <gtest/gtest.h>

#include "scripted_console.h"

namespace {

struct ReadCase {
  const char* input;
  ReadStatus status;
  std::int32_t value;
  const char* leftover;  // what the next read starts from
};

// A value's read stops right after its last digit: "3x\n" leaves "x\n". Whitespace before it, line
// feeds and '\r' included, is skipped. An invalid read drops the rest of its line, ended by '\n'
// or by a lone '\r', so "abc\r\n" leaves "\n12\r\n". Leading zeros do not count toward overflow.
// The lowest value is written -2147483647 - 1 because the literal 2147483648 does not fit in an
// int before negation. Input holding only whitespace ends as kEnded.
const ReadCase kCases[] = {
    {"3\n", ReadStatus::kValue, 3, "\n"},
    {"+3\n", ReadStatus::kValue, 3, "\n"},
    {"003\n", ReadStatus::kValue, 3, "\n"},
    {"-0\n", ReadStatus::kValue, 0, "\n"},
    {"-25\n", ReadStatus::kValue, -25, "\n"},
    {"   \t 7 8\n", ReadStatus::kValue, 7, " 8\n"},
    {"\n\n  \n12\n", ReadStatus::kValue, 12, "\n"},
    {"3x\n", ReadStatus::kValue, 3, "x\n"},
    {"2147483647\n", ReadStatus::kValue, 2147483647, "\n"},
    {"-2147483648\n", ReadStatus::kValue, -2147483647 - 1, "\n"},
    {"0002147483647\n", ReadStatus::kValue, 2147483647, "\n"},
    {"5", ReadStatus::kValue, 5, ""},
    {"2147483648 4\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"-2147483649\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"99999999999999999999999999\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"x3\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"+ 3\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"-\n9\n", ReadStatus::kInvalid, 0, "9\n"},
    {"abc", ReadStatus::kInvalid, 0, ""},
    {"abc\r12\r2\r", ReadStatus::kInvalid, 0, "12\r2\r"},
    {"abc\r\n12\r\n", ReadStatus::kInvalid, 0, "\n12\r\n"},
    {"abc\n\r12\n", ReadStatus::kInvalid, 0, "\r12\n"},
    {"\r\r 12\r", ReadStatus::kValue, 12, "\r"},
    {"", ReadStatus::kEnded, 0, ""},
    {" \n\t\n", ReadStatus::kEnded, 0, ""},
};

TEST(ReadInt, ReadsOneIntegerAndLeavesTheRest) {
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "input: \"" << c.input << "\"");
    ScriptedConsole console(c.input);
    const IntRead read = readint(console.con);
    EXPECT_EQ(read.status, c.status);
    if (c.status == ReadStatus::kValue) {
      EXPECT_EQ(read.value, c.value);
    }
    // Reads whatever is left in console.in after the one readint call.
    std::string rest(std::istreambuf_iterator<char>(console.in), {});
    EXPECT_EQ(rest, c.leftover);
    EXPECT_EQ(console.out.str(), "");
  }
}

TEST(ReadInt, AMillionDigitsAreOneFailedRead) {
  // Three million digits overflow, yet they count as one failed read whose line is dropped whole,
  // so the next read finds 4.
  ScriptedConsole console(std::string(3'000'000, '7') + "\n4\n");
  EXPECT_EQ(readint(console.con).status, ReadStatus::kInvalid);
  const IntRead next = readint(console.con);
  EXPECT_EQ(next.status, ReadStatus::kValue);
  EXPECT_EQ(next.value, 4);
}

}  // namespace
