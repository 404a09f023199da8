// Scores a spelling checker's suggestions against a set made by make_dev_set
// (lines "misspelling<TAB>intended", a third column naming the kind allowed): how often the intended word comes first,
// comes in the first five, comes at all, its mean rank, and for pairnet how
// well the confidence of the first suggestion matches how often it is right.
//
// Usage: score_suggestions DEVSET FORMAT OUTPUT
//   FORMAT pairnet  OUTPUT is `pairnet suggest --format tsv` on the set's
//                   misspellings: one line per word, in order, "typed<TAB>1|0"
//                   then each suggestion and its confidence, tab-separated
//   FORMAT ispell   OUTPUT is the `-a` pipe output of aspell or hunspell fed
//                   one "^misspelling" line per word: a version banner, then
//                   for each line "*", "+ root" or "-" (known), "& word n
//                   offset: s1, s2, ..." or "# word offset" (misspelt, no
//                   suggestion), ending with an empty line
//
// How answers count:
//   - Words are compared exactly, case included; "top1_nocase" is the top-1
//     figure ignoring ASCII case, as a side figure.
//   - A misspelling the tool calls known counts as wrong for top-1, top-5 and
//     found: no misspelling of the set is a word of the list, so a tool that
//     accepts one has missed it (aspell's and hunspell's dictionaries differ
//     from the list).  They are also shown apart as "known".
//   - When aspell or hunspell split a line into several words, the first word
//     they call misspelt gives the answer; a line of words all known is known.
//     Answers about a token other than the whole misspelling (a trailing
//     apostrophe is not part of a word for them) still count, and are shown
//     as "other_token".
//   - Mean rank is over the words whose intended word is in the list, 1 first.
//   - Calibration (pairnet only): the misspellings with a first suggestion, in
//     bins of its confidence [0,0.1), [0.1,0.2) ... [0.9,1.0]; in each bin the
//     mean confidence, the share of first suggestions that are right and the
//     difference in points; "!" marks a bin of 50 words or more whose
//     difference exceeds 5 points.
//
// A set labelled with each misspelling's kind (make_dev_set --label) also
// gets "words.KIND", "top1.KIND" and "top5.KIND" for each kind.
//
// The output is one "name value" pair a line (what a script reads), then the
// calibration table.  Exit status 1 when OUTPUT does not answer every word of
// the set in order, 2 on bad usage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
  std::string typed;
  std::string intended;
  std::string kind;  // make_dev_set's label, when the set has one
};

struct Answer {
  bool known = false;
  std::vector<std::string> words;
  std::optional<long> topThousandths;  // pairnet: confidence of words[0] in thousandths
  bool otherToken = false;             // ispell: the answer is about another token
};

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return parts;
    start = at + separator.size();
  }
}

void chomp(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

bool fail(const std::string& message) {
  std::cerr << "score_suggestions: " << message << "\n";
  return false;
}

bool readSet(const char* path, std::vector<Case>& cases) {
  std::ifstream in(path);
  if (!in) return fail(std::string("cannot read ") + path);
  std::string line;
  while (std::getline(in, line)) {
    chomp(line);
    if (line.empty()) continue;
    const auto parts = split(line, "\t");
    if ((parts.size() != 2 && parts.size() != 3) || parts[0].empty() || parts[1].empty())
      return fail(std::string(path) + ": not \"misspelling<TAB>intended[<TAB>kind]\": " + line);
    cases.push_back({parts[0], parts[1], parts.size() == 3 ? parts[2] : std::string()});
  }
  return true;
}

// Confidence "0.873" as 873; nullopt when it is not a number in [0, 1].
std::optional<long> thousandths(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value >= 0 && value <= 1)) return std::nullopt;
  return std::lround(value * 1000);
}

bool readPairnet(const char* path, const std::vector<Case>& cases, std::vector<Answer>& answers) {
  std::ifstream in(path);
  if (!in) return fail(std::string("cannot read ") + path);
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    chomp(line);
    ++number;
    const std::string where = std::string(path) + ":" + std::to_string(number) + ": ";
    const auto fields = split(line, "\t");
    if (fields.size() < 2 || fields.size() % 2 != 0 || (fields[1] != "0" && fields[1] != "1"))
      return fail(where + "not \"word<TAB>1|0\" and pairs of suggestion and confidence: " + line);
    if (answers.size() >= cases.size()) return fail(where + "more answers than the set has words");
    if (fields[0] != cases[answers.size()].typed)
      return fail(where + "answers \"" + fields[0] + "\" where the set has \"" + cases[answers.size()].typed + "\"");
    Answer answer;
    answer.known = fields[1] == "1";
    for (std::size_t i = 2; i < fields.size(); i += 2) {
      const auto confidence = thousandths(fields[i + 1]);
      if (!confidence) return fail(where + "confidence not in [0, 1]: " + fields[i + 1]);
      if (i == 2) answer.topThousandths = confidence;
      answer.words.push_back(fields[i]);
    }
    answers.push_back(std::move(answer));
  }
  return true;
}

bool readIspell(const char* path, const std::vector<Case>& cases, std::vector<Answer>& answers) {
  std::ifstream in(path);
  if (!in) return fail(std::string("cannot read ") + path);
  std::string line;
  std::size_t number = 0;
  std::vector<std::string> block;
  auto close = [&]() {
    if (answers.size() >= cases.size()) return fail(std::string(path) + ": more answers than the set has words");
    Answer answer;
    answer.known = true;
    for (const auto& entry : block) {
      if (entry[0] != '&' && entry[0] != '#') continue;  // "*", "+ root", "-": known
      answer.known = false;
      const auto head = split(entry.substr(0, entry.find(':')), " ");
      answer.otherToken = head.size() < 2 || head[1] != cases[answers.size()].typed;
      if (entry[0] == '&') {
        const auto colon = entry.find(": ");
        if (colon == std::string::npos) return fail(std::string(path) + ": no list after \"& ...:\": " + entry);
        answer.words = split(std::string_view(entry).substr(colon + 2), ", ");
      }
      break;
    }
    answers.push_back(std::move(answer));
    block.clear();
    return true;
  };
  while (std::getline(in, line)) {
    chomp(line);
    ++number;
    if (number == 1 && line.rfind("@(#)", 0) == 0) continue;  // the version banner
    if (line.empty()) {
      if (!close()) return false;
    } else {
      block.push_back(line);
    }
  }
  if (!block.empty()) return fail(std::string(path) + ": the last answer has no closing empty line");
  return true;
}

std::string lowerAscii(std::string word) {
  for (auto& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}

double percent(std::size_t part, std::size_t whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void score(const std::vector<Case>& cases, const std::vector<Answer>& answers, bool calibration) {
  std::size_t known = 0, empty = 0, other = 0, top1 = 0, top5 = 0, found = 0, top1NoCase = 0;
  double rankSum = 0;
  struct Bin {
    std::size_t count = 0, right = 0;
    double confidenceSum = 0;
  };
  Bin bins[10];
  struct Tally {
    std::size_t words = 0, top1 = 0, top5 = 0;
  };
  std::map<std::string, Tally> byKind;  // labelled sets only
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Answer& answer = answers[i];
    Tally* tally = cases[i].kind.empty() ? nullptr : &byKind[cases[i].kind];
    if (tally) ++tally->words;
    if (answer.otherToken) ++other;
    if (answer.known) {
      ++known;
      continue;
    }
    if (answer.words.empty()) {
      ++empty;
      continue;
    }
    const auto at = std::find(answer.words.begin(), answer.words.end(), cases[i].intended);
    const bool right = at == answer.words.begin();
    if (at != answer.words.end()) {
      const auto rank = static_cast<std::size_t>(at - answer.words.begin()) + 1;
      ++found;
      rankSum += static_cast<double>(rank);
      if (rank <= 5) ++top5;
      if (rank == 1) ++top1;
      if (tally && rank <= 5) ++tally->top5;
      if (tally && rank == 1) ++tally->top1;
    }
    if (lowerAscii(answer.words[0]) == lowerAscii(cases[i].intended)) ++top1NoCase;
    if (answer.topThousandths) {
      Bin& bin = bins[std::min<long>(9, *answer.topThousandths / 100)];
      ++bin.count;
      bin.confidenceSum += static_cast<double>(*answer.topThousandths) / 1000;
      if (right) ++bin.right;
    }
  }
  const std::size_t n = cases.size();
  std::printf("words %zu\n", n);
  std::printf("known %zu\n", known);
  std::printf("no_suggestion %zu\n", empty);
  if (!calibration) std::printf("other_token %zu\n", other);
  std::printf("top1 %.2f\n", percent(top1, n));
  std::printf("top5 %.2f\n", percent(top5, n));
  std::printf("found %.2f\n", percent(found, n));
  if (found) {
    std::printf("mean_rank %.3f\n", rankSum / static_cast<double>(found));
  } else {
    std::printf("mean_rank -\n");
  }
  std::printf("top1_nocase %.2f\n", percent(top1NoCase, n));
  for (const auto& [kind, tally] : byKind) {
    std::printf("words.%s %zu\n", kind.c_str(), tally.words);
    std::printf("top1.%s %.2f\n", kind.c_str(), percent(tally.top1, tally.words));
    std::printf("top5.%s %.2f\n", kind.c_str(), percent(tally.top5, tally.words));
  }
  if (!calibration) return;

  std::size_t rated = 0, large = 0, off = 0;
  double weightedGap = 0;
  std::printf("calibration (first suggestion's confidence against its accuracy)\n");
  std::printf("  %-11s %7s %10s %9s %7s\n", "confidence", "words", "mean conf", "accuracy", "|diff|");
  for (int b = 0; b < 10; ++b) {
    const Bin& bin = bins[b];
    char range[16];
    std::snprintf(range, sizeof range, "[%.1f,%.1f%c", b / 10.0, (b + 1) / 10.0, b == 9 ? ']' : ')');
    if (bin.count == 0) {
      std::printf("  %-11s %7d %10s %9s %7s\n", range, 0, "-", "-", "-");
      continue;
    }
    const double meanConfidence = 100 * bin.confidenceSum / static_cast<double>(bin.count);
    const double accuracy = percent(bin.right, bin.count);
    const double gap = std::fabs(accuracy - meanConfidence);
    const bool flagged = bin.count >= 50 && gap > 5;
    rated += bin.count;
    weightedGap += gap * static_cast<double>(bin.count);
    if (bin.count >= 50) ++large;
    if (flagged) ++off;
    std::printf("  %-11s %7zu %9.1f%% %8.1f%% %7.1f%s\n", range, bin.count, meanConfidence, accuracy, gap,
                flagged ? " !" : "");
  }
  std::printf("calibration_bins_50 %zu\n", large);
  std::printf("calibration_bins_off %zu\n", off);
  std::printf("calibration_error %.2f\n", rated ? weightedGap / static_cast<double>(rated) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[2]) != "pairnet" && std::string_view(argv[2]) != "ispell")) {
    std::cerr << "usage: score_suggestions DEVSET pairnet|ispell OUTPUT\n";
    return 2;
  }
  const bool pairnet = std::string_view(argv[2]) == "pairnet";
  std::vector<Case> cases;
  std::vector<Answer> answers;
  if (!readSet(argv[1], cases)) return 2;
  if (!(pairnet ? readPairnet(argv[3], cases, answers) : readIspell(argv[3], cases, answers))) return 1;
  if (answers.size() != cases.size()) {
    std::cerr << "score_suggestions: " << argv[3] << " answers " << answers.size() << " of the " << cases.size()
              << " words\n";
    return 1;
  }
  score(cases, answers, pairnet);
  return 0;
}
