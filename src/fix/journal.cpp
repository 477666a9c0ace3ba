/*
 * Keeps the backup journal of changes in the game folder. Begin creates a numbered folder with a
 * .new suffix, Commit writes change.txt into it and strips the suffix, and Drop renames a
 * committed folder to .drop before removing it. The folder names are the only state: Committed
 * scans them on every call, taking all-digit names as committed changes and .new or .drop names as
 * leftovers for Clean. Records are plain text lines written by RecordText and read back by
 * ParseRecord, with names escaped so that no name can split a line.
 */
#include "fix/journal.h"

#include <algorithm>
#include <cstdio>

namespace {

// The record each change folder holds; Newest reads it from the highest-numbered folder.
constexpr std::string_view kRecordName = "change.txt";
// Suffix of a folder Begin is filling; until Commit strips it, the folder never counts as
// committed.
constexpr std::string_view kUnfinished = ".new";
// Suffix a committed folder takes just before Drop removes it; Clean removes any that are left.
constexpr std::string_view kDropped = ".drop";
// Clean removes files at the top of the game folder whose names have this prefix and suffix with
// something between them.
constexpr std::string_view kTemporaryPrefix = ".kdx-cvar-fix-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kFirstLine = "kdx-cvar-fix change";
// A record names a few files: anything longer is no record.
constexpr std::size_t kLongestRecord = 1 << 20;

std::string Join(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name);
}

// A change's folder is its number, six digits or more.
std::string FolderName(unsigned long number) {
  // 24 bytes hold any unsigned long in decimal plus its NUL; %06lu pads to six digits, so 7 gives
  // kdx-cvar-fix-backups/000007 while 1234567 stays whole.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%06lu", number);
  return Join(kBackupFolder, digits);
}

bool IsNumber(std::string_view text, unsigned long* number) {
  // At most nine digits, so stoul cannot overflow; leading zeros are accepted, so 000007 reads as
  // 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos) {
    return false;
  }
  *number = std::stoul(std::string(text));
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A name in a record: every byte that could split or end a line, and the
// escape itself, as %XX.
std::string Escaped(std::string_view name) {
  // Space, control bytes, DEL and '%' become uppercase %XX: a space is %20, a line feed %0A, '%'
  // %25. Bytes above 0x7F pass unchanged.
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if (c <= ' ' || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Only uppercase hex digits count, matching what Escaped writes; anything else gives -1.
int HexValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

bool Unescaped(std::string_view text, std::string* name) {
  name->clear();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      *name += text[at];
      continue;
    }
    // A '%' needs two hex digits after it within the text, so a name ending in '%' or '%2' fails
    // as a whole.
    if (at + 2 >= text.size() || HexValue(text[at + 1]) < 0 || HexValue(text[at + 2]) < 0) {
      return false;
    }
    *name += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
    at += 2;
  }
  return true;
}

// Gathers a record for Newest up to kLongestRecord; a block that would pass it is dropped and
// tooLong stays set, so the record is treated as damaged.
class TextSink : public ByteSink {
 public:
  void Bytes(std::string_view bytes) override {
    if (text.size() + bytes.size() <= kLongestRecord) {
      text += bytes;
    } else {
      tooLong = true;
    }
  }
  std::string text;
  bool tooLong = false;
};

}  // namespace

std::string RecordText(const ChangeRecord& record) {
  // Layout: the first line, "command <escaped>", then three lines for each file, such as "file 0
  // autoexec.cfg", "before none" for a file that was not there, and "after <fingerprint>". Every
  // line ends in a line feed, which TakeLine requires.
  std::string text = std::string(kFirstLine) + "\ncommand " + Escaped(record.command) + "\n";
  for (const ChangedFile& file : record.files) {
    text += "file " + std::to_string(file.copy) + " " + Escaped(file.name) + "\n";
    text += "before " + (file.existed ? FingerprintText(file.before) : "none") + "\n";
    text += "after " + FingerprintText(file.after) + "\n";
  }
  return text;
}

namespace {

// Takes the next line of `text`, which must begin with `key` and a blank,
// and gives what follows.
bool TakeLine(std::string_view* text, std::string_view key, std::string_view* value) {
  // A line with no line feed fails, so a record cut short in its last line is rejected; the line
  // is consumed even when its key does not match.
  const std::size_t lf = text->find('\n');
  if (lf == std::string_view::npos) {
    return false;
  }
  const std::string_view line = text->substr(0, lf);
  text->remove_prefix(lf + 1);
  // The size test keeps line[key.size()] in range; the key and a blank alone pass, with an empty
  // value.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
    return false;
  }
  *value = line.substr(key.size() + 1);
  return true;
}

// "file <copy> <name>", then what the file held before and after.
bool ParseFile(std::string_view* text, ChangedFile* file) {
  std::string_view line, before, after;
  unsigned long copy = 0;
  if (!TakeLine(text, "file", &line)) {
    return false;
  }
  // The copy number runs up to the first blank; everything after it is the escaped name, which
  // must decode to at least one byte.
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || !IsNumber(line.substr(0, blank), &copy) ||
      !Unescaped(line.substr(blank + 1), &file->name) || file->name.empty() ||
      !TakeLine(text, "before", &before) || !TakeLine(text, "after", &after) ||
      !ParseFingerprint(after, &file->after)) {
    return false;
  }
  file->copy = copy;
  // "none" marks a file that was not there before; its before fingerprint is then left default and
  // not parsed.
  file->existed = before != "none";
  return !file->existed || ParseFingerprint(before, &file->before);
}

}  // namespace

bool ParseRecord(std::string_view text, ChangeRecord* record) {
  // substr copes with text shorter than the first line, so an empty or short record simply fails
  // the comparison.
  if (text.substr(0, kFirstLine.size() + 1) != std::string(kFirstLine) + "\n") {
    return false;
  }
  text.remove_prefix(kFirstLine.size() + 1);
  std::string_view command;
  if (!TakeLine(&text, "command", &command) || !Unescaped(command, &record->command)) {
    return false;
  }
  // record->folder is not set here; Newest sets it beforehand. One bad file group fails the whole
  // record, and a record with no files is refused.
  record->files.clear();
  while (!text.empty()) {
    ChangedFile file;
    if (!ParseFile(&text, &file)) {
      return false;
    }
    record->files.push_back(std::move(file));
  }
  return !record->files.empty();
}

std::string Journal::CopyName(const std::string& folder, std::size_t n) {
  // Copies are numbered from 1, so the file at index 0 is kept as <folder>/1.
  return Join(folder, std::to_string(n + 1));
}

std::string Journal::TemporaryName(std::string_view real, std::size_t n) {
  const std::size_t slash = real.rfind('/');
  // The temporary goes in the same folder as real, or at the top when real has no slash: for
  // cfg/a.cfg and n 2 it is cfg/.kdx-cvar-fix-3.tmp.
  const std::string folder(slash == std::string_view::npos ? "" : real.substr(0, slash + 1));
  return folder + std::string(kTemporaryPrefix) + std::to_string(n + 1) +
         std::string(kTemporarySuffix);
}

// The numbers of the committed changes, oldest first; the folders of the
// unfinished ones too, when asked for.
std::vector<unsigned long> Journal::Committed(std::vector<std::string>* unfinished) {
  std::vector<unsigned long> numbers;
  for (const std::string& entry : folder_.List(kBackupFolder)) {
    unsigned long number = 0;
    if (IsNumber(entry, &number)) {
      numbers.push_back(number);
    } else if (unfinished != nullptr &&
               (EndsWith(entry, kUnfinished) || EndsWith(entry, kDropped))) {
      unfinished->push_back(Join(kBackupFolder, entry));
    }
  }
  // Sorting by value, not by name, puts 10 after 9 however the names are padded.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

void Journal::RemoveFolder(const std::string& folder) {
  for (const std::string& entry : folder_.List(folder)) {
    folder_.Remove(Join(folder, entry));
  }
  folder_.RemoveFolder(folder);
}

void Journal::Clean() {
  std::vector<std::string> unfinished;
  // Only the side list is wanted: the .new folders of uncommitted changes and the .drop folders of
  // half-removed ones.
  Committed(&unfinished);
  for (const std::string& folder : unfinished) {
    RemoveFolder(folder);
  }
  if (folder_.List(kBackupFolder).empty()) {
    folder_.RemoveFolder(kBackupFolder);
  }
  for (const std::string& entry : folder_.List("")) {
    // The length test requires at least one byte between prefix and suffix, as TemporaryName
    // always puts a number there.
    if (entry.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() &&
        entry.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) == 0 &&
        EndsWith(entry, kTemporarySuffix)) {
      folder_.Remove(entry);
    }
  }
}

std::string Journal::Begin() {
  const std::vector<unsigned long> numbers = Committed();
  // One past the newest committed number, or 1: with 000003 the newest, the change begins in
  // 000004.new.
  const std::string folder =
      FolderName(numbers.empty() ? 1 : numbers.back() + 1) + std::string(kUnfinished);
  if (folder_.Look(kBackupFolder).entry != EntryState::kFolder &&
      !folder_.MakeFolder(kBackupFolder)) {
    Failed(folder_.Why());
    return "";
  }
  // Failed stores the reason and returns false, so the condition fails and the result is an empty
  // string.
  return folder_.MakeFolder(folder) || Failed(folder_.Why()) ? folder : "";
}

std::string Journal::Commit(const std::string& folder, const ChangeRecord& record) {
  // folder must come from Begin and end in .new; the record is written inside it first, so the
  // change is complete before it counts.
  std::unique_ptr<NewFile> file = folder_.Create(Join(folder, kRecordName), 0);
  if (file == nullptr) {
    Failed(folder_.Why());
    return "";
  }
  if (!file->Write(RecordText(record)) || !file->Close()) {
    Failed(file->Why());
    return "";
  }
  // The rename is the step at which the change starts to count; if any earlier step fails, the
  // .new folder stays for Drop or the next Clean.
  std::string committed = folder.substr(0, folder.size() - kUnfinished.size());
  return folder_.Move(folder, committed) || Failed(folder_.Why()) ? committed : "";
}

// A committed change stops counting the moment its folder is renamed, so
// that a run killed while removing it leaves no half of it to undo. The
// backups' folder goes too once it holds nothing.
void Journal::Drop(const std::string& folder) {
  const std::string dropped = folder + std::string(kDropped);
  RemoveFolder(EndsWith(folder, kUnfinished) || !folder_.Move(folder, dropped) ? folder : dropped);
  if (folder_.List(kBackupFolder).empty()) {
    folder_.RemoveFolder(kBackupFolder);
  }
}

void Journal::Trim() {
  const std::vector<unsigned long> numbers = Committed();
  // Removes the oldest until kChangesKept remain: with 13 committed, indices 0 to 2 go.
  for (std::size_t i = 0; i + kChangesKept < numbers.size(); ++i) {
    RemoveFolder(FolderName(numbers[i]));
  }
}

std::size_t Journal::Count() {
  return Committed().size();
}

std::optional<ChangeRecord> Journal::Newest(std::string* damaged) {
  const std::vector<unsigned long> numbers = Committed();
  // damaged must not be null; it is cleared first so it is empty unless the newest record is bad.
  damaged->clear();
  if (numbers.empty()) {
    return std::nullopt;
  }
  ChangeRecord record;
  record.folder = FolderName(numbers.back());
  TextSink sink;
  // A record that cannot be read, is too long or does not parse gives none, even when older
  // changes exist.
  if (folder_.ReadBytes(Join(record.folder, kRecordName), sink) != ReadState::kRead ||
      sink.tooLong || !ParseRecord(sink.text, &record)) {
    *damaged = record.folder;
    return std::nullopt;
  }
  return record;
}
