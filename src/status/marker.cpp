/*
 * Builds the report's account of the first-run marker. ReadMarker reads the word as the editor
 * does and classes it with Meaning. For an unreadable file it asks the folder what is there; for a
 * word that is neither "yes" nor "no" it reads the first bytes to tell how the file was saved.
 * MarkerState turns this into the report's phrase, and FirstRunPending into what the next start
 * does.
 */
#include "status/marker.h"

#include "console/shown_text.h"
#include "game/file_names.h"
#include "game/marker.h"
#include "status/causes.h"

namespace {

Marker::Meaning Meaning(const MarkerRead& read) {
  if (read.state != ReadState::kRead) {
    // Any read state other than kRead and kMissing counts as unreadable.
    return read.state == ReadState::kMissing ? Marker::kMissing : Marker::kUnreadable;
  }
  switch (MeaningOf(read.word)) {
    case MarkerWord::kYes:
      return Marker::kYes;
    case MarkerWord::kNo:
      return Marker::kNo;
    case MarkerWord::kNeither:
      break;
  }
  // An empty word and a word meaning neither are kept apart, since the report words them
  // differently.
  return read.word.empty() ? Marker::kNoWord : Marker::kOtherWord;
}

// How the file was saved, from its first bytes; only where the word says
// neither "yes" nor "no".
Marker::Saved SavedAs(std::string_view bytes) {
  // Both byte orders of the UTF-16 mark count as UTF-16.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    return Marker::kUtf16;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    return Marker::kByteOrderMark;
  }
  // A Ctrl-Z anywhere in the first bytes counts, not only at the start.
  return bytes.find('\x1A') != std::string_view::npos ? Marker::kCtrlZ : Marker::kPlain;
}

}  // namespace

// A few bytes more than are shown, so that a word cut short shows as such.
Marker ReadMarker(GameFolder& folder) {
  MarkerRead read = ReadMarkerWord(folder, kShownBytes + 4);
  Marker marker{Meaning(read), std::move(read.word)};
  if (marker.meaning == Marker::kUnreadable) {
    marker.entry = folder.Resolve(kMarkerName).state;
    // The read failed though a plain file is there, so it is told as an input/output error.
    marker.entry = marker.entry == EntryState::kFile ? EntryState::kIoError : marker.entry;
  }
  if (marker.meaning == Marker::kNoWord || marker.meaning == Marker::kOtherWord) {
    std::string bytes;
    folder.FirstBytes(kMarkerName, kShownBytes, &bytes);
    marker.saved = SavedAs(bytes);
  }
  return marker;
}

std::string MarkerState(const Marker& marker) {
  const std::string neither = ", neither \"yes\" nor \"no\"";
  switch (marker.meaning) {
    case Marker::kYes:
      return "\"yes\"";
    case Marker::kNo:
      return "\"no\"";
    case Marker::kNoWord:
      // For kNoWord only kCtrlZ changes the wording. A byte-order mark or UTF-16 alone is reported
      // as "no word".
      return marker.saved == Marker::kCtrlZ ? "no word before a Ctrl-Z (\\x1A), which ends its text"
                                            : "no word";
    case Marker::kOtherWord:
      break;
    case Marker::kMissing:
      return "missing";
    case Marker::kUnreadable:
      return "cannot be read, " + ShortCause(marker.entry);
  }
  switch (marker.saved) {
    case Marker::kByteOrderMark:
      // The word as read starts with the three bytes of the mark, and substr(3) leaves them out.
      return '"' + ShownShort(marker.word.substr(3)) + "\" after a byte-order mark" + neither;
    case Marker::kUtf16:
      return "saved as UTF-16 (\"Unicode\")" + neither;
    case Marker::kCtrlZ:
      return '"' + ShownShort(marker.word) + "\", with a Ctrl-Z (\\x1A) in it" + neither;
    case Marker::kPlain:
      break;
  }
  return '"' + ShownShort(marker.word) + '"' + neither;
}

bool FirstRunPending(const Marker& marker) {
  // Every meaning but kNo, including missing and unreadable, leads the next start to treat it as a
  // first run.
  return marker.meaning != Marker::kNo;
}
