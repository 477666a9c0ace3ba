#include "fix/rewrite.h"

#include <algorithm>
#include <string>

#include "fix/line_reader.h"

namespace {

// A line's facts in two bytes: its kind, whether it is the header, and its
// CVAR. A broken exec line's are kept whole.
constexpr std::uint16_t kKindBits = 0x7;
constexpr std::uint16_t kHeaderBit = 0x8;
constexpr int kCvarShift = 4;
static_assert(kCvarCount < (1u << (16 - kCvarShift)), "a CVAR's number fits beside its kind");

std::uint16_t Packed(const LineFacts& facts) {
  const auto cvar = static_cast<std::uint16_t>(facts.cvar + 1);
  return static_cast<std::uint16_t>(facts.kind | (facts.header ? kHeaderBit : 0) |
                                    (cvar << kCvarShift));
}

LineFacts Unpacked(std::uint16_t packed) {
  LineFacts facts;
  facts.kind = static_cast<ScriptLine::Kind>(packed & kKindBits);
  facts.header = (packed & kHeaderBit) != 0;
  facts.cvar = (packed >> kCvarShift) - 1;
  return facts;
}

// Marks a line kept whole among the packed ones.
constexpr std::uint16_t kKeptWhole = 0xFFFF;

}  // namespace

void SurveyedLines::Add(std::uint64_t number, const LineFacts& facts, bool whole) {
  whole = whole || facts.glued >= 0;
  if (whole) {
    whole_.emplace_back(number, facts);
  }
  if (packed_.size() + 1 == number && packed_.size() < kMostPacked) {
    packed_.push_back(whole ? kKeptWhole : Packed(facts));
  }
}

const LineFacts* SurveyedLines::Find(std::uint64_t number) const {
  if (number <= packed_.size() && packed_[number - 1] != kKeptWhole) {
    unpacked_ = Unpacked(packed_[number - 1]);
    return &unpacked_;
  }
  const auto found = std::lower_bound(whole_.begin(), whole_.end(), number,
                                      [](const std::pair<std::uint64_t, LineFacts>& line,
                                         std::uint64_t n) { return line.first < n; });
  return found != whole_.end() && found->first == number ? &found->second : nullptr;
}

namespace {

// The first reading's handler: the facts of each line to the rule, and
// those of a long line kept.
class Surveying : public LineHandler {
 public:
  Surveying(const FileEdit& edit, const LineContext& context, SurveyedLines* lines)
      : edit_(edit), looking_(context), lines_(lines) {}

  void Begin(std::uint64_t number, std::string_view text, bool ends, bool) override {
    number_ = number;
    long_ = !ends;
    looking_.Begin(text, ends);
    if (ends) {
      Done();
    }
  }
  void More(std::string_view text, bool ends, bool) override {
    looking_.More(text, ends);
    if (ends) {
      Done();
    }
  }

 private:
  void Done() {
    if (edit_.rule) {
      edit_.rule->Survey(number_, looking_.Facts());
    }
    lines_->Add(number_, looking_.Facts(), long_);
  }

  const FileEdit& edit_;
  LineLooking looking_;
  SurveyedLines* lines_;
  std::uint64_t number_ = 0;
  bool long_ = false;
};

class LinesToSurvey : public ByteSink {
 public:
  explicit LinesToSurvey(LineHandler& handler) : reader_(handler) {}
  void Bytes(std::string_view bytes) override { reader_.Bytes(bytes); }
  void End() { reader_.End(); }

 private:
  LineReader reader_;
};

}  // namespace

ReadState SurveyFile(FolderChanges& folder, std::string_view real, const FileEdit& edit,
                     const LineContext& context, SurveyedLines* lines) {
  Surveying surveying(edit, context, lines);
  LinesToSurvey reading(surveying);
  const ReadState state = folder.ReadBytes(real, reading);
  reading.End();
  return state;
}

namespace {

// The second reading's handler: the new bytes go to the new file, and the
// old and the new are each fingerprinted on the way.
class Rewriting : public LineHandler, public ByteSink {
 public:
  Rewriting(const FileEdit& edit, const LineContext& context, const SurveyedLines& lines,
            NewFile* next, std::string_view lineEnd)
      : edit_(edit),
        looking_(context),
        lines_(lines),
        next_(next),
        platformEnd_(lineEnd),
        reader_(*this) {}

  void Bytes(std::string_view bytes) override {
    before_.Add(bytes);
    if (!edit_.whole) {
      reader_.Bytes(bytes);
    }
  }
  void Begin(std::uint64_t number, std::string_view text, bool ends, bool terminated) override;
  void More(std::string_view text, bool ends, bool terminated) override;

  // The old file has ended: what is added follows it.
  void End();
  void AddWhole(const std::string& text);
  void AddLines();
  Rewritten Result(bool existed);
  void Unread() { unread_ = true; }

 private:
  const LineFacts& FactsOf(std::uint64_t number, std::string_view text, bool ends);
  void Mend(std::string_view text, bool ends, bool terminated);
  void LineEnds(bool terminated, char last);
  void Emit(std::string_view bytes);
  void Flush();
  void Put(NewFile* file, std::string_view bytes);
  // The file's own line end: CR LF where its last complete line ended so.
  std::string_view OwnEnd() const { return lastCrLf_ ? std::string_view("\r\n") : platformEnd_; }

  const FileEdit& edit_;
  LineLooking looking_;
  const SurveyedLines& lines_;
  NewFile* next_;
  std::string_view platformEnd_;
  LineReader reader_;
  Fingerprinting before_;
  Fingerprinting after_;
  FileOutcome outcome_;
  static constexpr std::size_t kBlock = 64 * 1024;
  std::string pending_;  // new bytes not yet written
  bool drop_ = false;    // the line being read is dropped
  char lastByte_ = 0;    // the last byte of the line so far
  bool lastCrLf_ = false;
  bool open_ = false;  // what was written ends in a line without its end
  bool unread_ = false;
  bool unwritten_ = false;
};

// What the first reading kept, or else the line told anew: a whole line
// can be, a long one that was not kept counts as none of the rule's.
const LineFacts& Rewriting::FactsOf(std::uint64_t number, std::string_view text, bool ends) {
  static const LineFacts kNone;
  if (const LineFacts* kept = lines_.Find(number)) {
    return *kept;
  }
  if (!ends) {
    return kNone;
  }
  looking_.Begin(text, true);
  return looking_.Facts();
}

void Rewriting::Begin(std::uint64_t number, std::string_view text, bool ends, bool terminated) {
  static const LineFacts kNone;
  const LineFacts& facts = edit_.rule ? FactsOf(number, text, ends) : kNone;
  Verdict verdict = edit_.rule ? edit_.rule->Decide(number, facts) : Verdict::kKeep;
  if (verdict == Verdict::kMend && facts.nameEnd >= text.size()) {
    verdict = Verdict::kKeep;
  }
  drop_ = verdict == Verdict::kDrop;
  outcome_.dropped += drop_ ? 1 : 0;
  if (verdict == Verdict::kMend) {
    Mend(text.substr(0, facts.nameEnd), ends, terminated && !text.empty() && text.back() == '\r');
    text.remove_prefix(facts.nameEnd);
  }
  if (!drop_) {
    Emit(text);
  }
  lastByte_ = text.empty() ? lastByte_ : text.back();
  if (ends) {
    LineEnds(terminated, lastByte_);
  }
}

void Rewriting::More(std::string_view text, bool ends, bool terminated) {
  if (!drop_) {
    Emit(text);
  }
  lastByte_ = text.empty() ? lastByte_ : text.back();
  if (ends) {
    LineEnds(terminated, lastByte_);
  }
}

// The line end that goes in is the one the line has, or else the file's own.
void Rewriting::Mend(std::string_view name, bool ends, bool crLf) {
  Emit(name);
  Emit(ends && crLf ? std::string_view("\r\n") : OwnEnd());
  ++outcome_.mended;
}

void Rewriting::LineEnds(bool terminated, char last) {
  if (terminated) {
    lastCrLf_ = last == '\r';
    if (!drop_) {
      Emit("\n");
    }
  }
  drop_ = false;
  lastByte_ = 0;
}

// The new file's bytes are gathered into blocks: most lines are a few dozen
// bytes, and a write of each would cost far more than the line.
void Rewriting::Emit(std::string_view bytes) {
  if (bytes.empty()) {
    return;
  }
  after_.Add(bytes);
  open_ = bytes.back() != '\n';
  if (pending_.size() + bytes.size() > kBlock) {
    Flush();
  }
  if (bytes.size() >= kBlock) {
    Put(next_, bytes);
  } else {
    pending_ += bytes;
  }
}

void Rewriting::Flush() {
  Put(next_, pending_);
  pending_.clear();
}

void Rewriting::Put(NewFile* file, std::string_view bytes) {
  if (file != nullptr && !unwritten_ && !bytes.empty() && !file->Write(bytes)) {
    unwritten_ = true;
  }
}

void Rewriting::End() {
  if (!edit_.whole) {
    reader_.End();
  }
}

// A whole content is written with the platform's line ends.
void Rewriting::AddWhole(const std::string& text) {
  std::size_t at = 0;
  for (std::size_t lf; (lf = text.find('\n', at)) != std::string::npos; at = lf + 1) {
    Emit(std::string_view(text).substr(at, lf - at));
    Emit(platformEnd_);
  }
  Emit(std::string_view(text).substr(at));
}

// An unterminated last line is ended first, so that nothing is glued to it.
void Rewriting::AddLines() {
  if (!edit_.added) {
    return;
  }
  const std::string_view end = OwnEnd();
  const bool read = edit_.added([&](std::string_view line) {
    if (open_) {
      Emit(end);
    }
    Emit(line);
    Emit(end);
    ++outcome_.added;
  });
  unread_ = unread_ || !read;
}

Rewritten Rewriting::Result(bool existed) {
  Flush();
  Rewritten result{outcome_, before_.Done(), after_.Done(), unread_, unwritten_};
  result.outcome.made = !existed && (edit_.whole || outcome_.added > 0);
  result.outcome.replaced = existed && edit_.whole && result.before != result.after;
  return result;
}

}  // namespace

Rewritten RewriteFile(FolderChanges& folder, std::string_view real, bool exists,
                      const FileEdit& edit, const LineContext& context, const SurveyedLines& lines,
                      NewFile* next, std::string_view lineEnd) {
  Rewriting rewriting(edit, context, lines, next, lineEnd);
  if (exists) {
    if (folder.ReadBytes(real, rewriting) != ReadState::kRead) {
      rewriting.Unread();
    }
    rewriting.End();
  }
  if (edit.whole) {
    rewriting.AddWhole(*edit.whole);
  } else {
    rewriting.AddLines();
  }
  return rewriting.Result(exists);
}
