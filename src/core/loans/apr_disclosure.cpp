/*
 * Describes the creditor fields of the APR disclosure, moves their text between an AprInfoRecord
 * and the settings store, and checks what is typed into them and into the three amount fields.
 * kFields and kSettings are indexed by the CreditorField value, so both must keep that enum's
 * order; every lookup goes through IndexOf, which throws out_of_range for any other value. Typed
 * text is reshaped by the field's form for the country, then measured against its length. Refusals
 * are EScheduleException 255 or 256 with the field's caption and rule after CR CR. GroupPayments
 * turns schedule rows into runs of equal payments.
 */
#include "core/loans/apr_disclosure.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "core/foundation/masks.h"
#include "core/foundation/settings_store.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"
#include "core/loans/schedule_exception.h"

namespace quandrel {
namespace {

using C = CreditorField;
using Form = AccountFieldForm;

// Each entry gives the field, its settings name, caption, most characters and form; the entries
// follow the enum's order because a field is found as kFields[IndexOf(id)].
constexpr std::array<CreditorFieldInfo, kCreditorFieldCount> kFields{{
    {C::Creditor, "Creditor", "Creditor :", 35, Form::Text},
    {C::LoanOfficer, "LoanOfficer", "Loan Officer:", 35, Form::Text},
    {C::Address1, "CreditorAddress1", "Address:", 40, Form::Text},
    {C::Address2, "CreditorAddress2", "Address 2:", 40, Form::Text},
    {C::City, "CreditorCity", "City:", 30, Form::Text},
    {C::State, "CreditorState", "State:", 2, Form::UpperCase},
    {C::Zip, "CreditorZip", "Zip:", 10, Form::Digits},
    {C::Country, "CreditorCountry", "Country:", 30, Form::Text},
    {C::Phone1, "CreditorPhone1", "Phone 1:", 12, Form::Phone},
    {C::Phone2, "CreditorPhone2", "Phone 2:", 12, Form::Phone},
    {C::Ext, "CreditorExt", "Ext.:", 4, Form::Text},
}};

// The settings store value of each field, in the fields' order.
constexpr std::array<Setting, kCreditorFieldCount> kSettings{
    Setting::Creditor,         Setting::CreditorLoanOfficer, Setting::CreditorAddress1,
    Setting::CreditorAddress2, Setting::CreditorCity,        Setting::CreditorState,
    Setting::CreditorZip,      Setting::CreditorCountry,     Setting::CreditorPhone1,
    Setting::CreditorPhone2,   Setting::CreditorExtension,
};

// 255 for the amounts, 256 for the creditor text; these refusals carry their own message text
// instead of looking it up.
constexpr int kAmountOutOfRange = 255;
constexpr int kCreditorInvalid = 256;

constexpr std::string_view kAmountMessage = "Value is out of range.";
constexpr std::string_view kCreditorMessage = "Creditor's information is not valid.";

std::size_t IndexOf(CreditorField id) {
  const auto i = static_cast<std::size_t>(id);
  if (i >= kCreditorFieldCount) {
    throw std::out_of_range("CreditorField " + std::to_string(i) + " is not a creditor field");
  }
  return i;
}

[[noreturn]] void Refuse(int code, std::string_view message, std::string_view caption,
                         std::string_view rule) {
  throw EScheduleException(
      code, std::string(message) + "\r\rThe field \"" + std::string(caption) + "\" " + std::string(rule));
}

// Only ASCII a to z are raised; every other byte, including those of multibyte characters, passes
// unchanged.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace

std::span<const CreditorFieldInfo> CreditorFields() {
  return kFields;
}

const CreditorFieldInfo& CreditorFieldOf(CreditorField id) {
  return kFields[IndexOf(id)];
}

AccountFieldForm CreditorFieldForm(CreditorField id, std::uint16_t country) {
  const CreditorFieldInfo& field = CreditorFieldOf(id);
  // Country 1 keeps each field's own form; any other country takes a zip as free text and phone
  // numbers upper-cased instead of shaped as ten digits.
  if (country == 1) {
    return field.form;
  }
  switch (id) {
    case C::Zip:
      return Form::Text;
    case C::Phone1:
    case C::Phone2:
      return Form::UpperCase;
    default:
      return field.form;
  }
}

const std::string& CreditorText(const AprInfoRecord& info, CreditorField id) {
  // Shares the switch of the overload below; the reference goes back as const, so the record is
  // not written through it.
  return CreditorText(const_cast<AprInfoRecord&>(info), id);
}

std::string& CreditorText(AprInfoRecord& info, CreditorField id) {
  switch (id) {
    case C::Creditor:
      return info.Creditor;
    case C::LoanOfficer:
      return info.LoanOfficer;
    case C::Address1:
      return info.CreditorAddress1;
    case C::Address2:
      return info.CreditorAddress2;
    case C::City:
      return info.CreditorCity;
    case C::State:
      return info.CreditorState;
    case C::Zip:
      return info.CreditorZip;
    case C::Country:
      return info.CreditorCountry;
    case C::Phone1:
      return info.CreditorPhone1;
    case C::Phone2:
      return info.CreditorPhone2;
    case C::Ext:
      return info.CreditorExt;
  }
  // Reached only for a value outside the enum's named fields.
  throw std::out_of_range("CreditorField " + std::to_string(static_cast<int>(id)) +
                          " is not a creditor field");
}

// Every creditor field of the record is overwritten, each with its stored string.
void ReadCreditorSettings(const SettingsStore& settings, AprInfoRecord& info) {
  for (const CreditorFieldInfo& field : kFields) {
    CreditorText(info, field.id) = settings.String(kSettings[IndexOf(field.id)]);
  }
}

void WriteCreditorSettings(SettingsStore& settings, const AprInfoRecord& info) {
  for (const CreditorFieldInfo& field : kFields) {
    settings.SetString(kSettings[IndexOf(field.id)], CreditorText(info, field.id));
  }
}

std::string CheckedCreditorText(CreditorField id, std::string_view typed, std::uint16_t country) {
  const CreditorFieldInfo& field = CreditorFieldOf(id);
  std::string text(typed);
  // The text is reshaped first and its length is checked after, so the limit applies to what is
  // kept, a formatted phone number included.
  switch (CreditorFieldForm(id, country)) {
    case Form::Text:
      break;
    case Form::UpperCase:
      text = UpperCase(std::move(text));
      break;
    case Form::Digits:
      for (const char c : text) {
        if (c < '0' || c > '9') {
          Refuse(kCreditorInvalid, kCreditorMessage, field.caption, "takes digits only.");
        }
      }
      break;
    case Form::Phone:
      if (auto phone = PhoneText(text)) {
        text = std::move(*phone);
      } else {
        Refuse(kCreditorInvalid, kCreditorMessage, field.caption,
               "takes a phone number of ten digits, as 999-999-9999, or nothing.");
      }
      break;
  }
  if (CharacterCount(text) > field.maxLength) {
    Refuse(kCreditorInvalid, kCreditorMessage, field.caption,
           "can hold at most " + std::to_string(field.maxLength) +
               (field.maxLength == 1 ? " character." : " characters."));
  }
  return text;
}

std::string_view AprAmountCaption(AprAmountField field) {
  switch (field) {
    case AprAmountField::FilingFees:
      return "Filing Fees   $ :";
    case AprAmountField::NonFilingInsurance:
      return "Non - Filing insurance $ :";
    case AprAmountField::LateCharge:
      return "Late Charge";
  }
  return {};
}

double CheckedAprAmount(AprAmountField field, std::optional<double> value) {
  const std::string_view caption = AprAmountCaption(field);
  // Missing, NaN, infinite and too large values are refused before the sign test, so they get the
  // "at most" rule; the 0.005 lets a value that rounds to the largest cent pass.
  if (!value || !std::isfinite(*value) || *value > kLargestAprAmount + 0.005) {
    Refuse(kAmountOutOfRange, kAmountMessage, caption, "can hold at most 999,999.99.");
  }
  if (*value < 0) {
    Refuse(kAmountOutOfRange, kAmountMessage, caption, "takes 0 or more.");
  }
  // Rounded to cents; adding 0.0 turns a -0, which passes the sign test, into 0.
  return std::round(*value * 100) / 100 + 0.0;
}

// True when a premium is entered but none of the three credit insurance choices is set.
bool PremiumWithoutChoice(const AprInfoRecord& info) {
  return !info.Premium.empty() && !info.CreditLife && !info.CreditDisability && !info.CreditLifeAndDisability;
}

void GroupPayments(std::span<const FlexAmortRow> rows, std::string_view periodName, const FieldMasks& masks,
                   AprPaymentList& list) {
  // Cleared first, so empty rows leave an empty list.
  list.clear();
  if (rows.empty()) {
    return;
  }
  const auto text = [&](DayNumber date) {
    return std::string(periodName) + " Beginning " + masks.DateText(date);
  };
  // The first row opens the first run; its payment matches, so the loop counts it as 1.
  double amount = rows.front().Payment;
  DayNumber start = rows.front().Date;
  std::int32_t count = 0;
  for (const FlexAmortRow& row : rows) {
    // Exact comparison: any difference starts a new run. Rows paying 500, 500 and 520 give 2 of
    // 500 beginning at the first row's date, then 1 of 520 beginning at the third row's date.
    if (row.Payment != amount) {
      list.push_back({count, amount, text(start)});
      count = 1;
      amount = row.Payment;
      start = row.Date;
    } else {
      ++count;
    }
  }
  // The last run is closed only here.
  list.push_back({count, amount, text(start)});
}

void GroupPayments(const AmortModel& model, AprPaymentList& list) {
  // The run text takes the loan's payment period choice text and the date mask of the model's
  // services.
  GroupPayments(model.Rows(), model.Calculation.ChoiceText(amort_field::PaymentPeriod),
                model.Services().masks, list);
}

}  // namespace quandrel
