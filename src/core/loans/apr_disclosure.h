#pragma once

// The APR disclosure's data: the record the "APR Disclosure Information"
// dialog edits (the borrower, the creditor and the creditor's
// requirements), the creditor's fields with their captions and rules and
// their settings store values ("Creditor" .. "Creditor Ext"), the checks of
// the requirements, and the payment groups of the statement's payment
// schedule.
//
// Errors (amortization family, EScheduleException), each followed by CR CR
// and the field and its rule:
//   255 "Value is out of range." - a fee or late charge that is negative,
//       wider than "###,###.##" or not a number;
//   256 "Creditor's information is not valid." - a creditor field that
//       cannot hold its text (length, zip digits, phone form).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/loans/account_fields.h"
#include "core/loans/amort_files.h"
#include "core/loans/flex_amort_schedule.h"

namespace quandrel {

class SettingsStore;
class AmortModel;
struct FieldMasks;

// The "Late Charge" choice.
enum class LateChargeChoice : std::uint8_t { FixedAmount = 0, PercentOfPayment = 1 };
inline constexpr std::string_view kLateChargeKinds[] = {"Fixed Amount", "% of Payment"};

struct AprInfoRecord {
  // The borrower: the shared account record's fields.
  AccountRecord Borrower;

  // " Creditor's Information "
  std::string Creditor;          // 35
  std::string CreditorAddress1;  // 40
  std::string CreditorAddress2;  // 40
  std::string CreditorCity;      // 30
  std::string CreditorState;     // 2, upper case
  std::string CreditorZip;       // 10
  std::string CreditorPhone1;    // 12
  std::string CreditorPhone2;    // 12
  std::string CreditorCountry;   // 30
  std::string CreditorExt;       // 4
  std::string LoanOfficer;       // 35

  // " Creditor's Requirements " (never stored: every opening starts from
  // these cleared values)
  double FilingFees = 0;
  double NonFilingInsurance = 0;
  double LateCharge = 0;
  LateChargeChoice LateChargeKind = LateChargeChoice::FixedAmount;
  bool SecurityProperty = false;
  bool SecurityOther = false;
  std::string OtherAsset;  // 25
  bool CreditLife = true;
  bool CreditDisability = false;
  bool CreditLifeAndDisability = false;
  std::string Premium;  // 40
  bool ItemizationNo = false;
  bool ItemizationYes = false;
  bool PrepaymentPenalty = false;
  bool PrepaymentRefund = false;

  friend bool operator==(const AprInfoRecord&, const AprInfoRecord&) = default;
};

// ---- creditor fields ----

enum class CreditorField : std::uint8_t {
  Creditor,
  LoanOfficer,
  Address1,
  Address2,
  City,
  State,
  Zip,
  Country,
  Phone1,
  Phone2,
  Ext,
};
inline constexpr std::size_t kCreditorFieldCount = 11;

struct CreditorFieldInfo {
  CreditorField id;
  std::string_view name;     // the role ("LoanOfficer"), for widget names
  std::string_view caption;  // "Loan Officer:"
  std::size_t maxLength;
  AccountFieldForm form;  // in the United States
};

// In the dialog's order.
std::span<const CreditorFieldInfo> CreditorFields();
const CreditorFieldInfo& CreditorFieldOf(CreditorField id);
// What a field accepts in a country: outside the
// United States the zip takes any characters and the phones 12 characters
// kept in upper case.
AccountFieldForm CreditorFieldForm(CreditorField id, std::uint16_t country);

const std::string& CreditorText(const AprInfoRecord& info, CreditorField id);
std::string& CreditorText(AprInfoRecord& info, CreditorField id);

// The settings store values "Creditor" .. "Creditor Ext" into the record's
// creditor fields, and back (each value only when it changed).
void ReadCreditorSettings(const SettingsStore& settings, AprInfoRecord& info);
void WriteCreditorSettings(SettingsStore& settings, const AprInfoRecord& info);

// The text as the field keeps it, or EScheduleException 256 naming the field.
std::string CheckedCreditorText(CreditorField id, std::string_view typed, std::uint16_t country);

// ---- requirements ----

enum class AprAmountField : std::uint8_t { FilingFees, NonFilingInsurance, LateCharge };
std::string_view AprAmountCaption(AprAmountField field);
// The mask of the three amounts in the United States.
inline constexpr std::string_view kAprAmountMask = "###,###.##";
inline constexpr double kLargestAprAmount = 999999.99;
// The amount rounded to cents, or EScheduleException 255 naming the field
// (negative, above 999,999.99, or not a number).
double CheckedAprAmount(AprAmountField field, std::optional<double> value);

inline constexpr std::size_t kOtherAssetLength = 25;
inline constexpr std::size_t kPremiumLength = 40;

// A premium is entered but none of the three insurance choices is made.
bool PremiumWithoutChoice(const AprInfoRecord& info);

inline constexpr std::string_view kFirstNameRequired = "First Name is Required";
inline constexpr std::string_view kPremiumShouldBeChecked = "Premium should be checked ";

// ---- payment groups ----

struct AprPaymentRecord {
  std::int32_t Count = 0;
  double Amount = 0;
  std::string Text;  // "Monthly Beginning 02/01/2026"
  friend bool operator==(const AprPaymentRecord&, const AprPaymentRecord&) = default;
};
using AprPaymentList = std::vector<AprPaymentRecord>;

// Runs of consecutive rows with the same payment, from the origination row
// on: the origination row (payment 0) opens the first group, which holds an
// amount of 0 unless the rows after it pay 0 as well. Each group's text is
// the payment period's name, " Beginning " and the date of its first row
// written with the date picture. No rows: an empty list.
void GroupPayments(std::span<const FlexAmortRow> rows, std::string_view periodName, const FieldMasks& masks,
                   AprPaymentList& list);
// The same for the model's rows and its payment period choice.
void GroupPayments(const AmortModel& model, AprPaymentList& list);

}  // namespace quandrel
