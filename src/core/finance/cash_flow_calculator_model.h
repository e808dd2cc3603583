#pragma once

// What the NPV and IRR calculator models share: an initial amount at an
// initial date, Total Periods flows at a frequency, the grid entries and
// their rebuilding rules, the cash-flow list handed to the equations, the
// two grid options, the data files with their "Last" file and the data
// folder, and the printed flow table.
//
// How the window uses it:
// - after moving a field into the record, it calls PeriodsChanged,
//   FrequencyChanged or InitialDateChanged; FrequencyChangeNeedsConfirmation
//   says whether to ask "Changing the frequency will clear all amounts." first
//   (on No the window puts the previous frequency back into the record and
//   calls nothing);
// - "Clear cash flows..." asks, then calls ClearCashFlows;
// - before Calc, Copy, Print and Save it moves the grid's amounts and dates
//   into Entries() (SetAmount/SetDate) and the fields into the record;
// - after Calc it shows NoNegativeFlowNote() as information when
//   NoNegativeFlowFound(), and after Load or opening it rebuilds its grid
//   from Entries();
// - opening, closing and Reset reach the "Last" file through the base's
//   ApplyOpeningRule, SaveLastCalculation and LoadLastCalculation, which this
//   class overrides (the file takes the place of the stored record).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/finance/cash_flows.h"

namespace quandrel {

// The option check boxes both calculators keep with their local defaults, in
// the Options page's group "Other Option(s)", stored as booleans under
// "Default" + their settings name (older settings kept 0 and 1).
namespace cash_flow_option {
inline constexpr std::string_view UseExactDays = "UseExactDays";
inline constexpr std::string_view CopyPriorCell = "CopyPriorCell";
inline constexpr std::string_view kGroup = "Other Option(s)";
}  // namespace cash_flow_option

// "Use exact day calculation method?", on for a fresh user, shown with the
// calculator's own suffix ("... (XNPV)").
constexpr FieldSpec ExactDaysOption(std::string_view shownCaption) {
  return CheckBox(cash_flow_option::UseExactDays, shownCaption, true)
      .StoredAs("Use exact day calculation method?")
      .InGroup(cash_flow_option::kGroup);
}
inline constexpr FieldSpec kCopyPriorCellOption =
    CheckBox(cash_flow_option::CopyPriorCell, "If cell is 0, copy value from prior cell?")
        .InGroup(cash_flow_option::kGroup);

// The fields both pages share: the count of flows, the initial date and the
// three totals, which a failed Calc keeps (the result is then 0).
constexpr FieldSpec CashFlowPeriodsField(std::string_view id) {
  return CountInput(id, "&Total Periods? (#):", "##,###", IntegerRange{0, kMaxTotalPeriods}).Publisher(48);
}
constexpr FieldSpec CashFlowTotal(std::string_view id, std::string_view caption) {
  return MoneyResult(id, caption).KeptOnFailure();
}

// The field ids the shared part works with, given by each calculator.
struct CashFlowFieldIds {
  std::string_view initialAmount;
  std::string_view totalPeriods;
  std::string_view initialDate;
  std::string_view frequency;
  // The label of the initial amount in the no-negative-flow note.
  std::string_view noteName;
};

// The data file of a calculator: its type name ("npv"), the "Last" file's
// name ("Last.npv") and the dialog texts.
struct CashFlowFileSpec {
  std::string_view typeName;
  std::string_view lastFileName;
  std::string_view extension;
  std::string_view loadFilter;  // "Net Present Value (*.npv)"
  std::string_view saveFilter;  // "Net Present (*.npv)"
};

// What the runner reaches beyond the page: the grid as the list "flows"
// (entries 1..n, n the total periods) and the data file of the type name.
extern const ListInputSpec kCashFlowLists[1];
void LoadCashFlowFile(CalculatorModel& model, const std::filesystem::path& path);
constexpr CalculatorMapping CashFlowMapping(std::string_view typeName) {
  return {.lists = kCashFlowLists, .dataFile = {typeName, &LoadCashFlowFile}};
}

class CashFlowCalculatorModel : public CalculatorModel {
 public:
  CashFlowCalculatorModel(const CalculatorDefinition& definition, const ModelServices& services,
                          const CashFlowFieldIds& ids, const CashFlowFileSpec& file);

  // The ids of the fields the grid follows.
  const CashFlowFieldIds& Ids() const { return m_ids; }

  // ---- Grid entries -------------------------------------------------------
  CashFlowEntries& Entries() { return m_entries; }
  const CashFlowEntries& Entries() const { return m_entries; }
  // Builds the entries afresh (all amounts 0) from the record's Total
  // Periods, frequency and initial date: when the window opens.
  void BuildEntries();
  // Total Periods left with a changed value: rebuilt, amounts kept. A value
  // outside 0..32,767 raises std::out_of_range with TotalPeriodsProblem's
  // message and changes nothing.
  void PeriodsChanged();
  // True when a frequency change must be confirmed (the grid exists).
  bool FrequencyChangeNeedsConfirmation() const { return m_entries.Exists(); }
  // The frequency changed (and was confirmed): rebuilt, amounts cleared.
  void FrequencyChanged();
  // The initial date left with a changed value: rebuilt with amounts kept,
  // unless "Use exact day calculation method?" is on (typed dates stay).
  // Before the grid exists it is built afresh.
  void InitialDateChanged();
  // The grid's linked fields: Total Periods rebuilds (PeriodsChanged), the
  // frequency rebuilds with the amounts cleared (FrequencyChanged), the
  // initial date rebuilds (InitialDateChanged).
  std::string FieldChanged(std::string_view id) override;
  // Entries 1..n as given, with n the total periods.
  void SetFlows(std::span<const ListItem> items);
  // "Clear cash flows...": every amount 0, dates kept.
  void ClearCashFlows() { m_entries.ClearAmounts(); }

  // ---- The cash-flow list -------------------------------------------------
  // The list of the last Calc, Copy, Print, Save or Load (entry 0 first).
  const CashFlowList& CashFlows() const { return m_list; }
  // Adds (date, amount) at the end of the list, clearing it first when asked.
  void AddCashFlow(DayNumber date, double amount, bool clearFirst = false);
  // Amount and date of list entry k (0..n); finance error 414 outside.
  double CashFlowAmount(std::int32_t k) const;
  DayNumber CashFlowDate(std::int32_t k) const;
  // The list from the record and the entries: entry 0 = (initial date,
  // initial amount), then the entries.
  void RebuildCashFlowList();

  // After Calc: no flow was negative, so the initial amount was negated.
  bool NoNegativeFlowFound() const { return m_noNegativeFlow; }
  // "Note: no negative cash flows (investments) found." CR CR "Therefore,
  // '<name>' is being set to negative."
  std::string NoNegativeFlowNote() const;

  // ---- Options ------------------------------------------------------------
  // "Use exact day calculation method?" and "If cell is 0, copy value from
  // prior cell?", held in Options.localDefaults.
  bool UseExactDays() const;
  void SetUseExactDays(bool on);
  bool CopyPriorCell() const;
  void SetCopyPriorCell(bool on);
  // The date picture with a two-digit year ("mm/dd/yy"), used by the flow
  // lines and the flow tables; and a date written with it.
  std::string ShortDatePicture() const;
  std::string ShortDateText(DayNumber date) const;

  // ---- Files --------------------------------------------------------------
  const CashFlowFileSpec& FileSpec() const { return m_file; }
  // Writes the record and the list (rebuilt first) to the file, replacing it
  // only when the whole write succeeded; EDataFileError(CannotWrite) on failure.
  void SaveToFile(const std::filesystem::path& path);
  // Reads a file of this calculator (version 1.1, or the older 1.0) and
  // takes its values, list and entries. A file that is damaged, truncated,
  // of another calculator or another version, or whose count does not match
  // its length raises 412 and leaves the model exactly as it was; a missing
  // or unreadable file raises EDataFileError (FileNotFound, CannotRead).
  void LoadFromFile(const std::filesystem::path& path);
  // The "Last" file in the user's data folder.
  std::filesystem::path LastFilePath() const;
  // Opening with the last entered calculation: loads the "Last" file when it
  // exists. False (model unchanged) when it exists but cannot be loaded.
  bool LoadLastFile();
  // Closing with the last entered calculation: saves the "Last" file.
  void SaveLastFile();
  // The opening rule with the "Last" file in place of the stored record:
  // another window's record when given (entries rebuilt with zero amounts),
  // else the options' rule (a "Last" file that fails to load switches to the
  // local defaults); then, unless a file was loaded, the entries are built
  // afresh.
  void ApplyFileOpeningRule(const CalculationRecord* lastCalculatedElsewhere);

  // The window's opening, close and Reset steps reach the "Last" file through these.
  void ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere) override {
    ApplyFileOpeningRule(lastCalculatedElsewhere);
  }
  bool LoadLastCalculation() override { return LoadLastFile(); }
  void SaveLastCalculation() override { SaveLastFile(); }

  // The folder the file dialogs start in (the "Data" setting), and the
  // folder of a chosen file remembered there.
  std::string DataFolder() const;
  void RememberDataFolder(const std::filesystem::path& chosenFile);

 protected:
  // Calc's first steps: the list rebuilt, and when no flow is negative the
  // initial amount and entry 0 negated (NoNegativeFlowFound()).
  void PrepareCalculation();
  // The file image of the model, and the model from a parsed file; both
  // may throw, and TakeFile must change nothing when it does.
  virtual std::vector<std::uint8_t> FileBytes() const = 0;
  virtual void TakeFile(std::span<const std::uint8_t> bytes) = 0;
  // A loaded record and list hold only what could have been typed or
  // computed: every field within its picture, range, calendar or items, and
  // every flow an amount of the grid's mask at a date of the calendar.
  // Finance error 412 (a damaged file) otherwise.
  static void CheckLoaded(const CalculationRecord& loaded, const CashFlowList& flows);
  // Replaces the list and the entries with a loaded list (no-throw once the
  // new entries are made).
  void TakeLoadedList(CashFlowList&& list);
  int TwiceMonthlyRule() const;
  // The flow table of the printed report: blocks of "Date" and "Amount"
  // below the current line, with page breaks.
  void PrintFlowTable(ReportCanvas& canvas, double paperWidth) const;

 private:
  void Rebuild(CashFlowEntries::Amounts amounts);

  CashFlowFieldIds m_ids;
  CashFlowFileSpec m_file;
  CashFlowEntries m_entries;
  CashFlowList m_list;
  bool m_noNegativeFlow = false;
};

}  // namespace quandrel
