#include "status/marker.h"

#include "status/line_words.h"

namespace {

// Takes the first word of the first line that has one, and nothing after it.
class FirstWordReading : public LineSink {
 public:
  void Part(std::string_view text, bool lineEnds) override {
    if (found_) {
      return;
    }
    words_.Add(text, lineEnds);
    if (lineEnds) {
      found_ = !words_.Empty();
      word_ = words_.First();
      words_.Clear();
    }
  }
  const std::string& Word() const { return word_; }

 private:
  LineWords words_;
  bool found_ = false;
  std::string word_;
};

}  // namespace

Marker ReadMarker(GameFolder& folder) {
  FirstWordReading reading;
  const ReadState state = folder.ReadLines(kMarkerFile, reading);
  if (state != ReadState::kRead) {
    return {state == ReadState::kMissing ? Marker::kMissing : Marker::kUnreadable, ""};
  }
  const std::string& word = reading.Word();
  const Marker::Meaning meaning = word == "yes"  ? Marker::kYes
                                  : word == "no" ? Marker::kNo
                                  : word.empty() ? Marker::kNoWord
                                                 : Marker::kOtherWord;
  return {meaning, word};
}
