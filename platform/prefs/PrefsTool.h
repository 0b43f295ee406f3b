#pragma once
// The save inspector behind `grimhold prefs ...` and `grimhold analytics`:
//
//   prefs dump [--data-dir DIR]                        every key as one JSON line
//   prefs get KEY [--data-dir DIR]                     the value; nothing and exit 1 if absent
//   prefs set KEY int|float|text VALUE [--data-dir DIR]
//   prefs delete KEY [--data-dir DIR]                  exit 0 also when the key was absent
//   analytics [--data-dir DIR]                         event counts per name as one JSON line
//
// A "--" ends the options, so a text may start with "--". Without --data-dir the default data
// directory is used. Exit 0 on success, 1 when the key is absent (get) or no database can be
// opened or a change is not saved, 2 on bad arguments (with a usage line on err).
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// True when args (without the program name) start with "prefs" or "analytics".
bool IsPrefsToolCommand(const std::vector<std::string>& args);

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace engine
