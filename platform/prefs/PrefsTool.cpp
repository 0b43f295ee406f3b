/*
 * Parses a command line that reads or changes the prefs store and turns the outcome into an exit
 * code. RunPrefsTool sorts the arguments into options and words, checks their number and parses
 * the value, and only then opens the store through OpenStore, whose destructor closes it on each
 * later return. Reading commands print from the open store, while set and delete write, open the
 * store again and compare what it now holds.
 */
#include "platform/prefs/PrefsTool.h"

#include <charconv>
#include <cmath>

#include "platform/core/Records.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {
constexpr const char* kUsage =
    "usage: grimhold prefs dump|get KEY|set KEY int|float|text VALUE|delete KEY "
    "[--data-dir DIR]\n"
    "       grimhold analytics [--data-dir DIR]\n";

// Returns 2, the code for bad arguments, so that a failed check can report and leave in one
// statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "grimhold: " << problem << "\n" << kUsage;
  return 2;
}

// Accepts the text only if the number uses all of it: for "12abc" from_chars stops at the "a", so
// res.ptr is not the end and the result is false. Leading spaces and a leading "+" are refused
// too, and a number outside the range of T sets res.ec.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Closes the store however the command ends, so the tool leaves nothing open behind it.
// Reading commands open the save for reading only, so they never create, move or change it.
struct OpenStore {
  bool ok;
  OpenStore(const std::string& dir, bool reading)
      : ok(reading ? Prefs::OpenForReading(dir) : Prefs::Open(dir)) {}
  ~OpenStore() { Prefs::Close(); }
};
}  // namespace

bool IsPrefsToolCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "prefs" || args[0] == "analytics");
}

int RunPrefsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!IsPrefsToolCommand(args)) return Usage(err, "expected prefs or analytics");
  std::vector<std::string> words;
  std::string dir;
  bool options = true;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only the first "--" is dropped; a second one is kept as an ordinary word.
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return Usage(err, "--data-dir needs DIR");
      dir = args[++i];
    } else if (options && a.size() > 2 && a.rfind("--", 0) == 0) {
      // A single dash does not lead here, so "set KEY int -5" works without a "--" before the
      // number.
      return Usage(err, "unknown option " + a);
    } else {
      words.push_back(a);
    }
  }

  // Every argument is checked before the store is touched, so a bad call changes nothing.
  const bool analytics = args[0] == "analytics";
  const std::string command = analytics ? "analytics" : words.empty() ? "" : words[0];
  // The count includes the command word, so set needs 4: set, KEY, type and VALUE. For analytics
  // the name is args[0] and not in words, which leaves 0.
  const size_t wanted = command == "analytics" ? 0
                        : command == "dump"    ? 1
                        : command == "get"     ? 2
                        : command == "delete"  ? 2
                        : command == "set"     ? 4
                                               : 0;
  // Also catches "prefs analytics", where the command matches by name but wanted is 0.
  if (!analytics && wanted == 0)
    return Usage(err, command.empty() ? "prefs needs a command" : "unknown command " + command);
  if (words.size() != wanted) return Usage(err, "wrong number of arguments for " + command);
  if (wanted >= 2 && words[1].empty()) return Usage(err, "KEY must not be empty");

  Prefs::Value value;
  if (command == "set") {
    const std::string& type = words[2];
    const std::string& text = words[3];
    if (type == "int") {
      int v = 0;
      if (!ParseWhole(text, v)) return Usage(err, "not a 32-bit whole number: " + text);
      value = v;
    } else if (type == "float") {
      float v = 0;
      // from_chars reads "inf" and "nan" as floats, so the finite check has to turn them away.
      if (!ParseWhole(text, v) || !std::isfinite(v)) return Usage(err, "not a number: " + text);
      value = v;
    } else if (type == "text") {
      value = text;
    } else {
      return Usage(err, "unknown type " + type + " (int, float or text)");
    }
  }

  if (dir.empty()) dir = Prefs::DefaultDataDir();
  OpenStore store(dir, command == "analytics" || command == "dump" || command == "get");
  if (!store.ok) {
    err << "grimhold: no prefs database can be opened in " << dir << "\n";
    return 1;
  }

  if (command == "analytics") {
    std::string line = "{";
    for (const auto& [name, count] : Analytics::Counts()) {
      // Before the first entry the line holds just the brace, so a size above 1 means a comma is
      // due.
      if (line.size() > 1) line.push_back(',');
      json::AppendString(line, name);
      line.push_back(':');
      line += std::to_string(count);
    }
    out << line << "}\n";
  } else if (command == "dump") {
    out << Prefs::DumpJson() << "\n";
  } else if (command == "get") {
    // Looking the key up among all values keeps its stored type, which then picks the output form
    // below.
    auto all = Prefs::All();
    auto it = all.find(words[1]);
    if (it == all.end()) return 1;
    if (const int* i = std::get_if<int>(&it->second)) {
      out << *i << "\n";
    } else if (const float* f = std::get_if<float>(&it->second)) {
      out << json::FloatText(*f) << "\n";
    } else {
      out << std::get<std::string>(it->second) << "\n";
    }
  } else {
    const std::string& key = words[1];
    if (command == "delete") {
      Prefs::DeleteKey(key);
    } else if (const int* i = std::get_if<int>(&value)) {
      Prefs::SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      Prefs::SetFloat(key, *f);
    } else {
      Prefs::SetString(key, std::get<std::string>(value));
    }
    // A write that did not reach the file is logged by the store; read the file again so the
    // exit code says whether the change is really saved.
    Prefs::Open(dir);
    auto all = Prefs::All();
    auto it = all.find(key);
    // Comparing variants compares the type as well: an int 1 left in the store does not count as a
    // saved float 1.
    bool saved = command == "delete" ? it == all.end() : it != all.end() && it->second == value;
    if (!saved) {
      err << "grimhold: the change to " << key << " was not saved\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
