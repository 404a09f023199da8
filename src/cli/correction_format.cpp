/*
 * Builds the text of one result, as tab-separated fields or as a JSON object. correctionLine picks
 * the layout and, for JSON, sends each string through jsonString, which walks the bytes and asks
 * utf8Length how many of them form one character. No state outlives a call, so workers on several
 * threads can use these functions at once.
 */
#include "cli/correction_format.h"

#include <cstdint>

namespace pairnet::cli {
namespace {

// The length of the valid UTF-8 sequence that starts `text`, or 0.
std::size_t utf8Length(std::string_view text) {
  // `text` must not be empty, as its first byte is read before any size check. The cast keeps
  // bytes from 0x80 up positive where char is signed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t min = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: for C3 A9, code starts at 3 and becomes (3 << 6) |
    // 0x29 = 0xE9.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string jsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    } else if (const std::size_t length = utf8Length(text.substr(i)); length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Skipping a single byte lets the next one be tried as a new start: E2 82 41 gives two
      // replacements, then "A".
      out += "\\ufffd";
      ++i;
    }
  }
  out += '"';
  return out;
}

std::string correctionLine(Format format, std::string_view word, const Correction& c) {
  std::string line;
  if (format == Format::kTsv) {
    line.append(word).append("\t").append(c.answer).append("\t");
    line.append(std::to_string(c.certainty)).append("\t").append(std::to_string(c.newWords));
  } else {
    line.append("{\"word\":").append(jsonString(word));
    line.append(",\"answer\":").append(jsonString(c.answer));
    line.append(",\"sure\":").append(c.sure ? "true" : "false");
    line.append(",\"best\":").append(jsonString(c.best));
    line.append(",\"certainty\":").append(std::to_string(c.certainty));
    line.append(",\"new_words\":").append(std::to_string(c.newWords)).append("}");
  }
  line += '\n';
  return line;
}

}  // namespace pairnet::cli
