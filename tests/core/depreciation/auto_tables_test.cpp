/*
 * Checks the tax tables behind the MACRS automobile limits three ways. First, the auto.bin
 * produced by the build is read back through MacrsEquation and compared with the shipped CSV
 * files, which are parsed here by CsvRows independently of the builder. Second, WriteAutoBin,
 * ReadAutoBin, LoadAutoTables and AutoTablesFault are exercised on in-memory tables and on scratch
 * files. Third, BuildAutoTables is fed small CSV texts to show how published tables are fitted to
 * the fixed blocks, and which malformed sources it rejects with EAutoTableSource.
 */
#include "core/depreciation/auto_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/depreciation/auto_table_sources.h"
#include "core/depreciation/macrs_equation.h"
#include "core/foundation/date_arithmetic.h"
#include "core/io/data_file_error.h"

namespace quandrel {
namespace {

// Both folders come from compile-time macros. Source CSVs live under tax_tables, while auto.bin is
// looked for directly in the build data folder.
const std::filesystem::path kSourceTables = std::filesystem::path(QUANDREL_SOURCE_DATA_DIR) / "tax_tables";
const std::filesystem::path kBuildData = QUANDREL_BUILD_DATA_DIR;

// The data rows of a shipped CSV file, read here on their own terms: comma
// separated numbers, an empty field as NaN.
std::vector<std::vector<double>> CsvRows(const std::string& name) {
  // EXPECT_TRUE only records a missing file. Reading then fails at once, so the caller gets no
  // rows rather than a crash.
  std::ifstream file(kSourceTables / name);
  EXPECT_TRUE(file) << name;
  std::vector<std::vector<double>> rows;
  std::string line;
  // The first line is always discarded as the header, whatever it holds.
  std::getline(file, line);  // header
  while (std::getline(file, line)) {
    // Skipping a lone "\r" keeps the end of a CRLF file from adding an empty row.
    if (line.empty() || line == "\r") {
      continue;
    }
    std::vector<double> row;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) {
      // std::stod stops at the first character that is not part of a number, so a trailing "\r" on
      // the last field is ignored. An empty field, such as the open fmv_not_over of a lease row,
      // becomes NaN.
      row.push_back(field.empty() ? std::nan("") : std::stod(field));
    }
    rows.push_back(row);
  }
  return rows;
}

// The generated auto.bin, read back through the equation's own loader,
// holds the published figures of the CSV files.
TEST(GeneratedAutoBin, HoldsThePublishedTables) {
  // Existence is checked first so a missing build artifact stops the test with a message, before
  // file_size could throw.
  ASSERT_TRUE(std::filesystem::exists(kBuildData / "auto.bin")) << "the build generates " << kBuildData;
  EXPECT_EQ(std::filesystem::file_size(kBuildData / "auto.bin"), kAutoBinSize);
  // The constructor loads auto.bin from the folder itself. TablesLoaded reports whether that load
  // was accepted.
  const MacrsEquation macrs(kBuildData);
  ASSERT_TRUE(macrs.TablesLoaded());
  const AutoTables& tables = macrs.Tables();

  struct LimitFile {
    const char* name;
    const std::array<DepreciationLimitRow, kLimitRows>& limits;
    const std::array<FirstYearLimitRow, kLimitRows>& firstYear;
  };
  // Each kind pairs its limit block with its first-year-without-allowance block, since both are
  // filled from the same CSV.
  for (const LimitFile& f : {LimitFile{"depreciation_limits_passenger.csv", tables.PassengerLimits,
                                       tables.PassengerFirstYearNoBonus},
                             LimitFile{"depreciation_limits_electric.csv", tables.ElectricLimits,
                                       tables.ElectricFirstYearNoBonus}}) {
    SCOPED_TRACE(f.name);
    auto rows = CsvRows(f.name);
    // The newest eight years, oldest first.
    ASSERT_GE(rows.size(), 1u);
    // Rows are vectors, so sorting is lexicographic and orders them by the year in column 0,
    // oldest first.
    std::sort(rows.begin(), rows.end());
    // Only the newest kLimitRows years fit the block, so older rows are dropped from the front.
    if (rows.size() > kLimitRows) {
      rows.erase(rows.begin(), rows.end() - kLimitRows);
    }
    // With fewer CSV years than slots, the real years sit at the end of the block. For example,
    // two years give offset 6 with eight slots.
    const std::size_t offset = kLimitRows - rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& csv = rows[i];
      const auto& c = f.limits[offset + i];
      // CSV columns are year, with allowance, without allowance, second, third, later. The limit
      // row drops the without-allowance column, which lands in the first-year block instead.
      EXPECT_EQ(c[0], csv[0]);
      EXPECT_EQ(c[1], csv[1]);  // with the special allowance
      EXPECT_EQ(f.firstYear[offset + i][0], csv[0]);
      EXPECT_EQ(f.firstYear[offset + i][1], csv[2]);  // without it
      EXPECT_EQ(c[2], csv[3]);
      EXPECT_EQ(c[3], csv[4]);
      EXPECT_EQ(c[4], csv[5]);
      // LimitRow maps a tax year to its slot, so each CSV year must resolve to the slot it was
      // compared against.
      EXPECT_EQ(macrs.LimitRow(static_cast<int>(csv[0])), static_cast<int>(offset + i));
    }
  }

  struct ListedFile {
    const char* name;
    const ListedPercentTable& table;
  };
  for (const ListedFile& f : {ListedFile{"listed_property_amount_a.csv", tables.ListedAmountA},
                              ListedFile{"listed_property_amount_b.csv", tables.ListedAmountB}}) {
    SCOPED_TRACE(f.name);
    const auto rows = CsvRows(f.name);
    // A listed-property file must hold exactly one row per lease year, numbered from 1 in column
    // 0.
    ASSERT_EQ(rows.size(), kListedLeaseYears);
    for (std::size_t y = 0; y < kListedLeaseYears; ++y) {
      EXPECT_EQ(rows[y][0], static_cast<double>(y + 1));
      for (std::size_t c = 0; c < kListedClasses; ++c) {
        // The block is indexed class first, then lease year, which transposes the CSV. Values are
        // compared as floats because the block stores singles.
        EXPECT_EQ(f.table[c][y], static_cast<float>(rows[y][c + 1])) << "year " << y + 1 << " class " << c;
      }
    }
  }

  // The lease inclusion tables: while their files have no rows, the blocks
  // are zeros, nothing is selected, and the equation says so.
  const auto passengerLease = CsvRows("lease_inclusion_passenger.csv");
  // The equation reports an automobile inclusion table exactly when the passenger lease CSV has
  // data rows.
  EXPECT_EQ(macrs.HasAutoInclusionTable(), !passengerLease.empty());
  InclusionAmounts amounts;
  // -1 marks every slot, so the test can see whether AutoInclusion wrote anything.
  amounts.fill(-1.0);
  if (passengerLease.empty()) {
    for (const auto& row : tables.PassengerLease) {
      for (float value : row) {
        EXPECT_EQ(value, 0.0f);
      }
    }
    // With no table, the lookup returns 0 and leaves the amounts untouched.
    EXPECT_EQ(macrs.AutoInclusion(75000, amounts), 0);
    EXPECT_EQ(amounts[1], -1.0);
  } else {
    const auto& first = passengerLease.front();
    // A value just above the first row's lower bound selects that row. It returns the bound and
    // puts the CSV's year1 column into amounts[1].
    EXPECT_EQ(macrs.AutoInclusion(first[0] + 0.5, amounts), static_cast<int>(first[0]));
    EXPECT_EQ(amounts[1], first[2]);
  }
  // The electric check runs only when both files are empty, because an empty electric file takes
  // over the passenger table.
  if (CsvRows("lease_inclusion_electric.csv").empty() && passengerLease.empty()) {
    EXPECT_FALSE(macrs.HasElectricInclusionTable());
    EXPECT_EQ(macrs.ElectricInclusion(75000, amounts), 0);
  }

  // And the schedule uses them: a passenger automobile placed in service in
  // the newest year, well above the limits, five years, no allowance.
  const auto newest = CsvRows("depreciation_limits_passenger.csv").back();
  // A fresh equation keeps this schedule independent of the one used for the lookups above.
  MacrsEquation car(kBuildData);
  DepreciationRows rows;
  // A cost of 1000000 is far above every limit, so each year's deduction is the capped limit
  // itself, not the method's percentage.
  car.SetInputs(DateFromDMY(1, 6, static_cast<int>(newest[0])), 100, rows, false, false, true, false,
                irsconvention::HalfYear, depmethod::DB200, 0, 5.0f, 1000000);
  car.Calculate();
  ASSERT_GT(rows.size(), 6u);
  // Row 0 takes the first-year limit without allowance (CSV column 2), then the second, third and
  // later limits follow in order.
  EXPECT_EQ(rows[0].Depreciation, newest[2]);
  EXPECT_EQ(rows[1].Depreciation, newest[3]);
  EXPECT_EQ(rows[2].Depreciation, newest[4]);
  EXPECT_EQ(rows[3].Depreciation, newest[5]);
  // Recovery continues past the five-year life until the cost is used up, so row 7 is still capped
  // at the later-year limit.
  EXPECT_EQ(rows[7].Depreciation, newest[5]);
}

// Removing the folder first keeps files from an earlier run from changing a case's outcome.
std::filesystem::path ScratchFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / ("quandrel_auto_bin_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

AutoTables SoundTables() {
  return BuildAutoTables(ReadAutoTableSources(kSourceTables)).Tables;
}

TEST(AutoBinFile, WritesTheLayoutAndReadsItBack) {
  AutoTables tables = SoundTables();
  // Distinctive values in the lease and listed blocks let the byte checks and the round trip see
  // both blocks.
  tables.PassengerLease[3] = {1, 2, 3, 4, 5, 6};
  tables.ListedAmountB[2][11] = 12.5f;
  const auto bytes = WriteAutoBin(tables);
  ASSERT_EQ(bytes.size(), kAutoBinSize);
  // Block C starts after the header and blocks A and B: 32 + 1824 + 792.
  float firstYear = 0;
  // The first single of block C is the year of the oldest passenger limit row.
  std::memcpy(&firstYear, bytes.data() + 2648, sizeof firstYear);
  EXPECT_EQ(firstYear, tables.PassengerLimits[0][0]);
  // The last single is H's class 2, lease year 12.
  float last = 0;
  std::memcpy(&last, bytes.data() + kAutoBinSize - 4, sizeof last);
  EXPECT_EQ(last, 12.5f);
  const AutoTables back = ReadAutoBin(bytes);
  // Writing what was read gives the same bytes, so ReadAutoBin keeps every field the writer
  // stores.
  EXPECT_EQ(WriteAutoBin(back), bytes);
  EXPECT_EQ(AutoTablesTag(back), AutoTablesTag(tables));
}

TEST(AutoBinFile, AMissingShortLongOrDamagedFileIsNotLoaded) {
  const auto good = WriteAutoBin(SoundTables());
  // A copy of the good image with one single replaced by a quiet NaN: the third single of block C,
  // inside its first limit row.
  std::vector<std::uint8_t> nan = good;
  const float quietNaN = std::nanf("");
  std::memcpy(nan.data() + 2648 + 8, &quietNaN, sizeof quietNaN);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"long",
       [&] {
         auto longer = good;
         longer.push_back(0);
         return longer;
       }()},
      {"empty", {}},
      {"nan", nan},
  };
  for (const Case& c : cases) {
    const auto folder = ScratchFolder(c.name);
    WriteBytes(folder / "auto.bin", c.bytes);
    // The loader and the equation refuse each case alike. The equation then reports that no tables
    // are loaded.
    EXPECT_FALSE(LoadAutoTables(folder).has_value()) << c.name;
    EXPECT_FALSE(MacrsEquation(folder).TablesLoaded()) << c.name;
    std::filesystem::remove_all(folder);
  }
  const auto folder = ScratchFolder("good");
  // The folder is still empty here, so a missing file also gives no tables.
  EXPECT_FALSE(LoadAutoTables(folder).has_value());  // nothing there yet
  WriteBytes(folder / "auto.bin", good);
  EXPECT_TRUE(MacrsEquation(folder).TablesLoaded());
  std::filesystem::remove_all(folder);
  // Unlike LoadAutoTables, which answers with an empty optional, ReadAutoBin on a short buffer
  // throws EDataFileError.
  EXPECT_THROW(ReadAutoBin(std::vector<std::uint8_t>(good.begin(), good.begin() + 100)), EDataFileError);
}

TEST(AutoBinFile, UnsoundTablesAreFound) {
  struct Case {
    const char* what;
    void (*spoil)(AutoTables&);
  };
  // Each case breaks one rule of otherwise sound tables: a zero or negative limit, a year that
  // disagrees between blocks or is not whole, a falling lease bound, or a negative inclusion
  // amount.
  const Case cases[] = {
      {"later limit 0", [](AutoTables& t) { t.PassengerLimits[7][4] = 0; }},
      {"negative electric second-year limit", [](AutoTables& t) { t.ElectricLimits[0][2] = -5; }},
      {"no-allowance limit 0", [](AutoTables& t) { t.PassengerFirstYearNoBonus[3][1] = 0; }},
      {"E year not C's", [](AutoTables& t) { t.PassengerFirstYearNoBonus[3][0] += 1; }},
      {"D year not C's",
       [](AutoTables& t) {
         t.ElectricLimits[2][0] += 1;
         // Both electric blocks move together, so they still agree with each other and differ only
         // from the passenger years.
         t.ElectricFirstYearNoBonus[2][0] += 1;
       }},
      {"fractional year", [](AutoTables& t) { t.PassengerLimits[1][0] += 0.5f; }},
      {"falling lease bound", [](AutoTables& t) { t.PassengerLease[0][0] = 100; }},
      {"negative inclusion amount", [](AutoTables& t) { t.ElectricLease[4][2] = -1; }},
  };
  // Sound tables give an empty fault text, so a non-empty text below comes from the spoiled field
  // alone.
  EXPECT_EQ(AutoTablesFault(SoundTables()), "");
  for (const Case& c : cases) {
    AutoTables tables = SoundTables();
    c.spoil(tables);
    EXPECT_NE(AutoTablesFault(tables), "") << c.what;
  }
}

// The fitting of the published tables to the fixed blocks.
AutoTableSources SmallSources() {
  // Two limit years are given newest first to show sorting. The lease files have headers but no
  // rows. The listed files use a negative value to show that signs are kept.
  AutoTableSources s;
  s.PassengerLimits = s.ElectricLimits =
      "year,first_year_with_bonus,first_year_without_bonus,second,third,later\n"
      "2021,300,200,150,100,50\n2020,310,210,160,110,60\n";
  s.PassengerLease = s.ElectricLease = "fmv_over,fmv_not_over,year1,year2,year3,year4,year5\n";
  std::string listed = "lease_year,under_7,7_to_under_10,10_and_more\n";
  for (int y = 1; y <= 12; ++y) {
    listed += std::to_string(y) + ",2.1,-3.8,0\n";
  }
  s.ListedAmountA = s.ListedAmountB = listed;
  return s;
}

TEST(AutoTableSourcesBuild, FitsTheTablesToTheBlocks) {
  AutoTableSources sources = SmallSources();
  // Fewer than eight years: sorted, the oldest repeated in front.
  AutoTables tables = BuildAutoTables(sources).Tables;
  // The 2020 row keeps 310, 160, 110 and 60. Its 210 without allowance goes to the first-year
  // block instead.
  EXPECT_EQ(tables.PassengerLimits[0], (DepreciationLimitRow{2020, 310, 160, 110, 60}));
  EXPECT_EQ(tables.PassengerLimits[6], (DepreciationLimitRow{2020, 310, 160, 110, 60}));
  EXPECT_EQ(tables.PassengerLimits[7], (DepreciationLimitRow{2021, 300, 150, 100, 50}));
  EXPECT_EQ(tables.PassengerFirstYearNoBonus[7], (FirstYearLimitRow{2021, 200}));
  // Class 1 is the 7_to_under_10 column, and index 4 is lease year 5.
  EXPECT_EQ(tables.ListedAmountA[1][4], -3.8f);

  // More than eight: the eight newest.
  std::string many = "year,first_year_with_bonus,first_year_without_bonus,second,third,later\n";
  // These eleven years, 2010 to 2020, have a later limit of year minus 2000, so the kept slots can
  // be identified.
  for (int year = 2010; year <= 2020; ++year) {
    many += std::to_string(year) + ",9,8,7,6," + std::to_string(year - 2000) + "\n";
  }
  sources.PassengerLimits = sources.ElectricLimits = many;
  const AutoTablesBuild build = BuildAutoTables(sources);
  // The newest eight are 2013 to 2020, so slot 0 holds 2013 and slot 7 has a later limit of 20.
  // The dropped years produce notes.
  EXPECT_EQ(build.Tables.PassengerLimits[0][0], 2013.0f);
  EXPECT_EQ(build.Tables.PassengerLimits[7][4], 20.0f);
  EXPECT_FALSE(build.Notes.empty());

  // A closed table of two rows: the rows after it carry its top bound.
  sources = SmallSources();
  sources.PassengerLease =
      "fmv_over,fmv_not_over,year1,year2,year3,year4,year5\n100,200,1,2,3,4,5\n200,300,6,7,8,9,10\n";
  tables = BuildAutoTables(sources).Tables;
  // Slot 1 holds the second range's lower bound, 200, with its amounts. From slot 2 through 74
  // each row carries the top bound 300 with zero amounts, and slot 75 keeps default values.
  EXPECT_EQ(tables.PassengerLease[1], (LeaseInclusionRow{200, 6, 7, 8, 9, 10}));
  EXPECT_EQ(tables.PassengerLease[2], (LeaseInclusionRow{300, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tables.PassengerLease[74], (LeaseInclusionRow{300, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tables.PassengerLease[75], (LeaseInclusionRow{}));
  // The electric file has no rows: block B takes the passenger table.
  EXPECT_EQ(tables.ElectricLease[1], (LeaseInclusionRow{200, 6, 7, 8, 9, 10}));
  EXPECT_EQ(tables.ElectricLease[31], (LeaseInclusionRow{300, 0, 0, 0, 0, 0}));
  MacrsEquation closed(tables);
  InclusionAmounts amounts{};
  // 300 is not over 300, so it falls in the 200-to-300 row and 200 is returned. 300.5 lands in a
  // carried row with bound 300.
  EXPECT_EQ(closed.AutoInclusion(300, amounts), 200);
  EXPECT_EQ(closed.AutoInclusion(300.5, amounts), 300);

  // An open top row covers every higher value.
  sources.PassengerLease =
      "fmv_over,fmv_not_over,year1,year2,year3,year4,year5\n100,200,1,2,3,4,5\n200,,6,7,8,9,10\n";
  tables = BuildAutoTables(sources).Tables;
  // An empty fmv_not_over makes the row open-ended, marked by kOpenTopBound in the following slot.
  EXPECT_EQ(tables.PassengerLease[2][0], kOpenTopBound);
  amounts.fill(0);
  // 5000000 lies above 200, in the open row, so the result is 200 and amounts[5] is that row's
  // year5 value of 10.
  EXPECT_EQ(MacrsEquation(tables).AutoInclusion(5.0e6, amounts), 200);
  EXPECT_EQ(amounts[5], 10.0);
}

TEST(AutoTableSourcesBuild, RefusesTablesThatAreNotOfTheirKind) {
  struct Case {
    const char* what;
    // A pointer to member selects which source text a case replaces.
    std::string AutoTableSources::*file;
    std::string text;
    const char* message;  // part of what()
  };
  const std::string limitsHeader = "year,first_year_with_bonus,first_year_without_bonus,second,third,later\n";
  const std::string leaseHeader = "fmv_over,fmv_not_over,year1,year2,year3,year4,year5\n";
  const Case cases[] = {
      {"wrong header", &AutoTableSources::PassengerLimits, "year,limit\n2020,1\n", "header"},
      {"empty file", &AutoTableSources::ElectricLimits, "", "empty"},
      {"no rows", &AutoTableSources::PassengerLimits, limitsHeader, "no rows"},
      {"not a number", &AutoTableSources::PassengerLimits, limitsHeader + "2020,1o0,1,1,1,1\n", "line 2"},
      {"cents", &AutoTableSources::PassengerLimits, limitsHeader + "2020,100.5,1,1,1,1\n", "whole number"},
      {"zero later limit", &AutoTableSources::PassengerLimits, limitsHeader + "2020,100,1,1,1,0\n",
       "too small"},
      {"short row", &AutoTableSources::PassengerLimits, limitsHeader + "2020,100,1,1,1\n", "fields"},
      {"year twice", &AutoTableSources::PassengerLimits, limitsHeader + "2020,1,1,1,1,1\n2020,2,2,2,2,2\n",
       "twice"},
      {"electric years differ", &AutoTableSources::ElectricLimits, limitsHeader + "2022,1,1,1,1,1\n",
       "differ"},
      {"gap between ranges", &AutoTableSources::PassengerLease,
       leaseHeader + "100,200,1,1,1,1,1\n250,300,1,1,1,1,1\n", "previous row"},
      {"open row in the middle", &AutoTableSources::PassengerLease,
       leaseHeader + "100,,1,1,1,1,1\n250,300,1,1,1,1,1\n", "open-ended"},
      {"empty range", &AutoTableSources::ElectricLease, leaseHeader + "100,100,1,1,1,1,1\n", "not above"},
      {"not exact in a single", &AutoTableSources::PassengerLease, leaseHeader + "100,16777217,1,1,1,1,1\n",
       "16777216"},
      {"eleven lease years", &AutoTableSources::ListedAmountA,
       "lease_year,under_7,7_to_under_10,10_and_more\n1,1,1,1\n", "lease years 1 to 12"},
  };
  for (const Case& c : cases) {
    AutoTableSources sources = SmallSources();
    // Only the named file changes. Every other source stays the sound SmallSources text, so any
    // refusal comes from this one file.
    sources.*c.file = c.text;
    try {
      // Reaching the next line means the build accepted the file. A different exception type would
      // escape the catch and fail the test.
      BuildAutoTables(sources);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const EAutoTableSource& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // A folder that cannot be read is reported as an EAutoTableSource as well.
  EXPECT_THROW(ReadAutoTableSources(std::filesystem::path("/nonexistent/tables")), EAutoTableSource);
}

}  // namespace
}  // namespace quandrel
