/*
 * Gives each DataFileErrorKind a stable name and a group, and builds the message EDataFileError
 * passes to std::runtime_error, so what() is fixed once at construction. The kind and the offset
 * are kept beside that text, so a loader can choose by kind (IsFileContent) instead of reading the
 * message.
 */
#include "core/io/data_file_error.h"

namespace quandrel {

std::string_view DataFileErrorKindName(DataFileErrorKind kind) {
  switch (kind) {
    case DataFileErrorKind::Truncated:
      return "truncated";
    case DataFileErrorKind::DamagedString:
      return "damaged string";
    case DataFileErrorKind::DamagedValue:
      return "damaged value";
    case DataFileErrorKind::CountTooLarge:
      return "count too large";
    case DataFileErrorKind::WrongType:
      return "wrong type";
    case DataFileErrorKind::UnsupportedVersion:
      return "unsupported version";
    case DataFileErrorKind::TrailingBytes:
      return "trailing bytes";
    case DataFileErrorKind::StringTooLong:
      return "string too long";
    case DataFileErrorKind::ControlCharacter:
      return "control character in a text";
    case DataFileErrorKind::FileNotFound:
      return "file not found";
    case DataFileErrorKind::FileTooLarge:
      return "file too large";
    case DataFileErrorKind::CannotRead:
      return "cannot read file";
    case DataFileErrorKind::CannotWrite:
      return "cannot write file";
  }
  // Only a value outside the enumerators, such as a cast integer, gets here; every named kind
  // returns above.
  return "unknown";
}

bool IsFileContentError(DataFileErrorKind kind) {
  switch (kind) {
    case DataFileErrorKind::Truncated:
    case DataFileErrorKind::DamagedString:
    case DataFileErrorKind::DamagedValue:
    case DataFileErrorKind::CountTooLarge:
    case DataFileErrorKind::WrongType:
    case DataFileErrorKind::UnsupportedVersion:
    case DataFileErrorKind::TrailingBytes:
    // A file larger than its kind allows counts as damaged or foreign, like the faults of its
    // bytes above.
    case DataFileErrorKind::FileTooLarge:
      return true;
    case DataFileErrorKind::StringTooLong:
    case DataFileErrorKind::ControlCharacter:
    case DataFileErrorKind::FileNotFound:
    case DataFileErrorKind::CannotRead:
    case DataFileErrorKind::CannotWrite:
      return false;
  }
  // An unnamed value is not counted as content.
  return false;
}

namespace {

// The parts appear in the order kind, offset, detail, each left out when absent: DamagedValue at
// offset 12 with no detail gives "Data file error (damaged value) at offset 12".
std::string Describe(DataFileErrorKind kind, const std::string& detail, std::optional<std::size_t> offset) {
  std::string text = "Data file error (";
  text += DataFileErrorKindName(kind);
  text += ")";
  if (offset) {
    text += " at offset ";
    text += std::to_string(*offset);
  }
  if (!detail.empty()) {
    text += ": ";
    text += detail;
  }
  return text;
}

}  // namespace

EDataFileError::EDataFileError(DataFileErrorKind kind, const std::string& detail,
                               std::optional<std::size_t> offset)
    : std::runtime_error(Describe(kind, detail, offset)), m_kind(kind), m_offset(offset) {}

}  // namespace quandrel
