/*
 * Checks a file of "CVAR value" lines and turns it into edits to the character scripts, reading
 * the file twice. CheckImport reads every line, reports each bad line through a callback, and
 * counts the good values for each character script. ImportEdits then makes one edit for each
 * script that has values. Each edit's added callback reads the file again when the change is
 * written and puts out that script's header followed by its assignment lines. Words splits each
 * line on whitespace, and blank lines and lines starting with // count for nothing.
 */
#include "fix/import.h"

#include <limits>

#include "fix/line_reader.h"
#include "game/formats.h"
#include "game/line_words.h"

namespace {

// Names, values and lines quoted in messages are cut to this many characters.
constexpr std::size_t kShownLine = 60;

// Example: "  hp\t 40 " gives {"hp", "40"}. A line of only whitespace gives no words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsWhite(line[at])) {
      ++at;
    }
    const std::size_t begin = at;
    while (at < line.size() && !IsWhite(line[at])) {
      ++at;
    }
    if (at > begin) {
      words.push_back(line.substr(begin, at - begin));
    }
  }
  return words;
}

// A whole number as the editor reads one: a sign, digits, leading zeros
// allowed, within the signed 32-bit range; nothing after it.
bool ParseValue(std::string_view word, std::int32_t* value) {
  const bool negative = !word.empty() && word.front() == '-';
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
    word.remove_prefix(1);
  }
  // A negative value may reach 2^31, so -2147483648 fits, while a positive one stops at 2^31 - 1.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (char c : word) {
    if (c < '0' || c > '9') {
      return false;
    }
    magnitude = magnitude * 10 + (c - '0');
    // The check runs after every digit, so the magnitude never goes beyond 2^31 * 10 + 9. Example:
    // "2147483648" passes every digit up to the last one and is then refused. Leading zeros add
    // nothing.
    if (magnitude > limit) {
      return false;
    }
  }
  *value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  // A lone sign leaves no digits and is refused.
  return !word.empty();
}

// One line to import: a value for a CVAR, nothing (blank or a comment), or
// what is wrong with it.
struct ImportLine {
  int cvar = -1;
  std::int32_t value = 0;
  std::string why;
};

ImportLine ReadImportLine(std::string_view line, const Catalogue& catalogue) {
  const std::vector<std::string_view> words = Words(line);
  // Only a first word that begins with // makes a comment. "hp 5 // note" has four words and is
  // refused as more than a name and a value.
  if (words.empty() || words.front().substr(0, 2) == "//") {
    return {};
  }
  // FindCvar gives a negative index for an unknown name, which is handled first.
  ImportLine read{catalogue.FindCvar(words[0]), 0, ""};
  if (read.cvar < 0) {
    read.why = "\"" + std::string(words[0].substr(0, kShownLine)) +
               "\" is not the name of a character's CVAR";
  } else if (words.size() != 2) {
    read.why = words.size() == 1 ? "there is no value after the name"
                                 : "there is more than a name and a value";
  } else if (!ParseValue(words[1], &read.value)) {
    read.why = "\"" + std::string(words[1].substr(0, kShownLine)) +
               "\" is not a whole number from -2147483648 to 2147483647";
  }
  return read;
}

// Hands each line of the file, held whole, to `take`; a line too long to
// be held is a line that cannot be one to import.
class ImportReading : public LineHandler, public ByteSink {
 public:
  using Take = std::function<void(std::uint64_t number, std::string_view line, bool tooLong)>;
  explicit ImportReading(Take take) : take_(std::move(take)), reader_(*this) {}

  void Bytes(std::string_view bytes) override { reader_.Bytes(bytes); }
  void End() { reader_.End(); }
  // A line with ends false was cut off, and that counts as too long. More, which gets the rest of
  // such a line, ignores it.
  void Begin(std::uint64_t number, std::string_view text, bool ends, bool) override {
    take_(number, text, !ends);
  }
  void More(std::string_view, bool, bool) override {}

 private:
  Take take_;
  LineReader reader_;
};

ReadState ReadImport(FolderChanges& source, const std::string& file, ImportReading::Take take) {
  ImportReading reading(std::move(take));
  const ReadState state = source.ReadBytes(file, reading);
  // End hands over a last line that has no line ending.
  reading.End();
  return state;
}

}  // namespace

ImportCheck CheckImport(FolderChanges& source, const std::string& file, const Catalogue& catalogue,
                        const std::function<void(const ImportProblem&)>& bad) {
  ImportCheck check;
  check.state =
      ReadImport(source, file, [&](std::uint64_t number, std::string_view line, bool tooLong) {
        const ImportLine read =
            tooLong ? ImportLine{-1, 0, "the line is too long"} : ReadImportLine(line, catalogue);
        if (!read.why.empty()) {
          ++check.problems;
          // The \r of a CRLF line is dropped from the quoted text only.
          if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
          }
          bad({number, std::string(line.substr(0, kShownLine)), read.why});
        } else if (read.cvar >= 0) {
          // Values are counted by the script that owns the CVAR, which decides which scripts get
          // an edit.
          ++check.values[static_cast<std::size_t>(catalogue.CvarOwner(read.cvar))];
        }
      });
  return check;
}

std::vector<FileEdit> ImportEdits(FolderChanges& source, const std::string& file,
                                  const Catalogue& catalogue, const ImportCheck& check) {
  std::vector<FileEdit> edits;
  for (std::size_t script = 0; script < g_Roster.size(); ++script) {
    if (check.values[script] == 0) {
      continue;
    }
    FileEdit edit;
    edit.name = scriptname(g_Roster[script]);
    edit.script = static_cast<int>(script);
    // file is copied into the callback, while source and catalogue are taken by reference and must
    // outlive the edit. The callback returns true only when the second read succeeds.
    edit.added = [&source, &catalogue, file, script](const auto& put) {
      put(HeaderLine(g_Roster[script].title));
      return ReadImport(source, file, [&](std::uint64_t, std::string_view line, bool tooLong) {
               // Bad lines are skipped without a word on this pass, because CheckImport has
               // already refused a file that holds any.
               const ImportLine read = tooLong ? ImportLine{} : ReadImportLine(line, catalogue);
               if (read.cvar >= 0 && read.why.empty() &&
                   catalogue.CvarOwner(read.cvar) == static_cast<int>(script)) {
                 put(AssignmentLine(catalogue.CvarName(read.cvar), read.value));
               }
             }) == ReadState::kRead;
    };
    edits.push_back(std::move(edit));
  }
  return edits;
}
