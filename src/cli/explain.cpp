/*
 * Rebuilds a readable account from the console text that a correction writes. explanationOf hands
 * an ExplainingSink to the corrector; the sink gathers each line in pieces, and when the line
 * ends, recognizes it by its prefix and adds to the account. The answer comes from the returned
 * Correction instead, so it is added after the run.
 */
#include "cli/explain.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "pairnet/sink.h"

namespace pairnet::cli {
namespace {

constexpr std::size_t kBestShown = 10;
constexpr std::string_view kRecognized = "Recognized: ";
constexpr std::string_view kCertainty = "Certainty: ";
constexpr std::string_view kNewWord = "New Word: ";

// The words of a line, split at blanks.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < line.size()) {
    // Without a further blank, find gives npos, and min turns that into the end of the line.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Turns the console lines of one word into the account, line by line.
class ExplainingSink : public Sink {
 public:
  void write(std::string_view text) override {
    // A rating line can list every word of a dictionary: keep its start.
    if (line_.size() < kKeptBytes) line_.append(text.substr(0, kKeptBytes - line_.size()));
  }
  void endLine() override {
    // take must run before previous_ is replaced: a certainty line needs the line before it, not
    // itself.
    take(line_);
    previous_ = line_;
    line_.clear();
  }
  std::string text() const { return out_.str(); }

 private:
  static constexpr std::size_t kKeptBytes = 64 * 1024;

  void take(const std::string& line) {
    const std::string_view view(line);
    if (view.starts_with(kRecognized)) {
      std::string pairs;
      for (const std::string_view token : fields(view.substr(kRecognized.size()))) {
        // Tokens that are not exactly two bytes long are passed over.
        if (token.size() == 2) pairs.append(pairs.empty() ? "" : " ").append(token);
      }
      out_ << "  confirmed pairs: " << (pairs.empty() ? "none" : pairs) << '\n';
    } else if (view.starts_with(kCertainty)) {
      // The line before a certainty is the rating line ("word N%  " each).
      const std::vector<std::string_view> rated = fields(previous_);
      std::string best;
      // Fields come in twos, word then percentage: "cat 80%  car 12%  " gives "cat 80%, car 12%".
      // A word left without its percentage is dropped, and i / 2 counts the words shown.
      for (std::size_t i = 0; i + 1 < rated.size() && i / 2 < kBestShown; i += 2) {
        best.append(best.empty() ? "" : ", ").append(rated[i]).append(" ").append(rated[i + 1]);
      }
      out_ << "  best words: " << (best.empty() ? "none" : best) << '\n';
      out_ << "  certainty: " << view.substr(kCertainty.size()) << '\n';
    } else if (view.starts_with(kNewWord)) {
      std::string letters;
      for (const std::string_view token : fields(view.substr(kNewWord.size()))) {
        // The letters are joined without blanks, so "* c a t *" becomes "cat".
        if (token != "*") letters.append(token);
      }
      out_ << "new word tried: " << letters << '\n';
    }
  }

  std::string line_;
  std::string previous_;
  std::ostringstream out_;
};

}  // namespace

std::string explanationOf(Corrector& corrector, const std::string& word) {
  ExplainingSink sink;
  const Correction c = corrector.correct(word, &sink);
  std::string account = "word: " + word + "\n" + sink.text();
  account += "answer: " + c.answer + (c.sure ? " (sure)" : " (not sure: certainty below 75)") + "\n\n";
  return account;
}

}  // namespace pairnet::cli
