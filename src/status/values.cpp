#include "status/values.h"

#include "status/shown_text.h"

void WriteValues(std::ostream& out, const GameStart& start, const Catalogue& catalogue,
                 bool terminal) {
  for (std::size_t cvar = 0; cvar < start.applied.size(); ++cvar) {
    const Setting& setting = start.applied[cvar];
    if (setting.Set()) {
      out << catalogue.CvarName(static_cast<int>(cvar)) << ' '
          << (terminal ? shownshort(setting.value) : setting.value) << '\n';
    }
  }
}
