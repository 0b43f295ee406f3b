#pragma once
// JSON of plain records: public fields in declaration order, enumerations as integers.
//
//   struct WeaponAmmoSaved { std::string NameType; int Count = 0; };
//   GH_RECORD(WeaponAmmoSaved, NameType, Count)
//
// ToJson(r) writes {"NameType":"Default","Count":30}; FromJson<T>(text) reads by member name:
// missing members keep their zero values, unknown members are ignored, malformed text is an error.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A picture reference inside a saved record: written in a fixed form, never read back.
struct PictureRef {
  std::string name;  // the sprite it names at run time; not stored
};

namespace json {
void AppendString(std::string& out, std::string_view text);
// Shortest decimal that reads back to the same 32-bit float (0.8333333, not 0.833333313).
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
std::string FloatText(float value);
}  // namespace json

struct RecordVisitorProbe {
  template <class F>
  void operator()(const char*, F&) {}
};

template <class T>
concept Record = requires(T& t) {
  GhVisitFields(t, std::declval<RecordVisitorProbe&>());
  { GhRecordName(static_cast<const T*>(nullptr)) } -> std::convertible_to<const char*>;
};

template <Record T>
const char* RecordName() {
  return GhRecordName(static_cast<const T*>(nullptr));
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void WriteValue(std::string& out, const T& value);

struct FieldWriter {
  std::string& out;
  bool first = true;
  template <class F>
  void operator()(const char* name, const F& value) {
    if (!first) out.push_back(',');
    first = false;
    json::AppendString(out, name);
    out.push_back(':');
    WriteValue(out, value);
  }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    json::AppendString(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    out += std::to_string(static_cast<long long>(value));
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(value);
  } else if constexpr (std::is_same_v<T, float>) {
    json::AppendFloat(out, value);
  } else if constexpr (std::is_same_v<T, double>) {
    json::AppendDouble(out, value);
  } else if constexpr (std::is_same_v<T, PictureRef>) {
    out += "{\"instanceID\":0}";
  } else if constexpr (IsVector<T>::value) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.push_back(',');
      first = false;
      WriteValue(out, item);
    }
    out.push_back(']');
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    out.push_back('{');
    FieldWriter w{out};
    GhVisitFields(const_cast<T&>(value), w);
    out.push_back('}');
  }
}

template <class T>
void ReadValue(const nlohmann::json& j, T& value, const char* name = "");

struct FieldReader {
  const nlohmann::json& obj;
  template <class F>
  void operator()(const char* name, F& value) {
    auto it = obj.find(name);
    if (it != obj.end()) ReadValue(*it, value, name);
  }
};

// The error line for a stored number the field cannot hold; the field reads its nearest bound.
void ReportOutOfRange(const char* name, const nlohmann::json& j, std::string_view bound);

// A JSON number as the integer type T: out-of-range values (a tampered 1e30, 2^32 for a 32-bit
// field) become T's nearest bound, fractions are cut towards zero.
template <class T>
T IntegerFrom(const nlohmann::json& j, const char* name) {
  using L = std::numeric_limits<T>;
  auto clamp = [&](bool high) {
    T bound = high ? L::max() : L::min();
    ReportOutOfRange(name, j, std::to_string(bound));
    return bound;
  };
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    return u > static_cast<unsigned long long>(L::max()) ? clamp(true) : static_cast<T>(u);
  }
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if constexpr (std::is_signed_v<T>) {
      if (v < static_cast<long long>(L::min())) return clamp(false);
    } else {
      if (v < 0) return clamp(false);
    }
    if (static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max()) && v > 0)
      return clamp(true);
    return static_cast<T>(v);
  }
  double d = j.get<double>();
  if (d != d) {  // not a number: the zero value
    ReportOutOfRange(name, j, "0");
    return T{};
  }
  // 2^digits is the first whole number above T's maximum, and exact in a double.
  if (d >= std::ldexp(1.0, L::digits)) return clamp(true);
  if (std::trunc(d) < static_cast<double>(L::min())) return clamp(false);
  return static_cast<T>(d);
}

// A member of the wrong kind keeps the field's zero value, as a missing one does.
template <class T>
void ReadValue(const nlohmann::json& j, T& value, const char* name) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) value = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) value = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer())
      value = static_cast<T>(IntegerFrom<std::underlying_type_t<T>>(j, name));
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number()) value = IntegerFrom<T>(j, name);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_number()) {
      double d = j.get<double>();
      using L = std::numeric_limits<T>;
      if (d > static_cast<double>(L::max()) || d < -static_cast<double>(L::max())) {
        value = d > 0 ? L::max() : -L::max();
        ReportOutOfRange(name, j, json::FloatText(static_cast<float>(value)));
      } else {
        value = static_cast<T>(d);
      }
    }
  } else if constexpr (std::is_same_v<T, PictureRef>) {
    // never read back
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return;
    value.clear();
    value.reserve(j.size());
    for (const auto& item : j) {
      typename T::value_type v{};
      ReadValue(item, v, name);
      value.push_back(std::move(v));
    }
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    if (!j.is_object()) return;
    FieldReader r{j};
    GhVisitFields(value, r);
  }
}

}  // namespace detail

template <Record T>
std::string ToJson(const T& record) {
  std::string out;
  out.reserve(128);
  detail::WriteValue(out, record);
  return out;
}

// Caps on a record's text. Records read from outside (a save anyone can edit, a peer) must not
// make each read cost megabytes or thousands of nesting levels.
struct RecordLimits {
  size_t maxBytes = SIZE_MAX;
  int maxDepth = 64;  // the record itself is level 0
};
// What a saved record may be: the game's deepest (a loot box draw) has 4 levels and a few KB.
inline constexpr RecordLimits kSavedRecordLimits{64 * 1024, 16};

// Reads a record; on malformed text, or text longer than the cap, returns nullopt and, if given,
// a one-line reason. Members nested past the depth cap keep their zero values; the record is
// still returned and the reason (if given) says what was dropped.
template <Record T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr,
                          RecordLimits limits = {}) {
  if (text.size() > limits.maxBytes) {
    if (error)
      *error = "record text of " + std::to_string(text.size()) + " bytes is over the cap of " +
               std::to_string(limits.maxBytes);
    return std::nullopt;
  }
  bool too_deep = false;
  nlohmann::json::parser_callback_t cut = [&](int depth, nlohmann::json::parse_event_t,
                                              nlohmann::json&) {
    if (depth <= limits.maxDepth) return true;
    too_deep = true;
    return false;
  };
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), cut, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? "malformed JSON" : "JSON text is not an object";
    return std::nullopt;
  }
  T record{};
  detail::ReadValue(j, record);
  if (too_deep && error)
    *error =
        "members nested deeper than " + std::to_string(limits.maxDepth) + " levels were dropped";
  return record;
}

}  // namespace engine

#define GH_REC_EXPAND(x) x
#define GH_REC_V1(f) v(#f, r.f);
#define GH_REC_V2(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V1(__VA_ARGS__))
#define GH_REC_V3(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V2(__VA_ARGS__))
#define GH_REC_V4(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V3(__VA_ARGS__))
#define GH_REC_V5(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V4(__VA_ARGS__))
#define GH_REC_V6(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V5(__VA_ARGS__))
#define GH_REC_V7(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V6(__VA_ARGS__))
#define GH_REC_V8(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V7(__VA_ARGS__))
#define GH_REC_V9(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V8(__VA_ARGS__))
#define GH_REC_V10(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V9(__VA_ARGS__))
#define GH_REC_V11(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V10(__VA_ARGS__))
#define GH_REC_V12(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V11(__VA_ARGS__))
#define GH_REC_V13(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V12(__VA_ARGS__))
#define GH_REC_V14(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V13(__VA_ARGS__))
#define GH_REC_V15(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V14(__VA_ARGS__))
#define GH_REC_V16(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V15(__VA_ARGS__))
#define GH_REC_V17(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V16(__VA_ARGS__))
#define GH_REC_V18(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V17(__VA_ARGS__))
#define GH_REC_V19(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V18(__VA_ARGS__))
#define GH_REC_V20(f, ...) GH_REC_V1(f) GH_REC_EXPAND(GH_REC_V19(__VA_ARGS__))
#define GH_REC_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                    _18, _19, _20, N, ...)                                                      \
  N
#define GH_REC_FIELDS(...)                                                                      \
  GH_REC_EXPAND(GH_REC_PICK(__VA_ARGS__, GH_REC_V20, GH_REC_V19, GH_REC_V18, GH_REC_V17,        \
                            GH_REC_V16, GH_REC_V15, GH_REC_V14, GH_REC_V13, GH_REC_V12,         \
                            GH_REC_V11, GH_REC_V10, GH_REC_V9, GH_REC_V8, GH_REC_V7, GH_REC_V6, \
                            GH_REC_V5, GH_REC_V4, GH_REC_V3, GH_REC_V2, GH_REC_V1)(__VA_ARGS__))

// Declares the JSON form of a record; place it right after the struct, in the same namespace.
#define GH_RECORD(Type, ...)                                                      \
  [[maybe_unused]] inline const char* GhRecordName(const Type*) { return #Type; } \
  template <class V>                                                              \
  void GhVisitFields(Type& r, V&& v) {                                            \
    GH_REC_FIELDS(__VA_ARGS__)                                                    \
  }
