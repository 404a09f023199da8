/*
 * Holds the steps of a fix: judging a finding, choosing the new word, splicing it in and replacing
 * the file.
 */
#include "cli/check_fix.h"

#include "netfile/replacing_file.h"
#include "network/messages.h"
#include "spelling/spell_checker.h"

namespace pairnet::cli {

bool mayChange(bool identifierPart, std::size_t timesMet) {
  return !identifierPart && timesMet < kTimesTakenAsMeant;
}

std::optional<std::string> fixFor(std::string_view typed, const std::vector<Suggestion>& suggestions,
                                  double threshold) {
  // The list is best first, so the front alone decides; a confidence equal to the threshold
  // passes.
  if (suggestions.empty() || suggestions.front().confidence < threshold) return std::nullopt;
  return inCaseOf(typed, suggestions.front().word);
}

std::string withReplacements(std::string_view text, const std::vector<Replacement>& replacements) {
  std::string fixed;
  fixed.reserve(text.size());
  std::size_t from = 0;
  for (const Replacement& r : replacements) {
    // A replacement at 4 of length 3 copies bytes 0 to 3, appends the word and sets from to 7. An
    // r.start below from would wrap the unsigned subtraction.
    fixed.append(text.substr(from, r.start - from)).append(r.word);
    from = r.start + r.length;
  }
  fixed.append(text.substr(from));
  return fixed;
}

Status replaceFile(const std::string& path, std::string_view content) {
  std::optional<ReplacingFile> file = ReplacingFile::open(path);
  if (!file) return Status::error(Status::Code::kCannotOpen, path + std::string(msg::kStatusCannotOpenForWriting));
  file->write(content);
  if (file->commit() != CommitStatus::kOk) {
    return Status::error(Status::Code::kCannotWrite, path + std::string(msg::kStatusCannotWrite));
  }
  return Status::ok();
}

}  // namespace pairnet::cli
