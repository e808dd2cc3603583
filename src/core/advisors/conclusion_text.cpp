/*
 * Holds conclusion paragraphs in buffers that count UTF-8 code points against a fixed capacity,
 * wraps them into display lines, and rounds and formats money for the sentences. WrapParagraph
 * cuts a paragraph at CR, LF or CR LF and passes each piece to WrapSegment, which breaks it at
 * blanks. ConclusionText::Lines runs that wrap over each non-empty buffer and adds an empty line
 * after each. The double overload of AdvisorCentsRound rounds through the value's 15-digit decimal
 * text, and AdvisorMoneyText rounds with the Currency overload before applying the locale's
 * currency mask.
 */
#include "core/advisors/conclusion_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/advisors/advisor_exception.h"
#include "core/foundation/mask_format.h"
#include "core/foundation/text_format.h"

namespace quandrel::advisor {
namespace {

bool IsContinuationByte(char c) {
  // A UTF-8 continuation byte has 10 in its top two bits. Counting only the other bytes counts
  // code points: "é" is 0xC3 0xA9, and only 0xC3 starts a character.
  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Wraps one piece of a paragraph that holds no line end.
void WrapSegment(std::string_view segment, std::size_t width, std::vector<std::string>& lines) {
  // The byte offset of every character, and of the end.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (!IsContinuationByte(segment[i])) {
      starts.push_back(i);
    }
  }
  const std::size_t count = starts.size();
  // A sentinel entry, so starts[count] gives the segment's end and emit can slice up to count.
  starts.push_back(segment.size());
  // Only the ASCII space counts as a blank. Tabs and other spacing stay inside words.
  const auto isBlank = [&](std::size_t character) { return segment[starts[character]] == ' '; };
  const auto emit = [&](std::size_t first, std::size_t end) {
    while (end > first && isBlank(end - 1)) {
      --end;
    }
    lines.emplace_back(segment.substr(starts[first], starts[end] - starts[first]));
  };

  std::size_t first = 0;
  // Example: width 5 and "abcde fgh" (count 9). A blank sits at k = 5, so "abcde" is emitted,
  // first skips to 6, and the remaining 3 characters fit.
  while (count - first > width) {
    // The last blank that keeps the line within the width, with text before it.
    std::size_t lineEnd = first + width;
    // The search starts at first + width, because a blank exactly there may end the line: that
    // blank is dropped.
    for (std::size_t k = first + width; k > first; --k) {
      if (isBlank(k)) {
        std::size_t textEnd = k;
        while (textEnd > first && isBlank(textEnd - 1)) {
          --textEnd;
        }
        // A blank preceded only by blanks is not used, so the hard cut stays in place. The loop
        // stops at the first blank found either way.
        if (textEnd > first) {
          lineEnd = k;
        }
        break;
      }
    }
    emit(first, lineEnd);
    first = lineEnd;
    while (first < count && isBlank(first)) {
      ++first;
    }
  }
  // An empty segment still yields one empty line, which keeps blank lines between line ends.
  if (first < count || count == 0) {
    emit(first, count);
  }
}

}  // namespace

std::vector<std::string> WrapParagraph(std::string_view paragraph, std::size_t width) {
  if (width == 0) {
    throw std::invalid_argument("WrapParagraph: the line width must be positive");
  }
  std::vector<std::string> lines;
  if (paragraph.empty()) {
    return lines;
  }
  while (true) {
    // With no line end, npos makes substr take the rest, and the loop ends after that piece.
    const std::size_t end = paragraph.find_first_of("\r\n");
    WrapSegment(paragraph.substr(0, end), width, lines);
    if (end == std::string_view::npos) {
      break;
    }
    std::size_t next = end + 1;
    // CR followed by LF is consumed as one break.
    if (paragraph[end] == '\r' && next < paragraph.size() && paragraph[next] == '\n') {
      ++next;
    }
    paragraph.remove_prefix(next);
    // A trailing line end adds no extra empty line. For example, "\n" gives exactly one empty
    // line.
    if (paragraph.empty()) {
      break;
    }
  }
  return lines;
}

ConclusionText::ConclusionText(std::initializer_list<std::size_t> capacities) {
  if (capacities.size() > kMaxConclusionParagraphs) {
    throw std::invalid_argument("ConclusionText: at most five paragraphs");
  }
  for (const std::size_t capacity : capacities) {
    if (capacity == 0) {
      throw std::invalid_argument("ConclusionText: a paragraph needs a capacity");
    }
    m_paragraphs.push_back(Buffer{capacity, 0, {}});
  }
}

std::size_t ConclusionText::Capacity(std::size_t paragraph) const {
  return m_paragraphs.at(paragraph).capacity;
}

void ConclusionText::Clear() {
  for (Buffer& buffer : m_paragraphs) {
    buffer.characters = 0;
    buffer.text.clear();
  }
}

// Takes one whole code point per step, so a character is either appended whole or left off.
// Capacity 3 holding 2 characters, appending "ab", keeps "a" and returns false. Empty text returns
// true.
bool ConclusionText::Append(std::size_t paragraph, std::string_view text) {
  Buffer& buffer = m_paragraphs.at(paragraph);
  std::size_t taken = 0;
  while (taken < text.size()) {
    std::size_t next = taken + 1;
    while (next < text.size() && IsContinuationByte(text[next])) {
      ++next;
    }
    if (buffer.characters == buffer.capacity) {
      break;
    }
    ++buffer.characters;
    taken = next;
  }
  buffer.text.append(text.substr(0, taken));
  return taken == text.size();
}

const std::string& ConclusionText::Paragraph(std::size_t paragraph) const {
  return m_paragraphs.at(paragraph).text;
}

std::vector<std::string> ConclusionText::Lines(std::size_t width) const {
  std::vector<std::string> lines;
  for (const Buffer& buffer : m_paragraphs) {
    // Empty paragraphs are skipped entirely and get no blank line.
    if (buffer.text.empty()) {
      continue;
    }
    std::vector<std::string> wrapped = WrapParagraph(buffer.text, width);
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
    lines.emplace_back();
  }
  return lines;
}

Currency AdvisorCentsRound(Currency amount) {
  const std::int64_t units = amount.Units();
  // 100 units per cent. Division truncates toward zero, so rest keeps the sign: 12345 gives 123
  // cents, 12350 gives 124, and -12350 gives -124.
  std::int64_t cents = units / 100;
  const std::int64_t rest = units % 100;
  if (rest >= 50) {
    ++cents;
  } else if (rest <= -50) {
    --cents;
  }
  return Currency::FromUnits(cents * 100);
}

Currency AdvisorCentsRound(double amount) {
  if (!std::isfinite(amount)) {
    RaiseAdvisorError(advisor_error::kOutOfRange);
  }
  if (amount == 0) {
    return Currency();
  }
  // d.dddddddddddddde±x: the value's text with 15 significant digits.
  constexpr int kDigits = 15;
  char text[64];
  const auto written =
      std::to_chars(text, text + sizeof text, std::fabs(amount), std::chars_format::scientific, kDigits - 1);
  if (written.ec != std::errc()) {
    RaiseAdvisorError(advisor_error::kOutOfRange);
  }
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') {
      digits += c;
    }
  }
  int exponent = 0;
  const std::string_view exponentText = scientific.substr(e + 1);
  // from_chars does not accept a leading '+', so it is skipped.
  const char* exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
  std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);

  // The digits up to the cents are the first exponent + 3 of them.
  const int kept = exponent + 3;
  std::int64_t cents = 0;
  constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max() / 100;
  for (int i = 0; i < kept; ++i) {
    // Past the 15 significant digits, zeros fill the remaining places.
    const int digit = i < kDigits ? digits[static_cast<std::size_t>(i)] - '0' : 0;
    // Keeps cents at or below kMaxCents so that cents * 100 fits in int64.
    if (cents > (kMaxCents - digit) / 10) {
      RaiseAdvisorError(advisor_error::kOutOfRange);
    }
    cents = cents * 10 + digit;
  }
  if (kept >= 0 && kept < kDigits && digits[static_cast<std::size_t>(kept)] >= '5') {
    ++cents;
  }
  // The half-up increment can still push cents past the limit.
  if (cents > kMaxCents) {
    RaiseAdvisorError(advisor_error::kOutOfRange);
  }
  return Currency::FromUnits((amount < 0 ? -cents : cents) * 100);
}

std::string AdvisorMoneyText(Currency amount, const FieldMasks& masks, const LocaleFacts& facts) {
  const Currency cents = AdvisorCentsRound(amount);
  std::string text = FormatMaskedNumber(cents.ToDouble(), ParseNumberMask(masks.CurrencyMask), facts);
  const std::size_t first = text.find_first_not_of(' ');
  // Strips the blanks the mask pads with. An all-blank result becomes empty.
  text.erase(0, first == std::string::npos ? text.size() : first);
  return text;
}

std::string LoanCompareMoneyText(Currency amount, const LocaleFacts& facts) {
  // No rounding happens here. The formatter's two decimals decide what is shown.
  return FormatLine("%.2m", {amount}, facts);
}

}  // namespace quandrel::advisor
