#include "cli/batch_line_reader.h"

#include <limits>

namespace quandrel {

BatchLineReader::BatchLineReader(std::istream& in, std::size_t limit)
    : m_in(in), m_limit(limit), m_buffer(limit + 2) {}

bool BatchLineReader::Next(BatchLine& line) {
  if (m_failed || !m_in.good()) {
    m_failed = m_failed || m_in.bad();
    return false;
  }
  // getline keeps at most limit + 1 bytes: a line of limit + 1 bytes may
  // be one of the limit ending in CR.
  const auto capacity = static_cast<std::streamsize>(m_buffer.size());
  m_in.getline(m_buffer.data(), capacity);
  if (m_in.bad()) {
    m_failed = true;
    return false;
  }
  auto length = static_cast<std::size_t>(m_in.gcount());
  const bool full = m_in.fail() && !m_in.eof() && length + 1 == m_buffer.size();
  if (length == 0 && m_in.eof()) {
    return false;  // nothing after the last line end
  }
  line.number = ++m_number;
  line.tooLong = false;
  if (full) {
    // No line end within the limit: the rest of the line is passed over.
    m_in.clear();
    m_in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (m_in.bad()) {
      m_failed = true;
      return false;
    }
    line.tooLong = true;
    line.text = {};
    return true;
  }
  if (!m_in.eof()) {
    --length;  // the LF, counted though not stored
  }
  if (length > 0 && m_buffer[length - 1] == '\r') {
    --length;
  }
  if (length > m_limit) {
    line.tooLong = true;
    line.text = {};
    return true;
  }
  line.text = std::string_view(m_buffer.data(), length);
  return true;
}

}  // namespace quandrel
