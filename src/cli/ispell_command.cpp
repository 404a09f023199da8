/*
 * Turns an ispell-style command line into a served pipe conversation. One function decides from
 * the raw arguments whether this mode is wanted; the other parses them into a single options
 * struct, then either prints the banner or opens a lexicon, builds a dictionary on it and lets the
 * protocol object answer the input stream. The dictionary is declared before the protocol because
 * it must outlive it. Problems are reported on the error stream where they are found, and only an
 * exit status is passed up.
 */
#include "cli/ispell_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/errors.h"
#include "cli/ispell_protocol.h"
#include "cli/open_network.h"
#include "network/messages.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "spelling/network_dictionary.h"

namespace pairnet::cli {
namespace {

// Starts at the defaults and is overwritten as options are met, so the last one given wins: "-d a
// --master=b" leaves `network` as "b".
struct IspellOptions {
  bool pipe = false;
  bool version = false;
  std::optional<std::string> network;  // nothing: found as cli/network_location.h says
  std::optional<std::string> personal;
  SuggesterOptions suggester;
  bool noCache = false;
};

// ispell's options that change nothing here.
constexpr std::string_view kIgnoredFlags = "mBCPSxbMNtnH";
// ispell's options that take a value that changes nothing here.
constexpr std::string_view kIgnoredValues = "WwTL";
// Compared as prefixes with the "=" included: "--lang=en" is accepted, while "--lang" with its
// value apart is a usage error.
constexpr std::string_view kIgnoredLong[] = {"--lang=", "--sug-mode=", "--dict-dir="};

// Takes a copy to lower it in place, so "UTF-8" and "Utf8" both pass. The lambda's unsigned char
// keeps bytes above 0x7F from reaching tolower as negative values, for which it is undefined.
bool isUtf8(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name == "utf-8" || name == "utf8";
}

// Hands back the status so that callers can report and leave in one return statement.
int usageError(std::ostream& err, std::string_view message) {
  complain(err, message);
  err << msg::kSeeHelp;
  return kUsageError;
}

// Parses `arguments` into `options`; a usage error's exit status otherwise.
std::optional<int> parse(const std::vector<std::string>& arguments, IspellOptions& options, std::ostream& err) {
  // An index rather than a range loop, since an option whose value stands apart moves `i` past
  // that value.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // The value of "-dNETWORK" or "-d NETWORK".
    const auto value = [&](std::string& into) -> bool {
      if (arg.size() > 2) {
        into = arg.substr(2);
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      // Takes the next argument whatever it looks like, even one starting with "-"; advancing `i`
      // keeps the loop from parsing it as an option.
      into = arguments[++i];
      return true;
    };
    const auto needsValue = [&] {
      return usageError(err, std::string(msg::kIspellOptionNeedsValue) + arg.substr(0, 2) +
                                 std::string(msg::kIspellNeedsValueEnd));
    };
    const auto wrongEncoding = [&](const std::string& given) {
      return usageError(err, given + std::string(msg::kIspellOnlyUtf8));
    };
    std::string text;
    if (arg.empty()) continue;  // a client's placeholder for an option it leaves out
    if (arg == "-a") {
      options.pipe = true;
    } else if (arg == "-v" || arg == "-vv") {
      options.version = true;
    } else if (arg.rfind("--encoding=", 0) == 0) {
      if (!isUtf8(arg.substr(11))) return wrongEncoding(arg);
    } else if (arg.rfind("--master=", 0) == 0) {
      options.network = arg.substr(9);
    } else if (arg == "--no-cache") {
      options.noCache = true;
    } else if (arg.rfind("--personal=", 0) == 0) {
      options.personal = arg.substr(11);
    } else if (arg.rfind("--keyboard=", 0) == 0) {
      // A long option of pairnet's own, which no ispell client passes.
      const std::optional<Keyboard> keyboard = keyboardNamed(arg.substr(11));
      if (!keyboard) return usageError(err, arg + std::string(msg::kUnknownKeyboard));
      options.suggester.keyboard = *keyboard;
    } else if (std::any_of(std::begin(kIgnoredLong), std::end(kIgnoredLong),
                           [&](std::string_view prefix) { return arg.rfind(prefix, 0) == 0; })) {
    } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      const char option = arg[1];
      // Ignored options with a value go the same way as the real ones so that the value is
      // consumed: in "-W 3" the "3" left behind would itself be refused as unknown.
      if (option == 'd' || option == 'p' || option == 'i' || kIgnoredValues.find(option) != std::string_view::npos) {
        if (!value(text)) return needsValue();
        if (option == 'd') options.network = text;
        if (option == 'p') options.personal = text;
        if (option == 'i' && !isUtf8(text)) return wrongEncoding("-i " + text);
      } else if (arg.size() == 2 && kIgnoredFlags.find(option) != std::string_view::npos) {
      } else {
        // Flags cannot be bundled: "-m" is ignored above because its length is 2, but "-mB" ends
        // here.
        return usageError(err, std::string(msg::kIspellUnknownOption) + arg);
      }
    } else {
      return usageError(err, std::string(msg::kIspellUnknownOption) + arg);
    }
  }
  // Nothing means success here; a value is the exit status to end with.
  return std::nullopt;
}

}  // namespace

// The first telling argument wins: "-a check" is this mode, "check -a" is not. A version flag
// counts in first place only.
bool asksForIspell(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && (arguments[0] == "-v" || arguments[0] == "-vv")) return true;
  for (const std::string& arg : arguments) {
    if (arg == "learn" || arg == "compile" || arg == "correct" || arg == "suggest" || arg == "check" ||
        arg == "lsp") {
      return false;
    }
    if (arg == "-a") return true;
  }
  return false;
}

int runIspell(const std::vector<std::string>& arguments, Io io) {
  IspellOptions options;
  if (const std::optional<int> failed = parse(arguments, options, io.err)) return *failed;
  // Answered before any network is looked for, so the version can be asked where none is
  // installed.
  if (options.version) {
    io.out << IspellProtocol::banner();
    io.out.flush();
    // The flush comes first because a buffered write may fail only then, and the stream's state
    // decides the status.
    return io.out ? kSuccess : kFileFailure;
  }
  const std::optional<Lexicon> lexicon =
      locateAndOpenLexicon(options.network, io.environment, io.err, !options.noCache);
  if (!lexicon) return kFileFailure;
  NetworkDictionary dictionary(*lexicon, options.personal, options.suggester);
  // Done before the protocol writes its banner, so a client never sees a greeting from a session
  // that cannot start.
  if (const Status read = dictionary.readPersonalWords(); !read) {
    complain(io.err, read);
    return kFileFailure;
  }
  IspellProtocol protocol(dictionary, &io.err);
  protocol.run(io.in, io.out);
  // The conversation ends either at the end of input or when output fails; the stream's state
  // tells which.
  if (!io.out) {
    complain(io.err, msg::kStandardOutputCannotWrite);
    return kFileFailure;
  }
  return kSuccess;
}

}  // namespace pairnet::cli
