#pragma once

// The Purchasing Power calculator: what an amount of a first year is worth,
// and what it takes to equal it, after the yearly inflation rates up to a
// last year. The rates are a table of the years 1960 to 2059, filled from
// the shipped consumer price index figures and editable; the calculator
// keeps them with its inputs in its data file (*.pwr) and in its "Last"
// file in the user's data folder.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/business/business_files.h"
#include "core/business/inflation_rates.h"
#include "core/business/purchasing_power_equation.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

namespace purchasing_power_field {
inline constexpr std::string_view Amount = "InitialAmount";
inline constexpr std::string_view FirstYear = "FirstYear";
inline constexpr std::string_view LastYear = "LastYear";
inline constexpr std::string_view EqualValue = "EqualValue";
inline constexpr std::string_view ActualValue = "ActualValue";
inline constexpr std::string_view DefaultFirstYear = "DefaultFirstYear";
inline constexpr std::string_view DefaultLastYear = "DefaultLastYear";
}  // namespace purchasing_power_field

// The runner's list "rates" (YEAR@RATE: the rate of a year, percent) and the
// data file.
extern const ListInputSpec kPurchasingPowerLists[1];
void LoadPurchasingPowerFile(CalculatorModel& model, const std::filesystem::path& path);
void SavePurchasingPowerFile(const CalculatorModel& model, const std::filesystem::path& path);

class PurchasingPowerModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  // The rates of the shipped table (ShippedDataFolder()).
  explicit PurchasingPowerModel(const ModelServices& services);
  // The rates of the table in the given data folder.
  PurchasingPowerModel(const ModelServices& services, std::filesystem::path dataFolder);

  // ---- Rates -------------------------------------------------------------------
  // The table, 1960 first.
  const InflationRateItems& Rates() const { return m_rates; }
  // The rate of a year; none outside 1960 to 2059.
  std::optional<double> Rate(std::int32_t year) const;
  // A year outside the table raises 603 or 605, a rate that is not finite or
  // not strictly between -100 and 100 raises 610; nothing changes then.
  void SetRate(std::int32_t year, double rate);
  // The list's years and rates, all or nothing under the rules of SetRate.
  void SetRatesFromList(std::span<const ListItem> items);
  // "Clear inflation rates...": the rates of the years shown (first to last
  // year) set to 0; 602, 603 or 605 for years that show no table.
  void ClearShownRates();
  // "Reset inflation rates...": the shipped figures again, every year; 609
  // (the file and what is wrong with it) leaves the rates as they were.
  void ResetRates();
  // The years first to last of the page (after the checks of Calc).
  std::span<const InflationRateItem> ShownRates() const;

  // What closing says while the last year is before the first: "First year
  // must be before last year." CR CR "Please correct."; empty otherwise.
  std::string ClosingProblem() const;

  // ---- Files -------------------------------------------------------------------
  // Writes the file, replacing an old one only when the whole write
  // succeeded; 603 or 605 for a year outside the table (years in either
  // order are kept).
  void SaveToFile(const std::filesystem::path& path) const;
  // Reads a "pwr" file (1.1, or 1.0 whose rates replace those of its years
  // after all rates are set to 0; its results are calculated). A damaged,
  // foreign or unsupported file raises 601 and changes nothing.
  void LoadFromFile(const std::filesystem::path& path);
  std::filesystem::path LastFilePath() const;
  bool LoadLastCalculation() override;
  void SaveLastCalculation() override;
  void Reset() override;
  std::string DataFolder() const;
  void RememberDataFolder(const std::filesystem::path& chosenFile);

  std::string CopyText() const override;
  std::vector<std::string> ReportLines() const override;
  void PrintReport(ReportCanvas& canvas, const FontSpec& font, double paperWidth) const override;

 protected:
  // 602, 603 or 605 for the years; 609 when the shipped rates could not be
  // read and none were set since; 610 or 608 from the equation.
  void Compute() override;
  std::vector<std::uint8_t> FileBytes() const;
  void TakeFile(std::span<const std::uint8_t> bytes);

 private:
  void LoadShippedRates();

  std::filesystem::path m_dataFolder;
  InflationRateItems m_rates;
  // Why the shipped rates are missing (the 609 message), while no rates were
  // set since.
  std::string m_ratesProblem;
};

}  // namespace quandrel
