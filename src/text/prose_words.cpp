#include "text/prose_words.h"

#include <algorithm>
#include <map>
#include <string>

#include "suggestion/ascii_case.h"
#include "text/training_words.h"

namespace pairnet {
namespace {

using Range = TextPiece;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return isUpperAscii(c) || isLowerAscii(c); }
// A byte of a name: an ASCII letter or digit, or a byte of a UTF-8
// character (the letters of other scripts among them).
bool isNameByte(char c) { return isAsciiLetter(c) || isDigit(c) || static_cast<unsigned char>(c) >= 0x80; }

bool startsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lowerAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

// ---------------------------------------------------------------- tokens

// Whether `at` is a `c` with name bytes on both sides.
bool between(std::string_view text, std::size_t at, bool (*side)(char)) {
  return at > 0 && at + 1 < text.size() && side(text[at - 1]) && side(text[at + 1]);
}

bool isEmailSide(char c) { return isNameByte(c) || c == '.'; }

// Whether the token (a run without white space) is prose whose words are
// checked, rather than a URL, an e-mail address, a path, a file name or
// something with a digit.
bool isProseToken(std::string_view token) {
  if (std::any_of(token.begin(), token.end(), isDigit)) return false;
  if (token.find("://") != std::string_view::npos) return false;
  // The marks that open and close a token in prose or Markdown do not count
  // for how the rest starts or where its dots stand.
  constexpr std::string_view kOpening = "([{<\"'*_`";
  constexpr std::string_view kClosing = ")]}>\"'*_`.,;:!?";
  while (!token.empty() && kOpening.find(token.front()) != std::string_view::npos) token.remove_prefix(1);
  while (!token.empty() && kClosing.find(token.back()) != std::string_view::npos) token.remove_suffix(1);
  if (startsWithNoCase(token, "www.")) return false;
  if (startsWith(token, "/") || startsWith(token, "./") || startsWith(token, "../") || startsWith(token, "~/")) {
    return false;
  }
  if (token.size() >= 3 && isAsciiLetter(token[0]) && token[1] == ':' && (token[2] == '\\' || token[2] == '/')) {
    return false;
  }
  std::size_t slashes = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    switch (token[i]) {
      case '@':
        if (between(token, i, isEmailSide)) return false;
        break;
      case '\\':
        if (between(token, i, isNameByte)) return false;
        break;
      case '/':
        if (++slashes >= 2) return false;
        break;
      case '.':
        if (between(token, i, isNameByte)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// ------------------------------------------------------------ identifiers

// The parts of the word at [start, end) of `text`: camelCase and PascalCase
// split at each hump, an upper-case run before a capitalised part ends
// before its last capital ("HTTPServer"), and a plural "s" after capitals
// left out ("URLs").
void visitWordParts(std::string_view text, std::size_t start, std::size_t end,
                    const std::function<void(const ProseWord&)>& visit) {
  std::size_t part = start;
  const auto emit = [&](std::size_t partEnd) {
    if (partEnd > part) visit({part, partEnd - part, start, end - start});
  };
  for (std::size_t i = start + 1; i < end; ++i) {
    const char before = text[i - 1];
    const char here = text[i];
    if (isLowerAscii(before) && isUpperAscii(here)) {
      emit(i);
      part = i;
    } else if (isUpperAscii(before) && isUpperAscii(here) && i + 1 < end && isLowerAscii(text[i + 1])) {
      if (text[i + 1] == 's' && (i + 2 == end || isUpperAscii(text[i + 2]))) {
        emit(i + 1);
        part = i + 2;
        ++i;
      } else {
        emit(i);
        part = i;
      }
    }
  }
  emit(end);
}

// The prose words of the segment [begin, end) of `text`.
void visitSegmentWords(std::string_view text, Range segment, const std::function<void(const ProseWord&)>& visit) {
  const std::string_view piece = text.substr(segment.begin, segment.end - segment.begin);
  Range token;  // within `piece`; the one holding the last word looked at
  bool prose = false;
  WordSpanCursor spans(piece);
  for (WordSpan span; spans.next(span);) {
    if (span.start >= token.end) {
      // A word never holds white space: its token reaches back to the white
      // space before it, which lies after the last token.
      token.begin = span.start;
      while (token.begin > token.end && !isSpace(piece[token.begin - 1])) --token.begin;
      token.end = span.start + span.length;
      while (token.end < piece.size() && !isSpace(piece[token.end])) ++token.end;
      prose = isProseToken(piece.substr(token.begin, token.end - token.begin));
    }
    // A word right after a backslash starts with an escape ("\nquick" in a
    // string of code: a line feed, then "quick") or is a command ("\section"
    // in TeX): no word as it stands.
    const std::size_t at = segment.begin + span.start;
    const bool escaped = at > 0 && text[at - 1] == '\\';
    if (prose && !escaped) visitWordParts(text, at, at + span.length, visit);
  }
}

// -------------------------------------------------------------- Markdown

struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // its line feed not included
};

struct Indent {
  std::size_t columns = 0;  // a tab reaches the next multiple of four
  std::size_t bytes = 0;
  bool tabs = false;
};

Indent indentOf(std::string_view line) {
  Indent indent;
  for (; indent.bytes < line.size(); ++indent.bytes) {
    if (line[indent.bytes] == ' ') {
      ++indent.columns;
    } else if (line[indent.bytes] == '\t') {
      indent.columns = indent.columns / 4 * 4 + 4;
      indent.tabs = true;
    } else {
      break;
    }
  }
  return indent;
}

bool isBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

struct Fence {
  char mark = 0;  // 0: the line is no fence
  std::size_t length = 0;
  std::string_view rest;  // after the run of marks
};

Fence fenceOf(std::string_view line) {
  const Indent indent = indentOf(line);
  if (indent.columns > 3 || indent.tabs) return {};
  line.remove_prefix(indent.bytes);
  if (line.empty() || (line[0] != '`' && line[0] != '~')) return {};
  const char mark = line[0];
  const std::size_t length = std::min(line.find_first_not_of(mark), line.size());
  if (length < 3) return {};
  const std::string_view rest = line.substr(length);
  // A backtick fence's info string holds no backtick: "```x```" is inline code.
  if (mark == '`' && rest.find('`') != std::string_view::npos) return {};
  return {mark, length, rest};
}

bool closes(const Fence& open, std::string_view line) {
  const Fence fence = fenceOf(line);
  return fence.mark == open.mark && fence.length >= open.length && isBlank(fence.rest);
}

bool isListItem(std::string_view line) {
  line.remove_prefix(indentOf(line).bytes);
  std::size_t marker = 0;
  if (!line.empty() && (line[0] == '-' || line[0] == '*' || line[0] == '+')) {
    marker = 1;
  } else {
    while (marker < line.size() && marker < 9 && isDigit(line[marker])) ++marker;
    if (marker == 0 || marker >= line.size() || (line[marker] != '.' && line[marker] != ')')) return false;
    ++marker;
  }
  return marker == line.size() || line[marker] == ' ' || line[marker] == '\t';
}

// The code spans of the paragraph [begin, end): each run of backticks up to
// the next run of the same length; runs inside a span open nothing.
void addCodeSpans(std::string_view text, Range paragraph, std::vector<Range>& skipped) {
  struct Run {
    std::size_t at;
    std::size_t length;
  };
  std::vector<Run> runs;
  for (std::size_t i = paragraph.begin; i < paragraph.end;) {
    if (text[i] != '`') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < paragraph.end && text[i] == '`') ++i;
    runs.push_back({start, i - start});
  }
  if (runs.size() < 2) return;
  std::map<std::size_t, std::vector<std::size_t>> byLength;  // run length -> indexes of such runs, ascending
  for (std::size_t r = 0; r < runs.size(); ++r) byLength[runs[r].length].push_back(r);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::vector<std::size_t>& same = byLength[runs[r].length];
    const auto closer = std::upper_bound(same.begin(), same.end(), r);
    if (closer == same.end()) continue;
    skipped.push_back({runs[r].at, runs[*closer].at + runs[*closer].length});
    r = *closer;
  }
}

// Link targets, reference definitions and angle-bracket spans in the part
// [begin, end) of a paragraph that is no code.
void addLinksAndTags(std::string_view text, Range part, std::vector<Range>& skipped) {
  // Where the next ">" and the next line feed stand, looked up again only
  // once passed, so that many "<" without a ">" take linear time.
  std::size_t nextClose = part.begin;
  std::size_t nextLineEnd = part.begin;
  const auto findFrom = [&](std::size_t from, char c, std::size_t& cached) {
    if (cached < from || cached == part.begin) {
      const std::size_t found = text.substr(0, part.end).find(c, from);
      cached = found == std::string_view::npos ? part.end : found;
    }
    return cached;
  };
  for (std::size_t i = part.begin; i < part.end;) {
    if (i == 0 || text[i - 1] == '\n') {
      // "[label]: target" at the start of a line.
      const std::size_t lineEnd = findFrom(i, '\n', nextLineEnd);
      const std::string_view line = text.substr(i, lineEnd - i);
      const Indent indent = indentOf(line);
      if (indent.columns <= 3 && indent.bytes < line.size() && line[indent.bytes] == '[') {
        const std::size_t label = line.find("]:", indent.bytes);
        if (label != std::string_view::npos) {
          std::size_t target = label + 2;
          while (target < line.size() && (line[target] == ' ' || line[target] == '\t')) ++target;
          while (target < line.size() && !isSpace(line[target])) ++target;
          skipped.push_back({i, i + target});
          i += target;
          continue;
        }
      }
    }
    const char c = text[i];
    if (c == ']' && i + 1 < part.end && text[i + 1] == '(') {
      // The target runs to the ")" that balances the "(" or to white space
      // (a title after it is prose).
      std::size_t at = i + 2;
      int depth = 0;
      for (; at < part.end && !isSpace(text[at]); ++at) {
        if (text[at] == '(') ++depth;
        if (text[at] == ')' && depth-- == 0) break;
      }
      skipped.push_back({i + 1, std::min(at + 1, part.end)});
      i = at + 1;
      continue;
    }
    if (c == '<' && i + 1 < part.end && (isAsciiLetter(text[i + 1]) || text[i + 1] == '/' || text[i + 1] == '!')) {
      const std::size_t close = findFrom(i, '>', nextClose);
      const std::size_t lineEnd = findFrom(i, '\n', nextLineEnd);
      if (close < lineEnd) {
        skipped.push_back({i, close + 1});
        i = close + 1;
        continue;
      }
    }
    ++i;
  }
}

// The parts of a Markdown text that hold prose, in order.
std::vector<Range> markdownProse(std::string_view text) {
  std::vector<Range> prose;
  const auto addParagraph = [&](Range paragraph) {
    if (paragraph.end <= paragraph.begin) return;
    std::vector<Range> skipped;
    addCodeSpans(text, paragraph, skipped);
    std::vector<Range> outsideCode;
    std::size_t from = paragraph.begin;
    for (const Range& code : skipped) {
      outsideCode.push_back({from, code.begin});
      from = code.end;
    }
    outsideCode.push_back({from, paragraph.end});
    for (const Range& part : outsideCode) addLinksAndTags(text, part, skipped);
    std::sort(skipped.begin(), skipped.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    from = paragraph.begin;
    for (const Range& skip : skipped) {
      if (skip.begin > from) prose.push_back({from, skip.begin});
      from = std::max(from, skip.end);
    }
    if (paragraph.end > from) prose.push_back({from, paragraph.end});
  };

  enum class State { kText, kFenced, kIndented };
  State state = State::kText;
  Fence fence;
  bool afterBlank = true;  // the text's start counts as one
  bool inList = false;
  std::size_t paragraphStart = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = text.find('\n', at);
    const Line line{at, feed == std::string_view::npos ? text.size() : feed};
    const std::size_t next = feed == std::string_view::npos ? text.size() : feed + 1;
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    at = next;

    if (state == State::kFenced) {
      if (closes(fence, content)) state = State::kText;
      continue;
    }
    const bool blank = isBlank(content);
    const Indent indent = indentOf(content);
    if (state == State::kIndented) {
      if (blank || indent.columns >= 4) continue;
      state = State::kText;
    }
    const auto endParagraph = [&] {
      if (paragraphStart != std::string_view::npos) addParagraph({paragraphStart, line.begin});
      paragraphStart = std::string_view::npos;
    };
    if (blank) {
      endParagraph();
      afterBlank = true;
      continue;
    }
    if (const Fence opened = fenceOf(content); opened.mark != 0) {
      endParagraph();
      fence = opened;
      state = State::kFenced;
      afterBlank = false;
      continue;
    }
    if (indent.columns >= 4 && afterBlank && !inList) {
      endParagraph();
      state = State::kIndented;
      continue;
    }
    if (isListItem(content)) {
      inList = true;
    } else if (indent.columns == 0) {
      inList = false;
    }
    afterBlank = false;
    if (paragraphStart == std::string_view::npos) paragraphStart = line.begin;
  }
  if (state == State::kText && paragraphStart != std::string_view::npos) addParagraph({paragraphStart, text.size()});
  return prose;
}

}  // namespace

TextKind textKindOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return TextKind::kPlain;
  const std::string_view extension = path.substr(dot + 1);
  if (extension.find('/') != std::string_view::npos) return TextKind::kPlain;
  std::string lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
  return lower == "md" || lower == "markdown" || lower == "mdown" || lower == "mkd" ? TextKind::kMarkdown
                                                                                    : TextKind::kPlain;
}

std::vector<TextPiece> prosePiecesOf(std::string_view text, TextKind kind, std::size_t pieceBytes) {
  std::vector<TextPiece> prose =
      kind == TextKind::kPlain ? std::vector<TextPiece>{{0, text.size()}} : markdownProse(text);
  if (pieceBytes == 0) return prose;
  // No word and no token holds white space, so a cut there splits none.
  std::vector<TextPiece> pieces;
  for (const TextPiece& part : prose) {
    std::size_t begin = part.begin;
    while (part.end - begin > pieceBytes) {
      std::size_t cut = begin + pieceBytes;
      while (cut < part.end && !isSpace(text[cut])) ++cut;
      if (cut == part.end) break;
      pieces.push_back({begin, cut});
      begin = cut;
    }
    pieces.push_back({begin, part.end});
  }
  return pieces;
}

void forEachProseWord(std::string_view text, TextPiece piece, const std::function<void(const ProseWord&)>& visit) {
  visitSegmentWords(text, piece, visit);
}

bool isIdentifierPart(std::string_view text, const ProseWord& word) {
  const std::size_t end = word.start + word.length;
  return word.wholeLength != word.length || (word.start > 0 && text[word.start - 1] == '_') ||
         (end < text.size() && text[end] == '_');
}

std::vector<ProseWord> proseWordsOf(std::string_view text, TextKind kind) {
  std::vector<ProseWord> words;
  const auto keep = [&](const ProseWord& word) { words.push_back(word); };
  for (const TextPiece& piece : prosePiecesOf(text, kind, 0)) visitSegmentWords(text, piece, keep);
  return words;
}

}  // namespace pairnet
