// The ".amo" loader of the Amortization Schedule (AmortModel), with its
// round trip. Seeds: fuzz/corpus/amo.
//
// The model loads from a path, and its first step after reading the file is
// ParseAmoFile, which either refuses the bytes (finance error 412, nothing
// changed) or gives the image the model unpacks. So the bytes go to
// ParseAmoFile in memory first; only a file it accepts is written to the
// process's folder and loaded by LoadFromFile, which may still refuse it
// (a value the page cannot hold) and must then leave the model as it was.
// A loaded model saves itself, a fresh model loads that file, and the two
// agree in their page, settings, account, loan record and rows; the second
// model's save gives the same bytes again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "core/loans/amort_files.h"
#include "core/loans/amort_model.h"
#include "fuzz_support.h"

namespace {

using quandrel::AccountRecord;
using quandrel::AmortLoanRecord;
using quandrel::AmortModel;
using quandrel::CalculationRecord;
using quandrel::fuzz::Check;
using quandrel::fuzz::CheckSameRecord;
using quandrel::fuzz::Fail;
using quandrel::fuzz::KnownFindingTolerated;
using quandrel::fuzz::LoadsOrRaises412;

// What a load may change, as the model shows and saves it.
struct AmortState {
  CalculationRecord page;
  CalculationRecord settings;
  AccountRecord account;
  AmortLoanRecord packed;  // the loan record a save would write, property texts included
  AmortModel::RowList rows;

  explicit AmortState(const AmortModel& model)
      : page(model.Calculation),
        settings(model.Settings),
        account(model.Account()),
        packed(model.PackLoanRecord()),
        rows(model.Rows()) {}
};

std::string Hex(const std::array<char, quandrel::FlexAmortRow::kLabelCapacity + 1>& label) {
  std::string out;
  char byte[4];
  for (const char c : label) {
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += byte;
  }
  return out;
}

// The fields in which two rows differ, named.
std::string RowDifference(const quandrel::FlexAmortRow& a, const quandrel::FlexAmortRow& b) {
  std::string out;
  const auto field = [&out](const char* name, bool same) {
    if (!same) {
      out += std::string(out.empty() ? "" : ", ") + name;
    }
  };
  field("Year", a.Year == b.Year);
  field("Date", a.Date == b.Date);
  field("Period", a.Period == b.Period);
  field("PaymentNumber", a.PaymentNumber == b.PaymentNumber);
  if (a.Label != b.Label) {
    field("Label", false);
    out += " (" + Hex(a.Label) + "/ " + Hex(b.Label) + ")";
  }
  field("BuiltDate1", a.BuiltDate1 == b.BuiltDate1);
  field("BuiltDate2", a.BuiltDate2 == b.BuiltDate2);
  field("Payment", a.Payment == b.Payment);
  field("PaymentIsFree", a.PaymentIsFree == b.PaymentIsFree);
  field("Extra", a.Extra == b.Extra);
  field("Advance", a.Advance == b.Advance);
  field("Principal", a.Principal == b.Principal);
  field("Interest", a.Interest == b.Interest);
  field("NegAm", a.NegAm == b.NegAm);
  field("Balance", a.Balance == b.Balance);
  field("Days", a.Days == b.Days);
  field("Fraction", a.Fraction == b.Fraction);
  field("NoteRate", a.NoteRate == b.NoteRate);
  field("RateChanged", a.RateChanged == b.RateChanged);
  field("AccrualRate", a.AccrualRate == b.AccrualRate);
  field("PeriodicRate", a.PeriodicRate == b.PeriodicRate);
  field("DailyRate", a.DailyRate == b.DailyRate);
  field("CumPayments", a.CumPayments == b.CumPayments);
  field("CumExtra", a.CumExtra == b.CumExtra);
  field("CumPrincipal", a.CumPrincipal == b.CumPrincipal);
  field("CumInterest", a.CumInterest == b.CumInterest);
  field("UnpaidInterest", a.UnpaidInterest == b.UnpaidInterest);
  field("RowPaymentPeriod", a.RowPaymentPeriod == b.RowPaymentPeriod);
  field("RowCompounding", a.RowCompounding == b.RowCompounding);
  return out.empty() ? "no field (padding?)" : out;
}

// A label of ASCII characters with nothing after its end.
bool PlainLabel(const quandrel::FlexAmortRow& row) {
  const std::string text = row.LabelText();
  for (std::size_t k = 0; k < row.Label.size(); ++k) {
    const auto byte = static_cast<unsigned char>(row.Label[k]);
    if (byte >= 0x80 || (k >= text.size() && byte != 0)) {
      return false;
    }
  }
  return true;
}

// Agreement of two loaded models, one check per part so that a failure
// names what differs.
void CheckAgree(const AmortState& a, const AmortState& b) {
  CheckSameRecord(a.page, b.page, "round trip: the Calculator pages agree");
  CheckSameRecord(a.settings, b.settings, "round trip: the settings agree");
  Check(a.account == b.account, "round trip: the account records agree");
  Check(a.packed == b.packed, "round trip: the loan records agree");
  Check(a.rows.size() == b.rows.size(), "round trip: the row counts agree");
  for (std::size_t k = 0; k < a.rows.size(); ++k) {
    quandrel::FlexAmortRow first = a.rows[k];
    if (KnownFindingTolerated("amo-row-label") && !PlainLabel(first)) {
      // Known: a label holding a zero byte or a character outside ASCII
      // does not come back as loaded. Everything but the label must agree.
      first.Label = b.rows[k].Label;
    }
    if (!(first == b.rows[k])) {
      Fail("round trip: the rows agree (row " + std::to_string(k) + ": " + RowDifference(first, b.rows[k]) +
           ")");
    }
  }
}

// Every text of the account and the loan record as a user could have typed it.
void CheckNames(const AmortModel& loan) {
  const AccountRecord& a = loan.Account();
  for (const std::string* text :
       {&a.FirstName, &a.MiddleInitial, &a.LastName, &a.Business, &a.Address1, &a.Address2, &a.City, &a.Zip,
        &a.Country, &a.Phone1, &a.Phone2, &a.Extension, &a.State}) {
    quandrel::fuzz::CheckName(*text, "a loaded account");
  }
  const AmortLoanRecord l = loan.PackLoanRecord();
  for (const std::string* text : {&l.Collateral, &l.BlockNo, &l.LotNo, &l.PropertyAddress, &l.PropertyCity,
                                  &l.PropertyState, &l.PropertyZip, &l.PropertyCountry, &l.OtherCollateral}) {
    quandrel::fuzz::CheckName(*text, "a loaded loan record");
  }
}

bool SameState(const AmortState& a, const AmortState& b) {
  return a.page == b.page && a.settings == b.settings && a.account == b.account && a.packed == b.packed &&
         a.rows == b.rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fz = quandrel::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  if (!LoadsOrRaises412([&] { (void)quandrel::ParseAmoFile(bytes); }, "a refused loan file raises 412")) {
    return 0;
  }

  const auto input = fz::ScratchFile("input.amo");
  fz::WriteFileBytes(input, bytes);
  AmortModel loaded(fz::Services());
  loaded.Account().LastName = "Jones";  // an account the load must replace, or keep when it refuses
  const AmortState before(loaded);
  if (!LoadsOrRaises412([&] { loaded.LoadFromFile(input); }, "LoadFromFile refuses with 412")) {
    Check(SameState(AmortState(loaded), before), "a refused loan file leaves the model as it was");
    return 0;
  }
  fz::CheckModelHoldsWhatFits(loaded, "a loaded loan file");
  CheckNames(loaded);

  const auto saved = fz::ScratchFile("saved.amo");
  try {
    loaded.SaveToFile(saved);
  } catch (const std::exception& e) {
    Fail(std::string("a loaded loan can be saved again (") + e.what() + ")");
  }
  const std::vector<std::uint8_t> savedBytes = fz::ReadFileBytes(saved);

  AmortModel reloaded(fz::Services());
  if (!LoadsOrRaises412([&] { reloaded.LoadFromFile(saved); }, "a saved loan loads or raises 412")) {
    Fail("the model's own save loads again");
  }
  CheckAgree(AmortState(loaded), AmortState(reloaded));

  try {
    reloaded.SaveToFile(saved);
  } catch (const std::exception& e) {
    Fail(std::string("a reloaded loan can be saved again (") + e.what() + ")");
  }
  Check(fz::ReadFileBytes(saved) == savedBytes, "round trip: the second save writes the same bytes");
  return 0;
}
