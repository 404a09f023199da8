// The language server protocol's base layer: messages on a byte stream, each
// a header block (lines "Name: value" ended by an empty line) and then a body
// of exactly Content-Length bytes.
//
// Reading takes whatever comes and never gives up before the stream ends:
//   - a header block without a valid Content-Length (a line without ":", a
//     value that is not a decimal number, a line too long to be a header) is
//     dropped up to its empty line, and reading goes on with the next block;
//   - a line that holds "Content-Length:" after other bytes (a body that was
//     longer than announced, run into the next header) starts a new block
//     there, so one bad length costs one message, not every later one;
//   - a body longer than kLargestBody is read past and reported, not kept;
//   - the stream ending inside a header or body ends reading quietly.
// Header names are matched in any case; lines may end in "\r\n" or "\n".
// Other headers (Content-Type) are accepted and ignored: UTF-8 is the only
// encoding the protocol has.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace pairnet::lsp {

// A message larger than this is no editor's document; reading one would let
// any peer make the server hold all it sends.
inline constexpr std::size_t kLargestBody = std::size_t{64} << 20;
// A header line longer than this is no header.
inline constexpr std::size_t kLongestHeaderLine = 4096;

struct Frame {
  enum class Kind {
    kMessage,   // body holds the message
    kDropped,   // a header block that names no body; problem says why
    kTooLarge,  // a body over kLargestBody was skipped; problem says how large
    kEnd,       // the stream ended
  };
  Kind kind = Kind::kEnd;
  std::string body;
  std::string problem;
};

class FrameReader {
 public:
  explicit FrameReader(std::istream& in) : in_(in) {}

  // The next message, or why there was none.
  Frame next();

 private:
  // One header line without its line end; false at the end of the stream.
  // `tooLong` tells a line cut at kLongestHeaderLine (the rest is skipped).
  bool readLine(std::string& line, bool& tooLong);

  std::istream& in_;
  // A header line found glued to the end of a bad line, to be read next.
  std::string pending_;
  bool hasPending_ = false;
};

// Writes one message: its header and `body`, then flushes (the client waits
// for each answer).
void writeFrame(std::ostream& out, std::string_view body);

}  // namespace pairnet::lsp
