#pragma once

// The model base every calculator derives from: its calculation and options
// records, the publisher's values, defaults, the opening rules, copy and
// report lines and the settings values of its key.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculation_record.h"
#include "core/calculator/calculator_definition.h"
#include "core/calculator/field_table.h"
#include "core/calculator/text_lines.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/foundation/settings_store.h"
#include "core/io/file_sync.h"
#include "core/report/printer_font.h"
#include "core/report/report_canvas.h"
#include "core/report/report_layouts.h"

namespace quandrel {

// Local defaults are stored as "Default" followed by their settings name.
std::string LocalDefaultValueName(const FieldSpec& field);

struct OptionsRecord {
  OpenWith openWith = OpenWith::LastEntered;
  DefaultsFrom defaultsFrom = DefaultsFrom::Publisher;
  CalculationRecord localDefaults;

  friend bool operator==(const OptionsRecord&, const OptionsRecord&) = default;
};

// The services a model needs, created once at start-up and handed on.
struct ModelServices {
  SettingsStore& settings;
  const FieldMasks& masks;
  const LocaleFacts& facts;
  // Puts saved data files on the disk (the program's is the platform's
  // fsync; the command-line runner and most tests sync nothing).
  const FileSync& fileSync = NoFileSync();
};

class CalculatorModel {
 public:
  CalculatorModel(const CalculatorDefinition& definition, const ModelServices& services);
  CalculatorModel(const CalculatorModel&) = delete;
  CalculatorModel& operator=(const CalculatorModel&) = delete;
  virtual ~CalculatorModel() = default;

  const CalculatorDefinition& Definition() const { return m_definition; }

  CalculationRecord Calculation;
  OptionsRecord Options;

  // The publisher's values into the records (dates are today).
  virtual void InitCalculation();
  virtual void InitOptions();
  // The defaultable fields from the global defaults or from the local ones.
  virtual void ApplyGlobalDefaults();
  virtual void ApplyLocalDefaults();

  // Calc: validates the inputs of the calculation record and fills its
  // results through Compute. It commits only a whole calculation: each result
  // is held to its field's type (rounded through float for a single field)
  // and to its picture (a value wider than the field's mask, or one no field
  // can hold, raises finance error 427), and when anything
  // fails the record returns to what it was (but for the fields declared
  // kept on failure) and the error passes on.
  void Calculate();

  // The page's linked-field rule, run after the field `id` took a new value
  // (days move a date, a date sets the days). An empty text when the linked
  // fields followed; otherwise the note to show (the value set stays, the
  // linked fields keep theirs). May raise the calculator's numbered errors.
  // The default keeps the definition's linked days in step: days other
  // than 0 move a date (the note "The dates would leave the calendar (1600
  // to 3999)." when it cannot), a valid date sets the days (finance error
  // 428 when the span does not fit the days field).
  virtual std::string FieldChanged(std::string_view id);
  // The fields a change of `id` reads and rewrites through FieldChanged;
  // empty when its change runs no rule.
  std::vector<std::string_view> LinkedFields(std::string_view id) const;

  // The clipboard text: the title, an empty line and one line per copy line,
  // each ended by CR LF.
  virtual std::string CopyText() const;
  // The report's body lines (tabs select its columns); the title is the
  // window caption.
  virtual std::vector<std::string> ReportLines() const;
  // Prints the report on a canvas whose margins are set: by default the
  // one-page two-column report of the title and ReportLines.
  virtual void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const;

  // The last calculation under the calculator's key, value by value. A value
  // that is missing keeps the field's current value. A damaged one (of
  // another type, or one the field cannot hold: a position outside its
  // items, a date outside the calendar, a real that is not finite) is
  // dropped alone: the field takes its local default when the calculator has
  // one for it, else the publisher's value (OpeningFallback), the rest of the
  // calculation stands, and the settings store counts the value so that the
  // user is told. True: a stored record never fails as a whole (the
  // calculators that keep their last calculation in a file override this,
  // and fail for a damaged file).
  virtual bool LoadLastCalculation();
  virtual void SaveLastCalculation();
  // The options: local defaults and the opening-rule flags. Damaged values
  // keep the current ones (a damaged local default is counted as dropped).
  void LoadOptions();
  void SaveOptions() const;

  void CopyCalculationFrom(const CalculationRecord& other);
  void SetTitle(std::string title) { m_title = std::move(title); }
  const std::string& Title() const { return m_title; }

  // Opening a window: with the record of another open window that
  // calculated, its values; otherwise the options' rule (a load of the last
  // calculation that fails as a whole switches to the local defaults).
  virtual void ApplyOpeningRule(const CalculationRecord* lastCalculatedElsewhere);
  // Reset: the publisher's values, the stored options, then the opening rule
  // without the cross-window copy.
  virtual void Reset();

  const ModelServices& Services() const { return m_services; }

  // The field the last Calc solved for (one of the Solved fields); empty
  // before a Calc, after Reset and for calculators that solve for nothing.
  virtual std::string_view SolvedField() const { return m_solved; }

  // The page Calc, Copy and Print work on, for a calculator whose record
  // spans several pages (fields `.OnPage(n)`); 0 for the others. The window
  // sets it to the page shown, the runner to the page named.
  int ActivePage() const { return m_activePage; }
  void SetActivePage(int index) { m_activePage = index; }

  // What the window shows in an information box after a Calc that
  // succeeded but could not compute everything (a yield no search found);
  // the runner prints it as a note. Empty when there is nothing to say.
  virtual std::string CalculationNotice() const { return {}; }

  // What an advisor's Results page says in sentences after a calculation,
  // line by line; empty for the calculators.
  virtual std::vector<std::string> Conclusion() const { return {}; }

 protected:
  // The computation of Calc, on the calculation record.
  virtual void Compute() = 0;
  // What a damaged value of the last calculation falls back to: the
  // publisher's values with the options' local defaults over the fields that
  // have one (the values the calculator opens with on "Defaults" and "Local").
  CalculationRecord OpeningFallback() const;
  std::string BuildLine(const LineSpec& line) const;
  // Compute names the field it solved for (empty: none). A Calc that fails
  // keeps the mark of the one before.
  void MarkSolved(std::string_view id) { m_solved = id; }

 private:
  void SelectKey() const;
  void HoldResults();
  // The options' local defaults into the fields they are linked to.
  void PutLocalDefaults(CalculationRecord& record) const;

  const CalculatorDefinition& m_definition;
  ModelServices m_services;
  std::string m_title;
  std::string_view m_solved;
  int m_activePage = 0;
};

}  // namespace quandrel
