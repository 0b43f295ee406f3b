/*
 * Appends strings and floating-point numbers as JSON text to the caller's buffer, and logs record
 * fields that fall out of range. Numbers go through to_chars, which ignores the locale and writes
 * the shortest text that reads back as the same value. ReportOutOfRange only logs; it changes no
 * value.
 */
#include "platform/core/Records.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine::json {

void AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  // Unsigned, because UTF-8 bytes from 0x80 up could be negative as plain char and be escaped as
  // control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {  // JSON has no NaN or infinity
    out.push_back('0');
    return;
  }
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.push_back('0');
    return;
  }
  // Enough for any double, whose shortest form takes at most 24 characters. to_chars adds no
  // terminator, so res.ptr marks the end.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

std::string FloatText(float value) {
  std::string s;
  AppendFloat(s, value);
  return s;
}

}  // namespace engine::json

namespace engine::detail {

void ReportOutOfRange(const char* name, const nlohmann::json& j, std::string_view bound) {
  std::string line = "record field ";
  line += (name && *name) ? name : "(value)";
  line += ": ";
  line += j.dump();
  line += " is out of range, read as ";
  line += bound;
  Log::Error(line);
}

}  // namespace engine::detail
