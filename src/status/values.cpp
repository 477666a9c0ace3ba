/*
 * Writes one name-and-value line for each CVAR that start.applied marks as set, naming it by its
 * position in that list through the catalogue.
 */
#include "status/values.h"

#include "console/shown_text.h"

void WriteValues(std::ostream& out, const GameStart& start, const Catalogue& catalogue,
                 bool terminal) {
  for (std::size_t cvar = 0; cvar < start.applied.size(); ++cvar) {
    const Setting& setting = start.applied[cvar];
    // An unset CVAR prints no line at all.
    if (!setting.Set()) {
      continue;
    }
    out << catalogue.CvarName(static_cast<int>(cvar)) << ' ';
    if (terminal) {
      out << ShownShort(setting.Value()) << '\n';
    } else {
      out << setting.Value() << '\n';
    }
  }
}
