#include "fix/line_facts.h"

std::size_t SecondWordAt(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhite(text[at])) {
    ++at;
  }
  while (at < text.size() && !IsWhite(text[at])) {
    ++at;
  }
  while (at < text.size() && IsWhite(text[at])) {
    ++at;
  }
  return at < text.size() ? at : std::string_view::npos;
}

// A whole line as the editor writes it is told at once.
bool LineLooking::Quickly(std::string_view text) {
  std::string_view value;
  const int cvar = QuickAssignment(text, context_.catalogue, &value);
  if (cvar >= 0) {
    facts_.kind = ScriptLine::kAssignment;
    facts_.cvar = cvar;
    return true;
  }
  if (context_.script < 0) {
    return false;
  }
  const std::string& header = context_.catalogue.Header(context_.script);
  const bool isHeader = text.size() >= header.size() && text.size() <= header.size() + 1 &&
                        text.compare(0, header.size(), header) == 0 &&
                        (text.size() == header.size() || text.back() == '\r');
  if (isHeader) {
    facts_.kind = ScriptLine::kComment;
    facts_.header = true;
  }
  return isHeader;
}

void LineLooking::Begin(std::string_view text, bool ends) {
  facts_ = LineFacts{};
  if (ends && Quickly(text)) {
    return;
  }
  words_.Clear();
  secondAt_ = SecondWordAt(text);
  words_.Add(text, ends);
  if (ends) {
    Conclude();
  }
}

void LineLooking::More(std::string_view text, bool ends) {
  words_.Add(text, ends);
  if (ends) {
    Conclude();
  }
}

// A broken exec line is one whose name begins with a character script's
// name and goes on, where no file has the whole name: the line that
// followed it was glued to it. Only one whose name begins in the line's
// first bytes can be mended.
void LineLooking::Conclude() {
  const ScriptLine line = ClassifyLine(words_, context_.catalogue);
  facts_.kind = line.kind;
  facts_.cvar = line.cvar;
  if (line.kind == ScriptLine::kComment && context_.script >= 0) {
    facts_.header = CommentIs(words_, context_.catalogue.Header(context_.script));
  }
  if (line.kind != ScriptLine::kExec || secondAt_ == std::string_view::npos) {
    return;
  }
  const int glued = context_.catalogue.ScriptGluedTo(line.second);
  if (glued >= 0 && !(context_.fileExists && context_.fileExists(line.second))) {
    facts_.glued = glued;
    facts_.nameEnd = secondAt_ + context_.catalogue.ScriptName(glued).size();
  }
}
