/*
 * Builds the Amortization Schedule's clipboard text and the label-value description of its loan.
 * DescribeAmortLoan gathers inputs, settings, payment options, account and property into
 * AmortLoanText; AmortCopyText formats that description with fixed column patterns and puts the
 * schedule's grid rows between the inputs and the settings.
 */
#include "core/loans/amort_copy_text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/foundation/choice_lists.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"
#include "core/loans/amort_schedule_rows.h"

namespace quandrel {
namespace {

namespace f = amort_field;
namespace s = amort_setting;

std::string_view NoYes(bool on) {
  // Position 0 of the NoYes list is taken for false and 1 for true.
  return ChoiceText(ChoiceList::NoYes, on ? 1 : 0);
}

bool IsBlank(std::string_view text) {
  // An empty string counts as blank as well as one of only spaces.
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A settings caption as the copy labels it: no accelerator and no "?".
std::string SettingLabel(const CalculationRecord& settings, std::string_view id) {
  std::string label = StripAccelerator(settings.Captions[settings.IndexOf(id)]);
  label.erase(std::remove(label.begin(), label.end(), '?'), label.end());
  return label;
}

// How a calculation setting is written: the text of its list position, the
// text of its code in a list that starts at code 1, or a flag.
enum class SettingForm { Choice, CodeFromOne, Flag };
struct SettingText {
  std::string_view id;
  SettingForm form;
  ChoiceList codeList = ChoiceList::NoYes;
};
constexpr SettingText kSettingTexts[] = {
    {s::RateBasis, SettingForm::Choice},
    {s::Acceleration, SettingForm::Choice},
    {s::PointsPaidHow, SettingForm::CodeFromOne, ChoiceList::PointsTimings},
    {s::LastPeriodAdjust, SettingForm::Choice},
    {s::USRule, SettingForm::Flag},
    {s::TwiceMonthlyDays, SettingForm::Choice},
    {s::WeekendAdjust, SettingForm::Choice},
    {s::LastDayOfMonth, SettingForm::Choice},
    {s::OddDaysPaidWhen, SettingForm::Choice},
    {s::OddDaysCalc, SettingForm::Choice},
    {s::ShortPeriodPaidHow, SettingForm::Choice},
    {s::ShortPeriodCalc, SettingForm::CodeFromOne, ChoiceList::ShortPeriodCalculations},
};

std::string SettingValue(const CalculationRecord& settings, const SettingText& setting) {
  switch (setting.form) {
    case SettingForm::Choice:
      return settings.ChoiceText(setting.id);
    case SettingForm::CodeFromOne:
      // The stored code starts at 1 while list positions start at 0, so code 1 gives the first
      // entry; the widening keeps the subtraction from overflowing int.
      return std::string(ChoiceText(setting.codeList, std::int64_t{settings.Integer(setting.id)} - 1));
    case SettingForm::Flag:
      return std::string(NoYes(settings.Flag(setting.id)));
  }
  return {};
}

std::vector<AmortTextItem> InputItems(const AmortModel& model) {
  const CalculationRecord& r = model.Calculation;
  const LocaleFacts& facts = model.Services().facts;
  const auto label = [&r](std::string_view id) { return StripAccelerator(r.Captions[r.IndexOf(id)]); };
  const auto number = [&](std::string_view id, std::string_view pattern) {
    return AmortTextItem{label(id), FormatLine(pattern, {r.Real(id)}, facts)};
  };
  const auto date = [&](std::string_view id) {
    return AmortTextItem{label(id), model.Services().masks.DateText(r.Date(id))};
  };
  const auto choice = [&](std::string_view id) { return AmortTextItem{label(id), r.ChoiceText(id)}; };
  // The order here must match kInputPatterns in AmortCopyText: the two dates sit at positions 4
  // and 5, which the patterns follow with a blank.
  return {
      number(f::Amount, "%.2m"),
      {label(f::InitialPeriods), FormatLine("%d", {r.Integer(f::InitialPeriods)}, facts)},
      number(f::AnnualRate, "%.4n"),
      number(f::Payment, "%.2m"),
      date(f::OriginationDate),
      date(f::FirstPaymentDate),
      choice(f::PaymentPeriod),
      choice(f::Compounding),
      number(f::Points, "%.2n"),
      choice(f::Method),
  };
}

std::vector<AmortTextItem> PaymentOptionItems(const AmortModel& model) {
  const CalculationRecord& settings = model.Settings;
  const LocaleFacts& facts = model.Services().facts;
  const auto money = [&facts](double amount) { return FormatLine("%.2m", {amount}, facts); };
  const auto count = [&](std::string_view id) { return FormatLine("%d", {settings.Integer(id)}, facts); };
  const auto flag = [&](std::string_view id) { return std::string(NoYes(settings.Flag(id))); };
  return {
      {"Balloon at Payment Number:", count(s::BalloonPeriod)},
      {"Balloon Payment Amount:", money(settings.Real(s::BalloonAmount))},
      {"Total One Time Fees:", money(settings.Real(s::OneTimeFees))},
      {"Force Payment Calculation:", flag(s::ForcePaymentCalc)},
      {"Recalc Pmt After 0 Pmt:", flag(s::RecalcPmtAfterZero)},
      {"Optimize Payments:", flag(s::OptimizePayments)},
      {"Number of Initial Interest Only Periods:", count(s::InterestOnlyPeriods)},
      {"Amount Due to Points:", money(model.Results().PointsAmount)},
  };
}

std::vector<AmortTextItem> AccountItems(const AccountRecord& a) {
  std::vector<AmortTextItem> items{
      {"First Name:", a.FirstName},
      {"Last Name:", a.LastName},
      {"Business:", a.Business},
      {"Address:", a.Address1},
  };
  // The second address line, second phone and extension are added only when not blank, so the
  // account list varies in length.
  if (!IsBlank(a.Address2)) {
    items.push_back({"", a.Address2});
  }
  items.insert(items.end(), {{"City:", a.City},
                             {"State:", a.State},
                             {"ZIP:", a.Zip},
                             {"Country:", a.Country},
                             {"Phone:", a.Phone1}});
  if (!IsBlank(a.Phone2)) {
    items.push_back({"Phone:", a.Phone2});
  }
  if (!IsBlank(a.Extension)) {
    items.push_back({"Ext:", a.Extension});
  }
  return items;
}

std::vector<AmortTextItem> PropertyItems(const AmortLoanRecord& loan) {
  std::vector<AmortTextItem> items{
      {"Collateral:", loan.Collateral},
      {"Additional Collateral:", loan.OtherCollateral},
      {"Block No:", loan.BlockNo},
      {"Lot No:", loan.LotNo},
      {"Property Address:", loan.PropertyAddress},
      {"Property City:", loan.PropertyCity},
      {"Property State:", loan.PropertyState},
      {"Property ZIP:", loan.PropertyZip},
      {"Property Country:", loan.PropertyCountry},
  };
  // The property block is all or nothing: one non-blank field keeps all nine lines, blank fields
  // included.
  const bool anyText =
      std::any_of(items.begin(), items.end(), [](const AmortTextItem& item) { return !IsBlank(item.value); });
  return anyText ? items : std::vector<AmortTextItem>{};
}

// Lines of label and value, one pattern for all.
std::string ItemLines(std::string_view pattern, const std::vector<AmortTextItem>& items,
                      const LocaleFacts& facts) {
  std::string text;
  for (const AmortTextItem& item : items) {
    text += FormatLine(pattern, {item.label, item.value}, facts);
  }
  return text;
}

// The rows as the grid shows them.
std::string RowLines(const AmortModel& model) {
  const LocaleFacts& facts = model.Services().facts;
  const AmortScheduleRows grid(model, AmortScheduleRows::Layout::Grid);
  enum : std::size_t { Label, Date, Payment, Principal, Interest, Balance };
  // The date is read from the model's rows at the grid row's index, not from the grid, so the date
  // mask formats it.
  const auto date = [&](std::size_t row) { return model.Services().masks.DateText(model.Rows()[row].Date); };
  std::string text;
  for (std::size_t row = 0; row < grid.RowCount(); ++row) {
    // Payment, principal, interest and balance are taken as numbers from the grid and written as
    // money with two decimals.
    text += FormatLine("%-5s\t%10s\t%20.2m\t%20.2m\t%20.2m\t%20.2m\r\n",
                       {grid.Value(row, Label).text, date(row), grid.Value(row, Payment).number,
                        grid.Value(row, Principal).number, grid.Value(row, Interest).number,
                        grid.Value(row, Balance).number},
                       facts);
  }
  return text;
}

}  // namespace

AmortLoanText DescribeAmortLoan(const AmortModel& model) {
  AmortLoanText loan;
  loan.inputs = InputItems(model);
  for (const SettingText& setting : kSettingTexts) {
    loan.settings.push_back(
        {SettingLabel(model.Settings, setting.id), SettingValue(model.Settings, setting)});
  }
  loan.paymentOptions = PaymentOptionItems(model);
  loan.account = AccountItems(model.Account());
  loan.property = PropertyItems(model.PackLoanRecord());
  return loan;
}

std::string AmortCopyText(const AmortModel& model) {
  const LocaleFacts& facts = model.Services().facts;
  const AmortLoanText loan = DescribeAmortLoan(model);

  // The inputs two to a line; the dates carry a blank after their value.
  constexpr std::array<std::string_view, 10> kInputPatterns{
      "%-28s %16s\t\t",  "%-28s %16s\r\n", "%-28s %16s\t\t", "%-28s %16s\r\n", "%-28s %16s \t\t",
      "%-28s %16s \r\n", "%-28s %16s\t\t", "%-28s %16s\r\n", "%-28s %16s\t\t", "%-28s %16s\r\n\r\n"};
  std::string text;
  // The bound by both sizes means fewer inputs write fewer lines and any beyond ten are dropped;
  // even patterns end with two tabs and odd ones end the line, giving two columns.
  for (std::size_t k = 0; k < loan.inputs.size() && k < kInputPatterns.size(); ++k) {
    text += FormatLine(kInputPatterns[k], {loan.inputs[k].label, loan.inputs[k].value}, facts);
  }

  text += FormatLine("%-5s\t%10s\t%20s\t%20s\t%20s\t%20s\r\n\r\n",
                     {"#/Yr", "Date", " E) Payment ", "Principal", "Interest", "Balance"}, facts);
  text += RowLines(model);

  text += "\r\n";
  for (std::size_t k = 0; k < loan.settings.size(); ++k) {
    // Even settings open a line and odd ones close it, so the twelve settings make six lines; an
    // odd count would leave the last line open.
    const bool left = k % 2 == 0;
    text += FormatLine(left ? "%-34s %16s\t\t" : "%-34s %16s\r\n",
                       {loan.settings[k].label, loan.settings[k].value}, facts);
  }

  text += "\r\n" + ItemLines("%-40s %16s\r\n", loan.paymentOptions, facts);
  text += "\r\n" + ItemLines("%-28s %s\r\n", loan.account, facts);
  // The property block, with its blank line, is left out when PropertyItems found no text.
  if (!loan.property.empty()) {
    text += "\r\n" + ItemLines("%-28s %s\r\n", loan.property, facts);
  }
  return text;
}

}  // namespace quandrel
