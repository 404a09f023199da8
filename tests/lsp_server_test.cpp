// The language server (`pairnet lsp`), in process on string streams: the
// handshake and its capabilities, diagnostics at the right ranges in both
// position encodings, incremental changes, code actions, the add-word
// command, and a table of bad input that must each get the protocol's answer
// and leave the server serving.  Then the built program on a learnt network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/framing.h"
#include "lsp/server.h"
#include "lsp/spelling_document_checker.h"
#include "pairnet/network.h"
#include "spelling/network_dictionary.h"
#include "spelling/spell_checker.h"
#include "support/program_run.h"

namespace pairnet {
namespace {
using Json = nlohmann::json;
using namespace testing_support;

// Words end with "*", the form Network::learn is given. A word that a test expects to pass without
// a diagnostic must stand here or in a personal list: "a" is what keeps "a cta" down to the one
// range 2 to 5. The misspellings of the tests, such as "teh", "dgo" and "mta", must stay out of
// it.
constexpr const char* kWords = "the*cat*sat*on*mat*a*dog*and*café*it*was*there*";
constexpr const char* kUri = "file:///tmp/notes.txt";

// The length is counted in bytes, so "é" adds two to it. The body goes out untouched, which lets a
// test send broken JSON or broken UTF-8. A caller with a literal wraps it in std::string, since a
// bare literal converts to both std::string and Json and the call would be ambiguous.
std::string frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
// dump() throws on a string that is not valid UTF-8, so a message with such bytes has to be
// written by hand and passed to the overload above.
std::string frame(const Json& message) { return frame(message.dump()); }

// A "params" member is put in even when the caller gives none, as an empty object. Tests that need
// a message without params, or with null or a string there, build the object themselves.
Json request(int id, const std::string& method, Json params = Json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
Json notification(const std::string& method, Json params = Json::object()) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The message is taken by value, so the caller's copy keeps its id. This is how a test gets an id
// that request() can't give, such as the string "abc", or a second initialize with an id other
// than 1.
Json withId(Json message, Json id) {
  message["id"] = std::move(id);
  return message;
}

// The handshake has id 1, so the other requests of a test take other ids; answerTo expects exactly
// one answer for an id and would fail on a shared one.
Json initializeWith(Json capabilities = Json::object()) {
  return request(1, "initialize", {{"processId", nullptr}, {"capabilities", std::move(capabilities)}});
}
const Json kUtf8Client = {{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}};

// A document opens at version 1, so the changes that follow it count from 2. The language is plain
// text unless told otherwise, which matters because Markdown leaves code out of the check.
std::string opening(const std::string& text, const std::string& uri = kUri, const std::string& language = "plaintext") {
  return frame(notification("textDocument/didOpen",
                            {{"textDocument", {{"uri", uri}, {"languageId", language}, {"version", 1}, {"text", text}}}}));
}

Json position(int line, int character) { return {{"line", line}, {"character", character}}; }
// The arguments run start line, start column, end line, end column, and the end is exclusive. In
// "😀 teh" the character takes columns 0 and 1 in UTF-16 and the space column 2, so range(0, 3, 0,
// 6) covers "teh".
Json range(int line, int start, int endLine, int end) {
  return {{"start", position(line, start)}, {"end", position(endLine, end)}};
}

// What the server wrote, read frame by frame with a parser of the test's
// own; a byte outside a well-formed frame fails the test.
struct Conversation {
  std::vector<Json> messages;
  // Starts at a value that no test expects, so a status that was never set can't pass for the 0 or
  // 1 of a finished run.
  int exitStatus = -1;
  std::string log;

  // The messages that answer request `id`.
  std::vector<Json> answersTo(const Json& id) const {
    std::vector<Json> found;
    for (Json m : messages) {
      // A message with a "method" is a request or notification of the server's own, and its id
      // would be from another numbering, so it does not count as an answer even when the ids are
      // equal.
      if (m.contains("id") && m["id"] == id && !m.contains("method")) found.push_back(m);
    }
    return found;
  }
  // Anything but one answer fails the test, but does not stop it: with no answer at all a null
  // value is returned, and looking up "result" or "error" in it gives null again instead of
  // throwing.
  Json answerTo(const Json& id) const {
    const std::vector<Json> found = answersTo(id);
    EXPECT_EQ(found.size(), 1u) << "answers to " << id.dump() << " in " << Json(messages).dump();
    return found.empty() ? Json() : found.front();
  }
  // The diagnostics published for `uri`, in order.
  std::vector<Json> published(const std::string& uri = kUri) const {
    std::vector<Json> found;
    // Each message is copied on purpose. On a value that is not const, operator[] adds a missing
    // member as null, while on a const one a missing member is undefined behaviour; answers
    // without "params" pass through this loop too.
    for (Json m : messages) {
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) {
        found.push_back(m["params"]["diagnostics"]);
      }
    }
    return found;
  }
};

// Walks the output with `at` on the first byte of a frame. For "Content-Length: 2\r\n\r\n{}" the
// header name takes 16 bytes, the blank line is found at 17, the body starts at 21, and `at` moves
// on to 23, where the next frame must begin or the output must end.
std::vector<Json> framesOf(const std::string& out) {
  std::vector<Json> messages;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::string header = "Content-Length: ";
    EXPECT_EQ(out.compare(at, header.size(), header), 0) << "not a frame at byte " << at << ": " << out.substr(at, 80);
    // The check above only records the failure, and an ASSERT can't be used in a function that
    // returns a value, so the loop has to be left by hand. Going on would read a length from bytes
    // that are not a header.
    if (out.compare(at, header.size(), header) != 0) break;
    const std::size_t end = out.find("\r\n\r\n", at);
    EXPECT_NE(end, std::string::npos);
    if (end == std::string::npos) break;
    const std::size_t length = std::stoul(out.substr(at + header.size(), end - at - header.size()));
    const std::string body = out.substr(end + 4, length);
    EXPECT_EQ(body.size(), length) << "a body cut short";
    // With exceptions turned off, a body that is no JSON comes back as a discarded value, which
    // the next check reports along with the body's text.
    Json message = Json::parse(body, nullptr, false);
    EXPECT_FALSE(message.is_discarded()) << body;
    EXPECT_EQ(message.value("jsonrpc", ""), "2.0") << body;
    messages.push_back(std::move(message));
    at = end + 4 + length;
  }
  return messages;
}

// Input that comes a byte at a time, as from a client that writes each
// message and waits for what it brings: the server never finds a message
// waiting to be read (a std::istringstream holds them all at once).
class TrickleBuffer : public std::streambuf {
 public:
  // The buffer owns the text because underflow hands out pointers into it. It must therefore
  // outlive the stream that reads from it.
  explicit TrickleBuffer(std::string text) : text_(std::move(text)) {}

 protected:
  // The stream calls this when its read area is used up. Each call offers an area of a single
  // byte, so once that byte is taken in_avail() finds nothing, and a server that asks whether more
  // input is waiting is told no. At the end `at_` stays put, so a repeated call gives eof again.
  int_type underflow() override {
    if (at_ >= text_.size()) return traits_type::eof();
    char* byte = text_.data() + at_++;
    setg(byte, byte, byte + 1);
    // to_int_type turns the byte into a non-negative number. Returned as a plain char, the byte
    // 0xFF could be taken for eof and end the input early.
    return traits_type::to_int_type(*byte);
  }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// Decides whether the server can see later messages while it handles one, and so whether several
// changes may be checked together. Tests that count publications depend on it: one for each change
// with kOneByOne, fewer with kAllWaiting.
enum class Arrival { kOneByOne, kAllWaiting };

class LspServer : public ::testing::Test {
 protected:
  // Runs a whole session from the first byte to exit or the end of input, and only then parses
  // what was written. Each call has a new server but the fixture's one checker, so a word added in
  // one call is still known in the next unless usePersonalList comes between them.
  Conversation converse(const std::string& input, bool personalWordList = false,
                        Arrival arrival = Arrival::kOneByOne) {
    TrickleBuffer trickle(input);
    std::istringstream waiting(input);
    std::istream trickling(&trickle);
    std::istream& in = arrival == Arrival::kOneByOne ? trickling : waiting;
    std::ostringstream out;
    std::ostringstream log;
    lsp::Server server(*checker_, {personalWordList, "test"}, log);
    Conversation conversation;
    conversation.exitStatus = server.run(in, out);
    conversation.messages = framesOf(out.str());
    conversation.log = log.str();
    return conversation;
  }

  // From now on, a checker with the personal word list `file`, not yet read.
  void usePersonalList(const std::string& file) { build(file); }
  // Has to follow usePersonalList, which replaces the dictionary and with it all that was read
  // before. Callers assert the result, since a list that could not be read would otherwise show up
  // only as unexpected diagnostics.
  Status readPersonalWords() { return dictionary_->readPersonalWords(); }

 private:
  // Each object is made from the one before it: dictionary, spell checker, document checker. The
  // old ones go in the reverse order before the dictionary is replaced, so that none is left
  // standing on a dictionary that is gone.
  void build(std::optional<std::filesystem::path> personal) {
    checker_.reset();
    spelling_.reset();
    dictionary_ = std::make_unique<NetworkDictionary>(network_, std::move(personal));
    spelling_ = std::make_unique<SpellChecker>(*dictionary_);
    checker_ = std::make_unique<lsp::SpellingDocumentChecker>(*spelling_);
  }

  // Declared before the objects built on it, so it is made first and destroyed last. build()
  // leaves it alone: a change of personal list keeps the learnt words. The constructor calls
  // build() from its body, when all these members exist.
  Network network_ = Network::learn(kWords);
  std::unique_ptr<NetworkDictionary> dictionary_;
  std::unique_ptr<SpellChecker> spelling_;
  std::unique_ptr<lsp::SpellingDocumentChecker> checker_;

 protected:
  LspServer() { build(std::nullopt); }
};

// The diagnostics' ranges as [line, start, end] and the words they cover.
std::vector<std::vector<int>> rangesOf(const Json& diagnostics) {
  std::vector<std::vector<int>> ranges;
  for (Json d : diagnostics) {
    // The triple has room for one line number only, so a diagnostic that ran over a line end would
    // lose its end line without this check.
    EXPECT_EQ(d["range"]["start"]["line"], d["range"]["end"]["line"]);
    ranges.push_back({d["range"]["start"]["line"].get<int>(), d["range"]["start"]["character"].get<int>(),
                      d["range"]["end"]["character"].get<int>()});
  }
  return ranges;
}

TEST_F(LspServer, InitializeAnswersCapabilitiesAndTheEncodingTheClientOffers) {
  struct Case {
    const char* name;
    Json capabilities;
    const char* encoding;
  };
  // UTF-8 is chosen wherever the client's list holds it, and UTF-16 is the fallback, also for a
  // client that says nothing. The last case gives a string where the protocol has an array: it
  // must end in the fallback and not in an error.
  const std::vector<Case> cases = {
      {"no general capabilities", Json::object(), "utf-16"},
      {"utf-8 offered", kUtf8Client, "utf-8"},
      {"utf-8 among others, not first", {{"general", {{"positionEncodings", {"utf-32", "utf-16", "utf-8"}}}}}, "utf-8"},
      {"only utf-16 and utf-32", {{"general", {{"positionEncodings", {"utf-32", "utf-16"}}}}}, "utf-16"},
      {"encodings of the wrong type", {{"general", {{"positionEncodings", "utf-8"}}}}, "utf-16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversation conversation = converse(frame(initializeWith(c.capabilities)) +
                                               frame(notification("initialized")) + frame(request(2, "shutdown")) +
                                               frame(notification("exit")));
    Json result = conversation.answerTo(1)["result"];
    Json capabilities = result["capabilities"];
    EXPECT_EQ(capabilities["positionEncoding"], c.encoding);
    // In the protocol, change kind 2 means incremental: the client sends edited ranges instead of
    // the whole text each time.
    EXPECT_EQ(capabilities["textDocumentSync"], Json({{"openClose", true}, {"change", 2}}));
    EXPECT_EQ(capabilities["codeActionProvider"]["codeActionKinds"], Json({"quickfix"}));
    EXPECT_EQ(capabilities["executeCommandProvider"]["commands"], Json({"pairnet.addWord"}));
    EXPECT_EQ(result["serverInfo"]["name"], "pairnet");
    EXPECT_EQ(conversation.answerTo(2)["result"], nullptr);
    // Four messages went in and two come out, because "initialized" and "exit" are notifications
    // and get no answer.
    EXPECT_EQ(conversation.messages.size(), 2u);
    EXPECT_EQ(conversation.exitStatus, 0);
  }
}

// "café 😀 teh" and more: the astral character is two UTF-16 code units and
// four bytes, "é" one unit and two bytes, so each encoding puts the words
// somewhere else.
TEST_F(LspServer, DiagnosticsStandAtTheWordsInEitherEncoding) {
  const std::string text = "The cat sat.\r\ncafé 😀 Teh dgo\nzzqxv";
  struct Case {
    const char* name;
    Json capabilities;
    std::vector<std::vector<int>> ranges;
  };
  const std::vector<Case> cases = {
      {"utf-16", Json::object(), {{1, 8, 11}, {1, 12, 15}, {2, 0, 5}}},
      {"utf-8", kUtf8Client, {{1, 11, 14}, {1, 15, 18}, {2, 0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversation conversation = converse(frame(initializeWith(c.capabilities)) + opening(text));
    const std::vector<Json> published = conversation.published();
    ASSERT_EQ(published.size(), 1u);
    Json diagnostics = published[0];
    EXPECT_EQ(rangesOf(diagnostics), c.ranges);
    ASSERT_EQ(diagnostics.size(), 3u);
    // The score is matched by its form only, two decimals from 0.00 to 1.00, so a change of the
    // scoring does not break the test. The suggestion must take over the capital of "Teh".
    EXPECT_TRUE(std::regex_match(diagnostics[0]["message"].get<std::string>(), std::regex(R"(Teh: The \((0\.\d\d|1\.00)\))")))
        << diagnostics[0]["message"];
    EXPECT_TRUE(std::regex_match(diagnostics[1]["message"].get<std::string>(), std::regex(R"(dgo: dog \((0\.\d\d|1\.00)\))")))
        << diagnostics[1]["message"];
    EXPECT_EQ(diagnostics[2]["message"], "zzqxv: unknown word");
    for (Json d : diagnostics) {
      EXPECT_EQ(d["source"], "pairnet");
      EXPECT_EQ(d["severity"], 3);
    }
    EXPECT_EQ(conversation.exitStatus, 1) << "the input ended without shutdown";
  }
}

TEST_F(LspServer, ChangesAreAppliedInOrderAndEachStepPublished) {
  // Line 1 is "😀 the cat": "the" starts at UTF-16 column 3.
  const std::string open = frame(initializeWith()) + opening("the cat\n😀 the cat\n");
  const Json incremental = notification(
      "textDocument/didChange",
      {{"textDocument", {{"uri", kUri}, {"version", 2}}},
       {"contentChanges",
        {
            // "the" of line 1 becomes "teh"...
            {{"range", range(1, 3, 1, 6)}, {"text", "teh"}},
            // ...then a word goes in at the end of line 0, its column counted after the first edit.
            {{"range", range(0, 7, 0, 7)}, {"text", " mta"}},
            // ...and a new line is joined to the end of the document.
            {{"range", range(2, 0, 2, 0)}, {"text", "dgo"}},
        }}});
  // A change without a range replaces the whole text, so nothing of the earlier edits is left:
  // only "cta" at columns 2 to 5 is reported.
  const Json whole = notification("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                                              {"contentChanges", {{{"text", "a cta"}}}}});
  // A change past the end of a line is applied at the line's end.
  const Json pastTheEnd = notification(
      "textDocument/didChange",
      {{"textDocument", {{"uri", kUri}, {"version", 4}}}, {"contentChanges", {{{"range", range(0, 99, 0, 99)}, {"text", " wsa"}}}}});
  const Conversation conversation = converse(open + frame(incremental) + frame(whole) + frame(pastTheEnd));
  const std::vector<Json> published = conversation.published();
  // One publication for the opening and one for each didChange. The three edits of the first
  // didChange count as a single step, and since the input trickles in, no two notifications are
  // merged.
  ASSERT_EQ(published.size(), 4u) << conversation.log;
  EXPECT_TRUE(published[0].empty());
  EXPECT_EQ(rangesOf(published[1]), (std::vector<std::vector<int>>{{0, 8, 11}, {1, 3, 6}, {2, 0, 3}}));
  EXPECT_EQ(rangesOf(published[2]), (std::vector<std::vector<int>>{{0, 2, 5}}));
  EXPECT_EQ(rangesOf(published[3]), (std::vector<std::vector<int>>{{0, 2, 5}, {0, 6, 9}}));
  EXPECT_EQ(conversation.messages.back()["params"]["version"], 4);
}

// Changes that are already waiting when one is read (fast typing) are
// applied before the document is checked again, but a request is answered
// only after the diagnostics of what came before it.
TEST_F(LspServer, ChangesWaitingToBeReadAreCheckedOnceAndBeforeARequest) {
  const auto change = [](int version, const std::string& text) {
    return frame(notification("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                                         {"contentChanges", {{{"text", text}}}}}));
  };
  // The opening and versions 2 and 3 are all superseded before the request is reached, so "teh"
  // and "cta" are never published. The request forces a check of "a dgo", and version 4, which
  // comes after it, gets a check of its own.
  const std::string input =
      frame(initializeWith()) + opening("teh") + change(2, "cta") + change(3, "a dgo") +
      frame(request(2, "textDocument/codeAction", {{"textDocument", {{"uri", kUri}}}, {"range", range(0, 2, 0, 5)}})) +
      change(4, "a mta");
  const Conversation conversation = converse(input, false, Arrival::kAllWaiting);
  const std::vector<Json> published = conversation.published();
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(rangesOf(published[0]), (std::vector<std::vector<int>>{{0, 2, 5}}));
  EXPECT_EQ(published[0][0]["message"].get<std::string>().substr(0, 5), "dgo: ");
  EXPECT_EQ(published[1][0]["message"].get<std::string>().substr(0, 5), "mta: ");
  // initialize's answer, the first diagnostics, the code actions, the last.
  ASSERT_EQ(conversation.messages.size(), 4u);
  EXPECT_EQ(conversation.messages[2]["id"], 2);
  // The answer offers "dog", so it was worked out from version 3 even though version 4 was already
  // waiting behind the request.
  EXPECT_EQ(conversation.messages[2]["result"][0]["edit"]["changes"][kUri][0]["newText"], "dog");
}

TEST_F(LspServer, ACloseClearsTheDocumentsDiagnostics) {
  const Conversation conversation =
      converse(frame(initializeWith()) + opening("teh") +
               frame(notification("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}})) +
               frame(request(2, "textDocument/codeAction",
                             {{"textDocument", {{"uri", kUri}}}, {"range", range(0, 0, 0, 3)}, {"context", {{"diagnostics", Json::array()}}}})));
  const std::vector<Json> published = conversation.published();
  // The second publication is an empty list. A client keeps showing the diagnostics it was last
  // sent, so closing has to replace them.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[0].size(), 1u);
  EXPECT_TRUE(published[1].empty());
  // A document that is no longer open gives an empty list of actions and not an error.
  EXPECT_EQ(conversation.answerTo(2)["result"], Json::array());
}

TEST_F(LspServer, MarkdownIsToldByLanguageOrNameAndItsCodeLeftOut) {
  struct Case {
    const char* uri;
    const char* language;
    std::vector<std::vector<int>> ranges;
  };
  // In "`teh` teh" the first word stands at 1 to 4 between backquotes and the second at 6 to 9.
  // Either sign of Markdown is enough: the first case has only the file name, the second only the
  // language. With neither, both words are reported.
  const std::vector<Case> cases = {
      {"file:///a/README.md", "plaintext", {{0, 6, 9}}},
      {"untitled:1", "markdown", {{0, 6, 9}}},
      {"file:///a/notes.txt", "plaintext", {{0, 1, 4}, {0, 6, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    const Conversation conversation = converse(frame(initializeWith()) + opening("`teh` teh", c.uri, c.language));
    ASSERT_EQ(conversation.published(c.uri).size(), 1u);
    EXPECT_EQ(rangesOf(conversation.published(c.uri)[0]), c.ranges);
  }
}

TEST_F(LspServer, CodeActionsOfferEachSuggestionAndTheAddWordCommand) {
  const std::string text = "😀 teh cat\nthe dgo";
  const auto ask = [&](int id, const Json& at) {
    return frame(request(id, "textDocument/codeAction",
                         {{"textDocument", {{"uri", kUri}}}, {"range", at}, {"context", {{"diagnostics", Json::array()}}}}));
  };
  const Conversation conversation =
      converse(frame(initializeWith()) + opening(text) + ask(2, range(0, 3, 0, 6)) +
               ask(3, range(0, 6, 0, 6)) /* the cursor just after "teh" */ + ask(4, range(0, 7, 0, 10)) +
               ask(5, range(0, 0, 1, 7)) + ask(6, range(0, 4, 0, 4)), true);
  Json actions = conversation.answerTo(2)["result"];
  ASSERT_GE(actions.size(), 2u) << actions.dump();
  Json first = actions[0];
  EXPECT_EQ(first["kind"], "quickfix");
  EXPECT_EQ(first["isPreferred"], true);
  EXPECT_TRUE(std::regex_match(first["title"].get<std::string>(), std::regex(R"(Replace "teh" with "the" \(\d\.\d\d\))")))
      << first["title"];
  EXPECT_EQ(first["edit"]["changes"][kUri], Json::array({{{"range", range(0, 3, 0, 6)}, {"newText", "the"}}}));
  EXPECT_EQ(first["diagnostics"][0]["range"], range(0, 3, 0, 6));
  // The first action was checked above and the last one adds the word and has no edit, so both
  // ends are left out. Writing i + 1 < size() avoids size() - 1, which wraps around for an empty
  // list.
  for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
    EXPECT_EQ(actions[i]["isPreferred"], false);
    EXPECT_EQ(actions[i]["edit"]["changes"][kUri][0]["range"], range(0, 3, 0, 6));
  }
  Json add = actions.back();
  EXPECT_EQ(add["title"], "Add \"teh\" to the personal word list");
  EXPECT_EQ(add["command"]["command"], "pairnet.addWord");
  EXPECT_EQ(add["command"]["arguments"], Json::array({"teh"}));
  EXPECT_FALSE(add.contains("edit"));

  // The whole lists are compared, so a cursor must bring the same edits, scores and diagnostics as
  // the full selection, in the same order.
  EXPECT_EQ(conversation.answerTo(3)["result"], actions) << "a cursor at the word's end touches it";
  EXPECT_EQ(conversation.answerTo(4)["result"], Json::array()) << "\"cat\" is known";
  // Both unknown words, in document order.
  Json both = conversation.answerTo(5)["result"];
  ASSERT_FALSE(both.empty());
  EXPECT_EQ(both.front()["diagnostics"][0]["range"], range(0, 3, 0, 6));
  EXPECT_EQ(both.back()["command"]["arguments"], Json::array({"dgo"}));
  EXPECT_EQ(conversation.answerTo(6)["result"], actions) << "a cursor inside the word";
}

TEST_F(LspServer, AddingAWordRepublishesEveryOpenDocumentAndKeepsTheWord) {
  ScratchDir dir;
  usePersonalList(dir.file("words.txt").string());
  // The session below runs with the personal word list option off, and the command must be carried
  // out all the same.
  const Json add = request(2, "workspace/executeCommand", {{"command", "pairnet.addWord"}, {"arguments", {"zorb"}}});
  const Conversation conversation = converse(frame(initializeWith()) + opening("zorb teh") +
                                             opening("a zorb", "file:///b.md") + frame(add) +
                                             frame(request(3, "shutdown")) + frame(notification("exit")));
  EXPECT_EQ(conversation.answerTo(2)["result"], nullptr);
  ASSERT_EQ(conversation.published().size(), 2u);
  EXPECT_EQ(rangesOf(conversation.published()[0]), (std::vector<std::vector<int>>{{0, 0, 4}, {0, 5, 8}}));
  // Before the command "zorb" at 0 to 4 and "teh" at 5 to 8 were reported; now only "teh" is. The
  // second document had no other unknown word, so its new list is empty but must still be sent.
  EXPECT_EQ(rangesOf(conversation.published()[1]), (std::vector<std::vector<int>>{{0, 5, 8}}));
  ASSERT_EQ(conversation.published("file:///b.md").size(), 2u);
  EXPECT_TRUE(conversation.published("file:///b.md")[1].empty());
  EXPECT_EQ(dir.read("words.txt"), "zorb\n");
  EXPECT_EQ(conversation.exitStatus, 0);

  // A new session with the same list knows the word from the start.
  usePersonalList(dir.file("words.txt").string());
  ASSERT_TRUE(readPersonalWords());
  const Conversation again = converse(frame(initializeWith()) + opening("zorb teh"));
  EXPECT_EQ(rangesOf(again.published().at(0)), (std::vector<std::vector<int>>{{0, 5, 8}}));
}

// The words an editor shows are those `pairnet check` shows: a part of an
// identifier is known when the whole word is.
TEST_F(LspServer, IdentifiersAreCheckedByTheirPartsUnlessKnownWhole) {
  ScratchDir dir;
  dir.write("words.txt", "McDonald\n");
  usePersonalList(dir.file("words.txt").string());
  ASSERT_TRUE(readPersonalWords());
  // "catSat" passes because both its parts are known. "dogRna" starts at 16 and only "Rna", 19 to
  // 22, is reported; of "the_cta", which starts at 23, only "cta", 27 to 30. "McDonald" is in the
  // list as a whole, so its parts are not looked at.
  const Conversation conversation = converse(frame(initializeWith()) + opening("McDonald catSat dogRna the_cta"));
  ASSERT_EQ(conversation.published().size(), 1u);
  EXPECT_EQ(rangesOf(conversation.published()[0]), (std::vector<std::vector<int>>{{0, 19, 22}, {0, 27, 30}}));
}

TEST_F(LspServer, AWordThatCannotBeKeptIsKnownForTheSessionAndTheFailureAnswered) {
  ScratchDir dir;
  // The folder does not exist, so the file can't be written when the word is added.
  usePersonalList(dir.file("no-such-folder/words.txt").string());
  const Json add = request(2, "workspace/executeCommand", {{"command", "pairnet.addWord"}, {"arguments", {"zorb"}}});
  const Conversation conversation = converse(frame(initializeWith()) + opening("zorb") + frame(add));
  EXPECT_EQ(conversation.answerTo(2)["error"]["code"], -32603);
  EXPECT_NE(conversation.answerTo(2)["error"]["message"].get<std::string>().find("words.txt"), std::string::npos);
  // The failure concerns only the file. The word is still taken into the dictionary, and the
  // document is published again without it.
  ASSERT_EQ(conversation.published().size(), 2u);
  EXPECT_TRUE(conversation.published()[1].empty());
}

// Each input is followed by a request that must still be answered: the
// server goes on after every one of them.
TEST_F(LspServer, BadInputGetsTheProtocolsAnswerAndTheServerGoesOn) {
  const std::string init = frame(initializeWith());
  // Answered with a result only by a server that is initialized, not yet shut down and again
  // reading at the start of a frame, so it tests the state and the framing at once.
  const std::string probe = frame(request(99, "shutdown"));
  struct Case {
    const char* name;
    std::string input;  // sent after initialize unless it starts a session of its own
    std::vector<std::pair<Json, int>> errors;  // (id, code) of the error answers expected, in order
    bool initialize = true;
  };
  // One byte over the limit, and the body is really sent: the server has to pass over all of it to
  // find the probe's header behind it.
  const std::string huge(lsp::kLargestBody + 1, ' ');
  // A broken header gets no answer. A body that is no JSON gets -32700, and JSON that is no valid
  // request gets -32600, both with a null id unless a usable one could be read. In "{}}}}" the
  // length covers "{}", which is answered, and the remaining "}}}" runs into the probe's header,
  // from which the server must recover.
  const std::vector<Case> cases = {
      {"a header line without a colon", "Content-Lenght 12\r\n\r\n", {}},
      {"a length that is no number", "Content-Length: twelve\r\n\r\n", {}},
      {"a negative length", "Content-Length: -5\r\n\r\n", {}},
      {"two lengths", "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", {}},
      {"a header line over the limit", std::string(5000, 'x') + "\r\n\r\n", {}},
      {"no length at all", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n", {}},
      {"a body longer than its length runs into the next header",
       "Content-Length: 2\r\n\r\n{}}}}", {{nullptr, -32600}}},
      {"a body over the size limit", "Content-Length: " + std::to_string(huge.size()) + "\r\n\r\n" + huge,
       {{nullptr, -32600}}},
      {"headers in another case and bare line feeds", "content-length: 2\ncontent-type: x\n\n{}", {{nullptr, -32600}}},
      {"no JSON", frame(std::string("{\"jsonrpc\": \"2.0\", \"id\": 5, ")), {{nullptr, -32700}}},
      {"invalid UTF-8 in a string", frame(std::string("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"a\xff\"}")),
       {{nullptr, -32700}}},
      {"an array", frame(std::string("[1, 2]")), {{nullptr, -32600}}},
      {"a number", frame(std::string("42")), {{nullptr, -32600}}},
      {"no jsonrpc member", frame(Json{{"id", 5}, {"method", "shutdown"}}), {{5, -32600}}},
      {"an id that is an object", frame(Json{{"jsonrpc", "2.0"}, {"id", {{"a", 1}}}, {"method", "x"}}),
       {{nullptr, -32600}}},
      {"a method that is no string", frame(Json{{"jsonrpc", "2.0"}, {"id", 5}, {"method", 7}}), {{5, -32600}}},
      {"params that are a string", frame(Json{{"jsonrpc", "2.0"}, {"id", 5}, {"method", "x"}, {"params", "p"}}),
       {{5, -32600}}},
      {"an unknown request", frame(request(5, "textDocument/hover")), {{5, -32601}}},
      {"an unknown notification", frame(notification("workspace/didChangeConfiguration")), {}},
      {"a $/ notification", frame(notification("$/cancelRequest", {{"id", 1}})), {}},
      {"a $/ request", frame(request(5, "$/somethingNew")), {{5, -32601}}},
      {"a response", frame(Json{{"jsonrpc", "2.0"}, {"id", 5}, {"result", nullptr}}), {}},
      {"a string id", frame(withId(request(0, "nothing"), "abc")), {{"abc", -32601}}},
      {"a second initialize", frame(withId(initializeWith(), 5)), {{5, -32600}}},
      {"a request before initialize", frame(request(5, "textDocument/codeAction")), {{5, -32002}}, false},
      {"a code action without a range",
       frame(request(5, "textDocument/codeAction", {{"textDocument", {{"uri", kUri}}}})), {{5, -32602}}},
      {"a negative position",
       frame(request(5, "textDocument/codeAction", {{"textDocument", {{"uri", kUri}}}, {"range", range(0, -1, 0, 2)}})),
       {{5, -32602}}},
      {"an unknown command", frame(request(5, "workspace/executeCommand", {{"command", "rm"}})), {{5, -32602}}},
      {"the add-word command without a word",
       frame(request(5, "workspace/executeCommand", {{"command", "pairnet.addWord"}, {"arguments", {3}}})),
       {{5, -32602}}},
      {"a change to a document not open",
       frame(notification("textDocument/didChange", {{"textDocument", {{"uri", "file:///x"}}}, {"contentChanges", Json::array()}})),
       {}},
      {"a didOpen without text",
       frame(notification("textDocument/didOpen", {{"textDocument", {{"uri", kUri}}}})), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that must arrive before the handshake goes first, and the handshake and the probe
    // follow it. Either way the session has one valid initialize and one probe, so the checks
    // below are the same for all cases.
    const std::string input = (c.initialize ? init : "") + c.input +
                              (c.initialize ? probe : init + probe);
    const Conversation conversation = converse(input, false, Arrival::kAllWaiting);
    std::vector<std::pair<Json, int>> errors;
    for (Json m : conversation.messages) {
      // Only errors are collected, in the order they were written, so an unexpected extra error
      // fails the comparison just as a missing one does.
      if (m.contains("error")) errors.emplace_back(m["id"], m["error"]["code"].get<int>());
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(conversation.answerTo(99)["result"], nullptr);
    EXPECT_TRUE(conversation.published().empty()) << "nothing was opened";
  }
}

TEST_F(LspServer, NotificationsBeforeInitializeAndRequestsAfterShutdownAreRefused) {
  const Conversation conversation =
      converse(opening("teh") + frame(initializeWith()) + frame(request(2, "shutdown")) + opening("teh") +
               frame(request(3, "textDocument/codeAction")) + frame(request(4, "shutdown")) +
               frame(notification("exit")) + frame(request(5, "shutdown")));
  EXPECT_TRUE(conversation.published().empty());
  EXPECT_EQ(conversation.answerTo(3)["error"]["code"], -32600);
  EXPECT_EQ(conversation.answerTo(4)["error"]["code"], -32600);
  // answersTo is used here because answerTo would count the missing answer as a failure.
  EXPECT_TRUE(conversation.answersTo(5).empty()) << "nothing is read after exit";
  EXPECT_EQ(conversation.exitStatus, 0);
}

TEST_F(LspServer, TheExitStatusTellsWhetherShutdownCameFirst) {
  struct Case {
    const char* name;
    std::string input;
    int status;
  };
  // The status is 0 exactly when a shutdown was handled, whether the session then ends by exit or
  // by the end of input. The last cases end inside a frame: the server must stop with 1 and
  // neither wait nor answer.
  const std::vector<Case> cases = {
      {"shutdown, exit", frame(initializeWith()) + frame(request(2, "shutdown")) + frame(notification("exit")), 0},
      {"shutdown, end of input", frame(initializeWith()) + frame(request(2, "shutdown")), 0},
      {"shutdown with params null, exit",
       frame(initializeWith()) + frame(Json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}, {"params", nullptr}}) +
           frame(Json{{"jsonrpc", "2.0"}, {"method", "exit"}}),
       0},
      {"exit without shutdown", frame(initializeWith()) + frame(notification("exit")), 1},
      {"exit before initialize", frame(notification("exit")), 1},
      {"end of input", frame(initializeWith()), 1},
      {"nothing at all", "", 1},
      {"a body cut short by the end", "Content-Length: 100\r\n\r\n{\"jsonrpc\"", 1},
      {"an absurd length", "Content-Length: 99999999999999999999999999\r\n\r\n{}", 1},
      {"a header cut short", "Content-Len", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversation conversation = converse(c.input);
    EXPECT_EQ(conversation.exitStatus, c.status);
    for (Json m : conversation.messages) EXPECT_FALSE(m.contains("error")) << m.dump();
  }
}

// The built program: its failures before the protocol starts, and a session.
TEST(LspCommand, AMissingNetworkOrPersonalListIsToldOnStandardErrorOnly) {
  ScratchDir dir;
  const CommandRun noNetwork = runCommand(dir, {"lsp", "-n", "missing.net"}, frame(initializeWith()));
  EXPECT_EQ(noNetwork.exitStatus, 1);
  // Standard output belongs to the protocol, and plain text there would be read by a client as a
  // broken frame.
  EXPECT_EQ(noNetwork.output, "");
  EXPECT_NE(noNetwork.errors.find("missing.net"), std::string::npos) << noNetwork.errors;

  dir.write("Text.txt", "the*cat*");
  ASSERT_EQ(runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  // A folder exists but can't be read as a list of words. A list that is merely missing is no
  // failure, as the next test shows with "mine.txt".
  std::filesystem::create_directory(dir.file("folder"));
  const CommandRun badList = runCommand(dir, {"lsp", "-p", "folder"}, frame(initializeWith()));
  EXPECT_EQ(badList.exitStatus, 1);
  EXPECT_EQ(badList.output, "");
  EXPECT_NE(badList.errors.find("folder"), std::string::npos) << badList.errors;
}

TEST(LspCommand, ServesASessionOnStandardInputAndOutput) {
  ScratchDir dir;
  dir.write("Text.txt", "the*cat*sat*");
  ASSERT_EQ(runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  const std::string input = frame(initializeWith()) + frame(notification("initialized")) + opening("the cta sat") +
                            frame(request(2, "shutdown")) + frame(notification("exit"));
  const CommandRun run = runCommand(dir, {"lsp", "-p", "mine.txt"}, input);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::vector<Json> messages = framesOf(run.output);
  // The answer to initialize, the diagnostics and the answer to shutdown, in that order, which is
  // why the diagnostics are read from index 1.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1]["params"]["diagnostics"][0]["range"], range(0, 4, 0, 7));
  EXPECT_TRUE(std::regex_match(messages[1]["params"]["diagnostics"][0]["message"].get<std::string>(),
                               std::regex(R"(cta: cat \(\d\.\d\d\))")));
}

TEST(LspCommand, TheKeyboardOptionChoosesTheNeighbouringKeys) {
  ScratchDir dir;
  // Each word differs from "xote" in its first letter only, so the spelling alone does not favour
  // one of them and the distance between keys has to decide.
  dir.write("Text.txt", "wote*zote*yote*");
  ASSERT_EQ(runCommand(dir, {"learn", "-q"}).exitStatus, 0);
  const std::string input = frame(initializeWith()) + frame(notification("initialized")) + opening("xote") +
                            frame(request(2, "shutdown")) + frame(notification("exit"));
  // The key to the left of "x" is "z" on qwerty, "y" on qwertz and "w" on azerty. The network is
  // learnt once, so the layout is all that differs between the runs. Only the first entry names
  // std::pair; the others take their type from it.
  for (const auto& [layout, first] : {std::pair{"qwerty", "zote"}, {"qwertz", "yote"}, {"azerty", "wote"}}) {
    const CommandRun run = runCommand(dir, {"lsp", "--keyboard", layout}, input);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const std::vector<Json> messages = framesOf(run.output);
    ASSERT_EQ(messages.size(), 3u) << layout;
    // Only the start of the message is compared, so the score that follows the suggestion is left
    // open.
    EXPECT_TRUE(messages[1]["params"]["diagnostics"][0]["message"].get<std::string>().starts_with(
        std::string("xote: ") + first))
        << layout;
  }
}

}  // namespace
}  // namespace pairnet
