/*
 * Describes the nine collateral and property texts of a loan record in one table, and sends every
 * lookup, copy, settings read or write and length check through it. The table lists the fields in
 * the enum's order, so an enum value's number is also its index, and IndexOf checks that number
 * before any indexing. LoanPropertyText maps each field to its string member of AmortLoanRecord.
 * The loops over kFields use that mapping to copy texts, to load and save settings values, and to
 * check typed texts, stopping at the first text that is too long.
 */
#include "core/loans/loan_property_fields.h"

#include <array>
#include <stdexcept>

#include "core/foundation/settings_store.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"

namespace quandrel {
namespace {

using F = LoanPropertyField;
using Form = AccountFieldForm;

// The capacities are those of the loan record's string fields.
constexpr std::array<LoanPropertyFieldInfo, kLoanPropertyFieldCount> kFields{{
    {F::Collateral, "Collateral", "Collateral:", "Collateral", 25, Form::Text, 3050},
    {F::BlockNo, "BlockNo", "Block No:", "Block No", 8, Form::Text, 3051},
    {F::LotNo, "LotNo", "Lot No:", "Lot No", 8, Form::Text, 3052},
    {F::Address, "PropertyAddress", "Property Address:", "Property Address", 40, Form::Text, 3053},
    {F::City, "PropertyCity", "City:", "Property City", 40, Form::Text, 3054},
    {F::State, "PropertyState", "State:", "Property State", 2, Form::UpperCase, 3055},
    {F::Zip, "PropertyZip", "Zip:", "Property Zip", 10, Form::Text, 3056},
    {F::Country, "PropertyCountry", "Country:", "Property Country", 40, Form::Text, 3057},
    {F::OtherCollateral, "OtherCollateral", "Other Collateral:", "Other Collateral", 50, Form::Text, 3058},
}};

// Turns a field into its table index. A value cast from a number past the last field, such as 9,
// throws out_of_range instead of reading past the nine entries.
std::size_t IndexOf(LoanPropertyField id) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= kLoanPropertyFieldCount) {
    throw std::out_of_range("LoanPropertyField " + std::to_string(i) + " is not a property field");
  }
  return i;
}

}  // namespace

std::span<const LoanPropertyFieldInfo> LoanPropertyFields() {
  return kFields;
}

// Indexing by the enum's number works only because kFields is written in the enum's order: entry i
// has id i.
const LoanPropertyFieldInfo& LoanPropertyFieldOf(LoanPropertyField id) {
  return kFields[IndexOf(id)];
}

// Reuses the switch of the non-const overload. The const_cast only selects the member, nothing is
// written through it, and the reference comes back const.
const std::string& LoanPropertyText(const AmortLoanRecord& loan, LoanPropertyField id) {
  return LoanPropertyText(const_cast<AmortLoanRecord&>(loan), id);
}

// Every enumerator returns from its case, so the throw below is reached only by a value outside
// the nine fields.
std::string& LoanPropertyText(AmortLoanRecord& loan, LoanPropertyField id) {
  switch (id) {
    case F::Collateral:
      return loan.Collateral;
    case F::BlockNo:
      return loan.BlockNo;
    case F::LotNo:
      return loan.LotNo;
    case F::Address:
      return loan.PropertyAddress;
    case F::City:
      return loan.PropertyCity;
    case F::State:
      return loan.PropertyState;
    case F::Zip:
      return loan.PropertyZip;
    case F::Country:
      return loan.PropertyCountry;
    case F::OtherCollateral:
      return loan.OtherCollateral;
  }
  throw std::out_of_range("LoanPropertyField " + std::to_string(static_cast<int>(id)) +
                          " is not a property field");
}

// Assigns only the nine property members; every other member of `to` keeps its value.
void CopyLoanPropertyTexts(const AmortLoanRecord& from, AmortLoanRecord& to) {
  for (const LoanPropertyFieldInfo& field : kFields) {
    LoanPropertyText(to, field.id) = LoanPropertyText(from, field.id);
  }
}

// The key must be selected before the loop, because each ReadString names only the value within
// it.
void ReadLoanPropertySettings(SettingsStore& settings, AmortLoanRecord& loan) {
  settings.SetCurrentKey(kAmortTitle);
  for (const LoanPropertyFieldInfo& field : kFields) {
    LoanPropertyText(loan, field.id) = settings.ReadString(field.valueName, "");
  }
}

// Each stored value is read back and compared first, so a value that is already equal is not
// written again.
void WriteLoanPropertySettings(SettingsStore& settings, const AmortLoanRecord& loan) {
  settings.SetCurrentKey(kAmortTitle);
  for (const LoanPropertyFieldInfo& field : kFields) {
    const std::string& text = LoanPropertyText(loan, field.id);
    // A value of another type (or a damaged one) is replaced, even by an empty text.
    if (settings.ValueType(field.valueName) != SettingsValueType::String ||
        settings.ReadString(field.valueName, "") != text) {
      settings.WriteString(field.valueName, text);
    }
  }
}

// Only ASCII a to z are raised to upper case. The length is then counted on the converted text: a
// state typed "ny" is kept as "NY" (2 of 2), while "nyc" (3 > 2) is refused with the message
// naming "State:".
AccountFieldCheck CheckLoanPropertyField(LoanPropertyField id, std::string_view typed) {
  const LoanPropertyFieldInfo& field = LoanPropertyFieldOf(id);
  std::string text(typed);
  if (field.form == Form::UpperCase) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  if (CharacterCount(text) > field.maxLength) {
    return {std::nullopt, "The field \"" + std::string(field.caption) + "\" can hold at most " +
                              std::to_string(field.maxLength) + " characters."};
  }
  return {std::move(text), {}};
}

// `kept` starts as a copy of `typed`, and each accepted text replaces its field. On the first
// refusal, the fields before it are converted, that field and the ones after it are as typed, and
// `refused` and `problem` name it.
LoanPropertyTextsCheck CheckLoanPropertyTexts(const AmortLoanRecord& typed) {
  LoanPropertyTextsCheck result{typed, std::nullopt, {}};
  for (const LoanPropertyFieldInfo& field : kFields) {
    AccountFieldCheck check = CheckLoanPropertyField(field.id, LoanPropertyText(typed, field.id));
    if (!check.text) {
      result.refused = field.id;
      result.problem = std::move(check.problem);
      return result;
    }
    LoanPropertyText(result.kept, field.id) = std::move(*check.text);
  }
  return result;
}

}  // namespace quandrel
