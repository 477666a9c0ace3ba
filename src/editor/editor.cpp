#include "editor/editor.h"

#include <string>
#include <vector>

#include "console/readint.h"
#include "editor/writers.h"

namespace {

constexpr const char* kBack = "Back to last page...";

// A menu item for each of `texts`, coloured by its number, then Back.
std::vector<MenuItem> WithBack(const std::vector<std::string>& texts) {
  std::vector<MenuItem> items;
  for (const std::string& text : texts) {
    items.push_back({text, static_cast<ConsoleColour>(items.size() + 1), false});
  }
  items.push_back({kBack, static_cast<ConsoleColour>(items.size() + 1), true});
  return items;
}

std::vector<std::string> FormLabels(const RosterEntry& entry) {
  std::vector<std::string> labels;
  for (const FormEntry& form : entry.forms) {
    labels.emplace_back(form.label);
  }
  return labels;
}

std::vector<std::string> CvarNames(const FormEntry& form) {
  std::vector<std::string> names;
  for (int n = 1; n <= static_cast<int>(g_CvarSuffixes.size()); ++n) {
    names.push_back(cvarname(form, n));
  }
  return names;
}

Flow EnterCvarValue(Session& session, const RosterEntry& entry, const std::string& name) {
  for (;;) {
    session.con.out << "Input value for CVAR: ";
    const IntRead value = readint(session.con);
    if (value.status == ReadStatus::kEnded) {
      return Flow::kInputEnded;
    }
    if (value.status == ReadStatus::kValue) {
      appendcvar(session, entry, name, value.value);
      return Flow::kGoOn;
    }
  }
}

// The page shows the very names that its items write.
Flow EditForm(Session& session, const RosterEntry& entry, const FormEntry& form) {
  const std::vector<std::string> names = CvarNames(form);
  return MenuLoop(session.con, "\nCVARs:", WithBack(names), names,
                  [&](const std::string& name) { return EnterCvarValue(session, entry, name); });
}

}  // namespace

Flow EditCharacter(Session& session, const RosterEntry& entry) {
  appendheader(session, entry);
  if (entry.forms.size() == 1) {
    return EditForm(session, entry, entry.forms.front());
  }
  return MenuLoop(session.con, "\nForms:", WithBack(FormLabels(entry)), entry.forms,
                  [&](const FormEntry& form) { return EditForm(session, entry, form); });
}
