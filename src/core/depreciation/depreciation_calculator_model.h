#pragma once

// What the four depreciation calculator models share: the schedule rows of
// the last Calc and the inputs they belong to, the clipboard text and the
// printed report built around the schedule, the checks of an asset name and
// of the values on the page, and the data file steps (whole-file read, all
// or nothing load, durable save).
//
// A schedule belongs to the inputs it was computed from: once an input of
// the page changes (typed, loaded, reset or copied from another window),
// Copy, Print and (for MACRS and declining balance) Save refuse with
// "Depreciation is not calculated." until the next Calc. A Calc that fails
// leaves no schedule at all, never a part of one; a Load clears the schedule
// (the window then shows none) and only Calc computes one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/depreciation/depreciation_equation.h"

namespace quandrel {

// The heading above the schedule in copy text and reports.
inline constexpr std::string_view kScheduleCaption = "Depreciation Sc&hedule";
// The number of schedule lines a printed page holds.
inline constexpr int kScheduleLinesPerPage = 37;

// What differs between the calculators in their copy text and files.
struct DepreciationFileSpec {
  // The header's type name and the file dialogs' extension and filter.
  std::string_view typeName{};
  std::string_view extension{};
  std::string_view filter{};
  // The largest file of the kind.
  std::size_t largestFile = 0;
  // The asset field and how many characters its file field holds.
  std::string_view assetField{};
  std::size_t assetCapacity = 0;
  // Save refuses without a schedule of the inputs (MACRS, declining balance).
  bool saveNeedsSchedule = false;
  // The copy text leaves an empty line after the inputs (MACRS, declining
  // balance); straight line and sum-of-years go on to the schedule heading.
  bool emptyLineAfterInputs = true;
};

class DepreciationCalculatorModel : public CalculatorModel {
 public:
  DepreciationCalculatorModel(const CalculatorDefinition& definition, const ModelServices& services,
                              const DepreciationFileSpec& file);

  // The rows of the last Calc that succeeded (empty after a failed Calc, a
  // Load or a Reset).
  const DepreciationRows& Rows() const { return m_rows; }
  // Rows of the inputs as they stand on the page.
  bool HasSchedule() const;
  void ClearSchedule() noexcept;

  // Title, empty line, the inputs, "Depreciation Schedule", the headings and
  // one line per row, each line ended by CR LF; 303 without a schedule.
  std::string CopyText() const override;
  // The report's input lines (tabs select its two columns); 303 without a
  // schedule.
  std::vector<std::string> ReportLines() const override;
  // The title in bold centred at 4.25 inches, the inputs, "Depreciation
  // Schedule" and the schedule: one column group below 37 rows, otherwise two
  // filled left to right, at most 37 schedule lines a page, the headings
  // again on every page. 303 without a schedule.
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

  // The publisher's values (the opening rule then as stored); no schedule.
  void Reset() override;

  // ---- files ----
  const DepreciationFileSpec& FileSpec() const { return m_file; }
  // Writes the file, replacing an old one only when the whole file was
  // written (EDataFileError CannotWrite on failure). 303 without a schedule
  // where the calculator needs one; 319 or 321 for an asset name its file
  // field cannot hold; 320 for a value outside its field.
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a whole file of this calculator and takes its inputs. A file of
  // another kind or version, damaged, cut short or longer than the kind's
  // largest, or holding a value the page cannot hold, raises 309 and changes
  // nothing; a missing or unreadable file raises EDataFileError (FileNotFound,
  // CannotRead). A loaded file clears the schedule.
  void LoadFromFile(const std::filesystem::path& path);

 protected:
  // The file image of the page, and the page from the bytes of a file: the
  // second parses into a copy of the record and commits it with
  // CommitLoaded, so that it changes nothing when it throws.
  virtual std::vector<std::uint8_t> FileBytes() const = 0;
  virtual void TakeFile(std::span<const std::uint8_t> bytes) = 0;
  // 309 unless every value of the loaded record is one a user could have
  // typed (within its picture, range, items and the calendar); then the
  // record replaces the page and the schedule is cleared.
  void CommitLoaded(CalculationRecord&& loaded);

  // 320, naming the field, for an input the page cannot hold: a real that is
  // not finite or wider than its picture, a 16-bit count outside 16 bits, a
  // position outside its list.
  void CheckInputsFit() const;
  // 319 for an asset name longer than its file field.
  void CheckAssetLength() const;
  // The asset name for the file: 319 when it is too long, 321 when a
  // character has no form in the file's code page (it would come back as
  // "?").
  std::string AssetForFile() const;
  // Keeps the rows of a Calc with the inputs they belong to; 320 when an
  // amount is wider than the schedule's columns.
  void TakeSchedule(DepreciationRows rows);
  // 303 unless HasSchedule().
  void RequireSchedule() const;

  // What follows the schedule: MACRS adds its allowance note.
  virtual std::string CopyClosing() const { return {}; }
  virtual void PrintClosing(ReportCanvas& canvas) const;

 private:
  std::vector<FieldValue> InputValues() const;
  void PrintSchedule(ReportCanvas& canvas, double paperWidth) const;

  DepreciationFileSpec m_file;
  DepreciationRows m_rows;
  std::vector<FieldValue> m_scheduleInputs;
};

// The data file of a depreciation calculator's model, as the window's Save
// writes it and its Load reads it (the model's SaveToFile, LoadFromFile).
void SaveDepreciationFile(const CalculatorModel& model, const std::filesystem::path& path);
void LoadDepreciationFile(CalculatorModel& model, const std::filesystem::path& path);

// An amount as the equations take it, four decimals fixed-point; 312 for a
// value Currency cannot hold.
Currency FixedPointAmount(double value);

// The words of a text in lines of at most `width` characters (a longer word
// stands on a line of its own).
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

}  // namespace quandrel
