#pragma once

// The loan's other details in "Non Financial Account and Loan Details": the
// collateral and the property. Their captions, the most characters each
// holds (what the loan record of the ".amo" file keeps), their text in the
// loan record, the values last entered in the dialog, and the check of a
// text typed for a field.
//
// The dialog's last values live in the settings store under the
// "Amortization Schedule" key, one string each: "Collateral", "Block No",
// "Lot No", "Property Address", "Property City", "Property State",
// "Property Zip", "Property Country", "Other Collateral".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/loans/account_fields.h"
#include "core/loans/amort_files.h"

namespace quandrel {

class SettingsStore;

// In the dialog's order.
enum class LoanPropertyField : std::uint8_t {
  Collateral,
  BlockNo,
  LotNo,
  Address,
  City,
  State,
  Zip,
  Country,
  OtherCollateral,
};
inline constexpr std::size_t kLoanPropertyFieldCount = 9;

struct LoanPropertyFieldInfo {
  LoanPropertyField id;
  std::string_view name;       // the role ("Collateral"), for widget names
  std::string_view caption;    // "Collateral:"
  std::string_view valueName;  // the settings store value ("Property Address")
  std::size_t maxLength;       // characters
  AccountFieldForm form;       // Text, or UpperCase for the state
  int helpContext;
};

std::span<const LoanPropertyFieldInfo> LoanPropertyFields();
const LoanPropertyFieldInfo& LoanPropertyFieldOf(LoanPropertyField id);

// The text of a field in the loan record.
const std::string& LoanPropertyText(const AmortLoanRecord& loan, LoanPropertyField id);
std::string& LoanPropertyText(AmortLoanRecord& loan, LoanPropertyField id);

// Copies the property texts (and nothing else) from one loan record to another.
void CopyLoanPropertyTexts(const AmortLoanRecord& from, AmortLoanRecord& to);

// The values last entered in the dialog, read into the property texts of
// `loan` as stored (a text longer than its field is kept whole: the dialog
// names it on OK). A value that is missing or not a string reads as empty.
// Selects the "Amortization Schedule" key.
void ReadLoanPropertySettings(SettingsStore& settings, AmortLoanRecord& loan);
// Writes the property texts of `loan`, each value only when it changed.
// Selects the "Amortization Schedule" key.
void WriteLoanPropertySettings(SettingsStore& settings, const AmortLoanRecord& loan);

// The text as the field keeps it (the state in upper case), or the message
// naming the field when the text is longer than the field holds.
AccountFieldCheck CheckLoanPropertyField(LoanPropertyField id, std::string_view typed);

// Every property text of `typed` checked in the dialog's order: the record
// with the texts as their fields keep them, or the first field that cannot
// hold its text and the message naming it.
struct LoanPropertyTextsCheck {
  AmortLoanRecord kept;
  std::optional<LoanPropertyField> refused;
  std::string problem;
};
LoanPropertyTextsCheck CheckLoanPropertyTexts(const AmortLoanRecord& typed);

}  // namespace quandrel
