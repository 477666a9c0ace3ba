/*
 * Runs one editor session on arbitrary bytes and judges what it leaves behind, returning the first
 * fault as text or an empty text. SessionFault seeds a memory folder's marker from the first byte,
 * feeds the rest to RunEditor as input, then checks standard output with OutputFault and the
 * folder with FolderFault. FolderFault checks every roster script through ScriptFault and
 * ScriptLineFault, then the marker, then autoexec.cfg, then any stray file.
 */
#include "session_check.h"

#include <set>
#include <sstream>

#include "console/console.h"
#include "editor/program.h"
#include "memory_folder.h"
#include "texts.h"

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Checks run in order: digits, then plain form, then range. For example, "-2147483648" passes
// because its magnitude equals the negative bound, while "007" and "-0" are not plain. The
// 10-digit cap keeps stoll within range.
std::string ValueFault(std::string_view value) {
  const bool negative = !value.empty() && value.front() == '-';
  const std::string_view digits = negative ? value.substr(1) : value;
  if (!IsDigits(digits) || digits.size() > 10) {
    return "a value that is no plain decimal";
  }
  if ((digits.size() > 1 && digits.front() == '0') || (negative && digits == "0")) {
    return "a value that is not in its plain form";
  }
  const long long magnitude = std::stoll(std::string(digits));
  if (magnitude > (negative ? 2147483648LL : 2147483647LL)) {
    return "a value outside the signed 32-bit range";
  }
  return "";
}

// Linear search over every form and every suffix index, from 1 up to the count of g_CvarSuffixes.
bool IsOwnName(const RosterEntry& entry, std::string_view name) {
  for (const FormEntry& form : entry.forms) {
    for (int n = 1; n <= static_cast<int>(g_CvarSuffixes.size()); ++n) {
      if (cvarname(form, n) == name) {
        return true;
      }
    }
  }
  return false;
}

std::string Header(const RosterEntry& entry) {
  return "// " + std::string(entry.title) + " CVARs...";
}

std::string ScriptsFault(const MemoryFolder& folder) {
  for (const RosterEntry& entry : g_Roster) {
    const std::string name = scriptname(entry);
    const std::string fault = folder.Has(name) ? ScriptFault(entry, folder.Text(name)) : "";
    if (!fault.empty()) {
      return name + ": " + fault;
    }
  }
  return "";
}

// The known names are the marker, autoexec.cfg and each roster script. The first other name, in
// the folder's own order, is reported.
std::string StrayFault(const MemoryFolder& folder) {
  std::set<std::string> known = {"firstruncheck.voxa", "autoexec.cfg"};
  for (const RosterEntry& entry : g_Roster) {
    known.insert(scriptname(entry));
  }
  for (const auto& file : folder.files) {
    if (known.count(file.first) == 0) {
      return "a stray file " + file.first;
    }
  }
  return "";
}

// A first run leaves one start-up block and a marker that says "no"; a later
// one leaves the marker as it was and no autoexec.cfg.
std::string FolderFault(const MemoryFolder& folder, bool firstRun) {
  const std::string scripts = ScriptsFault(folder);
  if (!scripts.empty()) {
    return scripts;
  }
  // Both kinds of run must end at "no": a first run is seeded with "yes" and must turn it, and a
  // later run is seeded with "no" and must keep it.
  if (folder.Text("firstruncheck.voxa") != "no") {
    return "the marker does not say \"no\"";
  }
  // The folder starts with the marker alone, so after a first run autoexec.cfg must hold exactly
  // the one block.
  if (firstRun ? folder.Text("autoexec.cfg") != texts::kExecBlock : folder.Has("autoexec.cfg")) {
    return firstRun ? "autoexec.cfg is not one start-up block" : "autoexec.cfg appeared";
  }
  return StrayFault(folder);
}

}  // namespace

std::string ScriptLineFault(const RosterEntry& entry, std::string_view line) {
  if (line == Header(entry)) {
    return "";
  }
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || !IsOwnName(entry, line.substr(0, blank))) {
    return Quoted(line) + " is neither the header nor one of the character's own CVARs";
  }
  const std::string fault = ValueFault(line.substr(blank + 1));
  return fault.empty() ? "" : Quoted(line) + " has " + fault;
}

std::string ScriptFault(const RosterEntry& entry, std::string_view text) {
  // Comparing the header together with its line end also makes an empty or header-only text
  // without "\n" fail here.
  if (text.substr(0, Header(entry).size() + 1) != Header(entry) + "\n") {
    return "the script does not begin with its header comment line";
  }
  int number = 1;
  for (std::size_t end; !text.empty(); text.remove_prefix(end + 1), ++number) {
    end = text.find('\n');
    if (end == std::string_view::npos) {
      return "line " + std::to_string(number) + " has no line end";
    }
    const std::string fault = ScriptLineFault(entry, text.substr(0, end));
    if (!fault.empty()) {
      return "line " + std::to_string(number) + ": " + fault;
    }
  }
  return "";
}

std::string OutputFault(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // A tab or carriage return is reported like any other control byte.
    if ((c < 0x20 || c > 0x7e) && c != '\a' && c != '\n') {
      return "standard output holds byte " + std::to_string(c) + " at " + std::to_string(at);
    }
  }
  return "";
}

std::string SessionFault(std::string_view bytes) {
  // An empty input counts as a later run with no input.
  const bool firstRun = !bytes.empty() && (static_cast<unsigned char>(bytes.front()) & 1) != 0;
  MemoryFolder folder;
  folder.files["firstruncheck.voxa"] = firstRun ? "yes" : "no";
  std::istringstream in(std::string(bytes.empty() ? bytes : bytes.substr(1)));
  std::ostringstream out;
  Console con{in, out};
  Session session{con, folder};
  RunEditor(session);
  const std::string fault = OutputFault(out.str());
  return fault.empty() ? FolderFault(folder, firstRun) : fault;
}
