#include "lsp/framing.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace pairnet::lsp {
namespace {

constexpr std::string_view kContentLength = "content-length";

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowered(x) == lowered(y);
         });
}

std::size_t findContentLength(std::string_view line) {
  const auto found = std::search(line.begin(), line.end(), kContentLength.begin(), kContentLength.end(),
                                 [](char x, char y) { return lowered(x) == y; });
  if (found == line.end()) return std::string_view::npos;
  const std::size_t at = static_cast<std::size_t>(found - line.begin());
  // Only the header itself, the name followed by its colon.
  const std::size_t colon = at + kContentLength.size();
  return colon < line.size() && line[colon] == ':' ? at : std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The decimal value of `text`, held at kAbsurdLength when larger (such a
// body is read past until the stream ends).  False when `text` is not a
// number.
constexpr std::size_t kAbsurdLength = std::size_t{1} << 60;
bool parseLength(std::string_view text, std::size_t& length) {
  if (text.empty()) return false;
  length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    length = std::min(length * 10 + static_cast<std::size_t>(c - '0'), kAbsurdLength);
  }
  return true;
}

Frame dropped(std::string problem) { return {Frame::Kind::kDropped, {}, std::move(problem)}; }

}  // namespace

bool FrameReader::readLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf& buffer = *in_.rdbuf();
  for (;;) {
    const auto c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      return false;
    }
    if (c == '\n') break;
    if (line.size() < kLongestHeaderLine) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

Frame FrameReader::next() {
  bool started = false;  // the block has a line
  std::string problem;   // the first thing wrong with the block
  bool hasLength = false;
  std::size_t length = 0;
  for (;;) {
    std::string line;
    bool tooLong = false;
    if (hasPending_) {
      line = std::move(pending_);
      hasPending_ = false;
    } else if (!readLine(line, tooLong)) {
      return {};
    }
    if (line.empty()) {
      if (!started) continue;  // blank lines between messages
      if (!problem.empty()) return dropped(problem);
      if (!hasLength) return dropped("a header without Content-Length");
      break;
    }
    if (const std::size_t glued = findContentLength(line); glued != std::string_view::npos && glued > 0 && !tooLong) {
      pending_ = line.substr(glued);
      hasPending_ = true;
      return dropped("bytes outside a message before a header");
    }
    started = true;
    const std::size_t colon = line.find(':');
    if (tooLong) {
      if (problem.empty()) problem = "a header line longer than " + std::to_string(kLongestHeaderLine) + " bytes";
    } else if (colon == std::string::npos) {
      if (problem.empty()) problem = "a header line without \":\"";
    } else if (sameName(trimmed(std::string_view(line).substr(0, colon)), kContentLength)) {
      const std::string_view value = trimmed(std::string_view(line).substr(colon + 1));
      if (hasLength) {
        if (problem.empty()) problem = "two Content-Length headers";
      } else if (!parseLength(value, length)) {
        if (problem.empty()) problem = "a Content-Length that is no number: " + std::string(value.substr(0, 40));
      } else {
        hasLength = true;
      }
    }
  }

  std::streambuf& buffer = *in_.rdbuf();
  if (length > kLargestBody) {
    // Read past, so that the next message is found where it starts; an
    // absurd length runs to the end of the stream, which ends reading as for
    // any cut body.
    for (std::size_t left = length; left > 0;) {
      const auto piece = static_cast<std::streamsize>(std::min<std::size_t>(left, 1 << 20));
      in_.ignore(piece);
      if (in_.gcount() < piece) return {};
      left -= static_cast<std::size_t>(piece);
    }
    return {Frame::Kind::kTooLarge, {}, "a message of " + std::to_string(length) + " bytes, over the limit of " +
                                            std::to_string(kLargestBody)};
  }
  Frame frame{Frame::Kind::kMessage, {}, {}};
  // In pieces, so that an announced length without the bytes behind it
  // costs no more memory than the bytes that came.
  constexpr std::size_t kPiece = 64 * 1024;
  while (frame.body.size() < length) {
    const std::size_t piece = std::min(kPiece, length - frame.body.size());
    const std::size_t before = frame.body.size();
    frame.body.resize(before + piece);
    const auto got = buffer.sgetn(frame.body.data() + before, static_cast<std::streamsize>(piece));
    if (got < static_cast<std::streamsize>(piece)) {
      in_.setstate(std::ios::eofbit);
      return {};
    }
  }
  return frame;
}

void writeFrame(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace pairnet::lsp
