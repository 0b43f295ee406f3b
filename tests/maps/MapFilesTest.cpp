// Every map of the game's assets holds what the Tiled editor needs to open it: the map's own
// fields, tilesets, layers with their ids and looks, objects with unique ids below nextobjectid,
// and typed properties. The checker is tried on broken maps too, so that a pass means something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/files/AssetFile.h"

namespace {

using nlohmann::json;

// Walks a parsed map and gathers a text for each problem instead of stopping at the first, so one
// run reports everything wrong with a map. Check is the entry; the other methods append to
// problems_ and collect ids as they descend. One object can check many maps in turn.
class TiledFields {
 public:
  std::vector<std::string> Check(const json& map) {
    // Left-over ids from the previous map would otherwise be reported as duplicates in the next
    // one.
    problems_.clear();
    layerIds_.clear();
    objectIds_.clear();
    // The key lookups that follow need an object, so anything else ends the check here.
    if (!map.is_object()) return {"not a JSON object"};
    Require(map, "type", "map", [](const json& v) { return v == "map"; });
    Require(map, "version", "a text or a number",
            [](const json& v) { return v.is_string() || v.is_number(); });
    Require(map, "tiledversion", "a text", [](const json& v) { return v.is_string(); });
    Require(map, "orientation", "a known orientation", [](const json& v) {
      return v == "orthogonal" || v == "isometric" || v == "staggered" || v == "hexagonal";
    });
    Require(map, "renderorder", "a known order", [](const json& v) {
      return v == "right-down" || v == "right-up" || v == "left-down" || v == "left-up";
    });
    Require(map, "infinite", "a bool", [](const json& v) { return v.is_boolean(); });
    // The integer test comes first because get<long>() throws on a text. Zero is refused too.
    for (const char* k :
         {"width", "height", "tilewidth", "tileheight", "nextlayerid", "nextobjectid"})
      Require(map, k, "a positive whole number",
              [](const json& v) { return v.is_number_integer() && v.get<long>() > 0; });
    Properties(map, "map");
    // The loop runs only after Require has confirmed the array: on a const json, operator[] must
    // not be given a missing key.
    if (Require(map, "tilesets", "an array", [](const json& v) { return v.is_array(); }))
      for (const json& t : map["tilesets"]) Tileset(t);
    if (Require(map, "layers", "an array", [](const json& v) { return v.is_array(); }))
      for (const json& l : map["layers"]) Layer(l);
    // Has to come after the layer walk, which fills both id sets.
    Below(map, "nextlayerid", layerIds_, "layer");
    Below(map, "nextobjectid", objectIds_, "object");
    return problems_;
  }

 private:
  // Adds at most one problem, for a missing key or for a value that `ok` refuses. True means that
  // the key exists and its value passed, so callers may read it without further tests. `what`
  // completes the sentence "is not ...".
  template <class Test>
  bool Require(const json& at, const char* key, const char* what, Test ok,
               const std::string& where = "map") {
    if (!at.contains(key)) {
      problems_.push_back(where + ": no \"" + key + "\"");
      return false;
    }
    if (!ok(at[key])) {
      problems_.push_back(where + ": \"" + key + "\" is not " + what + ": " + at[key].dump());
      return false;
    }
    return true;
  }

  static bool Number(const json& v) { return v.is_number(); }
  static bool Text(const json& v) { return v.is_string(); }
  static bool Bool(const json& v) { return v.is_boolean(); }

  void Tileset(const json& t) {
    const std::string where = "tileset";
    if (!t.is_object()) return problems_.push_back(where + ": not an object");
    Require(
        t, "firstgid", "a whole number from 1",
        [](const json& v) { return v.is_number_integer() && v.get<long>() >= 1; }, where);
    // An external tileset keeps its own fields in the file it names, which is not opened here, so
    // firstgid and source are enough.
    if (t.contains("source")) {
      Require(t, "source", "a text", Text, where);
      return;
    }
    // Embedded: the fields Tiled reads a tileset of its own from.
    Require(t, "name", "a text", Text, where);
    // Any whole number passes, zero included, unlike the map's own sizes.
    for (const char* k : {"tilewidth", "tileheight", "tilecount", "columns"})
      Require(
          t, k, "a whole number", [](const json& v) { return v.is_number_integer(); }, where);
    // A tileset cut from one picture has "image"; a collection of separate pictures lists them
    // under "tiles".
    if (!t.contains("image") && !t.contains("tiles"))
      problems_.push_back(where + ": neither \"source\", \"image\" nor \"tiles\"");
  }

  // A layer's or an object's name and id, the id unique among `ids`; false when not an object.
  bool NameAndId(const json& x, std::string& where, std::set<long>& ids) {
    // `where` is extended in place, so the caller's later messages carry the name as well.
    if (!x.is_object()) {
      problems_.push_back(where + ": not an object");
      return false;
    }
    // Done before the other checks so that even a bad id is reported by name, for example as layer
    // "Spawns".
    if (x.contains("name") && x["name"].is_string())
      where += " \"" + x["name"].get<std::string>() + "\"";
    // The insert runs only for a valid id, thanks to the short circuit. Its `second` is false when
    // the id is already in the set, so the second of two objects with id 1 is reported.
    if (Require(
            x, "id", "a positive whole number",
            [](const json& v) { return v.is_number_integer() && v.get<long>() > 0; }, where) &&
        !ids.insert(x["id"].get<long>()).second)
      problems_.push_back(where + ": id " + x["id"].dump() + " used twice");
    Require(x, "name", "a text", Text, where);
    // True even when the id or name was bad, so that the remaining fields are still checked.
    return true;
  }

  // Calls itself for the children of a group. Nested layers share layerIds_ with the top level, so
  // an id must be unique across the whole tree.
  void Layer(const json& l) {
    std::string where = "layer";
    if (!NameAndId(l, where, layerIds_)) return;
    Require(l, "visible", "a bool", Bool, where);
    Require(
        l, "opacity", "between 0 and 1",
        [](const json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1; },
        where);
    Require(l, "x", "a number", Number, where);
    Require(l, "y", "a number", Number, where);
    Properties(l, where);
    // Without a known type there is no telling which further fields are due, so the check of this
    // layer ends here.
    if (!Require(
            l, "type", "a known layer type",
            [](const json& v) {
              return v == "tilelayer" || v == "objectgroup" || v == "imagelayer" || v == "group";
            },
            where))
      return;
    // The conversion to a string would throw on another kind of value; the check above has made
    // sure of one of the four names.
    const std::string type = l["type"];
    if (type == "objectgroup") {
      // May be absent, but if present it must have one of the two values.
      if (l.contains("draworder"))
        Require(
            l, "draworder", "topdown or index",
            [](const json& v) { return v == "topdown" || v == "index"; }, where);
      if (Require(
              l, "objects", "an array", [](const json& v) { return v.is_array(); }, where))
        for (const json& o : l["objects"]) Object(o, where);
    } else if (type == "tilelayer") {
      Require(
          l, "width", "a whole number", [](const json& v) { return v.is_number_integer(); }, where);
      Require(
          l, "height", "a whole number", [](const json& v) { return v.is_number_integer(); },
          where);
      // Infinite maps store their tiles in "chunks" and finite ones in "data", so either will do.
      if (!l.contains("data") && !l.contains("chunks"))
        problems_.push_back(where + ": no \"data\"");
    } else if (type == "group") {
      if (Require(
              l, "layers", "an array", [](const json& v) { return v.is_array(); }, where))
        for (const json& child : l["layers"]) Layer(child);
    }
  }

  // Builds its label on that of the layer, for example: layer "Spawns" object "A".
  void Object(const json& o, const std::string& layer) {
    std::string where = layer + " object";
    if (!NameAndId(o, where, objectIds_)) return;
    // Depending on its version, Tiled writes the type under "class" or "type". If both are
    // present, "class" is the one checked.
    if (o.contains("class"))
      Require(o, "class", "a text", Text, where);
    else
      Require(o, "type", "a text", Text, where);
    for (const char* k : {"x", "y", "width", "height", "rotation"})
      Require(o, k, "a number", Number, where);
    Require(o, "visible", "a bool", Bool, where);
    // Shape keys are optional: an object with none of them is a plain rectangle.
    for (const char* k : {"point", "ellipse"})
      if (o.contains(k)) Require(o, k, "a bool", Bool, where);
    for (const char* k : {"polyline", "polygon"})
      if (o.contains(k))
        Require(
            o, k, "an array of points",
            [](const json& v) {
              // A line needs two points. Each point is tested for being an object and for having
              // both keys before the values are read.
              if (!v.is_array() || v.size() < 2) return false;
              for (const json& p : v)
                if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
                    !p["y"].is_number())
                  return false;
              return true;
            },
            where);
    Properties(o, where);
  }

  // Serves the map, its layers and its objects alike. A missing list is fine, as it just means no
  // properties.
  void Properties(const json& at, const std::string& where) {
    if (!at.contains("properties")) return;
    if (!at["properties"].is_array())
      return problems_.push_back(where + ": \"properties\" is not an array");
    for (const json& p : at["properties"]) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
          !p["type"].is_string() || !p.contains("value")) {
        problems_.push_back(where + ": a property without name, type and value: " + p.dump());
        // The reads below rely on these three fields, so an incomplete entry is skipped while its
        // neighbours are still checked.
        continue;
      }
      const std::string type = p["type"];
      const json& v = p["value"];
      // Maps the declared type to the JSON kind it must hold. A float may be written as 5, but an
      // int may not be written as 5.0. An "object" property holds the id of another object. An
      // unknown type ends in false and is reported.
      const bool ok = type == "string" || type == "file" || type == "color" ? v.is_string()
                      : type == "int" || type == "object"                   ? v.is_number_integer()
                      : type == "float"                                     ? v.is_number()
                      : type == "bool"                                      ? v.is_boolean()
                      : type == "class"                                     ? v.is_object()
                                                                            : false;
      if (!ok)
        problems_.push_back(where + ": property \"" + p["name"].get<std::string>() + "\" of type " +
                            type + " holds " + v.dump());
    }
  }

  // Stays silent when the key is missing or not an integer, because Check has already reported
  // that, and when there are no ids to compare with.
  void Below(const json& map, const char* key, const std::set<long>& ids, const char* what) {
    if (!map.contains(key) || !map[key].is_number_integer() || ids.empty()) return;
    // The set is ordered, so rbegin() is the highest id. With ids 1 and 2, a next id of 2 is
    // reported and 3 passes.
    if (*ids.rbegin() >= map[key].get<long>())
      problems_.push_back(std::string("map: \"") + key + "\" " + map[key].dump() +
                          " is not above the " + what + " id " + std::to_string(*ids.rbegin()));
  }

  std::vector<std::string> problems_;
  // Layers and objects are numbered separately, so a layer 1 and an object 1 may share a map.
  std::set<long> layerIds_, objectIds_;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

TEST(MapFiles, EveryMapOfTheAssetsHasWhatTiledNeedsToOpenIt) {
  const std::filesystem::path dir = engine::AssetFile::Path("maps");
  std::vector<std::filesystem::path> maps;
  // Subfolders are not searched. A missing folder throws here.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
  // With an empty folder the loop below would check nothing and still pass.
  ASSERT_GE(maps.size(), 3u) << dir;  // MapDefenseBase, MapSurvival, MapWaves at least
  TiledFields check;
  for (const auto& path : maps) {
    std::ifstream in(path);
    // The false argument turns off exceptions: bad JSON, or a file that could not be read, comes
    // back as a discarded value, which the next line catches.
    json map = json::parse(in, nullptr, false);
    ASSERT_FALSE(map.is_discarded()) << path << ": not JSON";
    std::vector<std::string> problems = check.Check(map);
    EXPECT_TRUE(problems.empty()) << path.filename() << ":\n" << Joined(problems);
  }
}

TEST(MapFiles, TheCheckFindsWhatTiledWouldRefuseOrMisread) {
  // A minimal valid map from which the cases below each change one field. Its object ids are 1 and
  // 2, so nextobjectid is 3, the lowest value allowed.
  const json good = json::parse(R"({
    "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
    "renderorder": "right-down", "width": 4, "height": 4, "tilewidth": 16, "tileheight": 16,
    "infinite": false, "nextlayerid": 2, "nextobjectid": 3, "tilesets": [],
    "layers": [{"id": 1, "name": "Spawns", "type": "objectgroup", "visible": true, "opacity": 1,
                "x": 0, "y": 0, "draworder": "topdown", "objects": [
      {"id": 1, "name": "A", "type": "Spawn", "x": 8, "y": 8, "width": 0, "height": 0,
       "rotation": 0, "visible": true, "point": true,
       "properties": [{"name": "Index", "type": "int", "value": 0}]},
      {"id": 2, "name": "Edge", "type": "OutMap", "x": 0, "y": 0, "width": 0, "height": 0,
       "rotation": 0, "visible": true, "polyline": [{"x": 0, "y": 0}, {"x": 64, "y": 0}]}]}]
  })");
  TiledFields check;
  // If the unbroken map had a problem of its own, each broken copy would be "found" faulty
  // whatever had been changed.
  ASSERT_TRUE(check.Check(good).empty()) << Joined(check.Check(good));

  // Since null stands for removal, a case cannot set a field to JSON null.
  struct Case {
    const char* name;
    const char* pointer;  // the field changed, as a JSON pointer
    json value;           // null: the field is removed
  } cases[] = {
      {"no map type", "/type", nullptr},
      {"no Tiled version", "/tiledversion", nullptr},
      {"an unknown orientation", "/orientation", "diagonal"},
      {"no render order", "/renderorder", nullptr},
      {"infinite as a number", "/infinite", 0},
      {"no next layer id", "/nextlayerid", nullptr},
      {"next object id not above the ids", "/nextobjectid", 2},
      {"a tileset without firstgid", "/tilesets", json::parse(R"([{"source": "a.tsj"}])")},
      {"an embedded tileset without its image", "/tilesets",
       json::parse(R"([{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16,
                        "tilecount": 1, "columns": 1}])")},
      {"a layer without id", "/layers/0/id", nullptr},
      {"a layer without opacity", "/layers/0/opacity", nullptr},
      {"an unknown layer type", "/layers/0/type", "objects"},
      {"two objects with one id", "/layers/0/objects/1/id", 1},
      {"an object without visible", "/layers/0/objects/0/visible", nullptr},
      {"a property of the wrong type", "/layers/0/objects/0/properties/0/value", "zero"},
      {"a polyline point without y", "/layers/0/objects/1/polyline/1", json::parse(R"({"x": 64})")},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one change from hiding behind another.
    json broken = good;
    const json::json_pointer at(c.pointer);
    // Erasing needs the container and the key apart: "/layers/0/id" splits into "/layers/0" and
    // "id". The removed fields are all object members, as erasing by key requires.
    if (c.value.is_null())
      broken[at.parent_pointer()].erase(at.back());
    else
      broken[at] = c.value;
    // Asks for some problem, not for a particular text, so the wording of the messages can change
    // freely.
    EXPECT_FALSE(check.Check(broken).empty()) << c.name;
  }
}

}  // namespace
