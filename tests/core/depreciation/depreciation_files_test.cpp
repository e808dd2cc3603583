// The data files of the depreciation calculators: each kind byte for byte as
// its layout gives it, round trips through Save and Load, the earlier MACRS
// layout, and files that are damaged, cut short, too long or of another kind,
// which are refused with 309 and leave the model exactly as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/depreciation_exception.h"
#include "core/depreciation/depreciation_files.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "core/io/data_file_error.h"
#include "support/error_code.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

namespace mf = macrs_field;
namespace bf = book_value_field;
namespace df = declining_balance_field;
using testing::ErrorCode;

using Bytes = std::vector<std::uint8_t>;

// A file image built from its layout: zeros, then each field at its offset.
class Layout {
 public:
  // The image starts as zeros, so padding and unused string capacity stay zero, which
  // byte-for-byte comparison depends on.
  explicit Layout(std::size_t size) : m_bytes(size, 0) {}

  // A string is one length byte followed by its characters. Capacity is only checked, and the rest
  // of the slot stays zero. at() throws if a field would run past the image.
  Layout& String(std::size_t offset, std::string_view text, std::size_t capacity) {
    EXPECT_LE(text.size(), capacity);
    m_bytes.at(offset) = static_cast<std::uint8_t>(text.size());
    std::memcpy(&m_bytes.at(offset + 1), text.data(), text.size());
    return *this;
  }
  // The type name takes bytes 0 to 16 (length byte plus 16), with the major version at 17 and the
  // minor at 18. That makes a 19-byte header.
  Layout& Header(std::string_view type, int major, int minor) {
    String(0, type, 16);
    m_bytes.at(17) = static_cast<std::uint8_t>(major);
    m_bytes.at(18) = static_cast<std::uint8_t>(minor);
    return *this;
  }
  // Integers and floats are written least significant byte first, whatever the host's order.
  // Int16(88, 1) gives bytes 01 00.
  Layout& Int16(std::size_t offset, std::int16_t value) { return Little(offset, value); }
  Layout& Int32(std::size_t offset, std::int32_t value) { return Little(offset, value); }
  Layout& Single(std::size_t offset, float value) {
    return Little(offset, std::bit_cast<std::uint32_t>(value));
  }
  Layout& Double(std::size_t offset, double value) {
    return Little(offset, std::bit_cast<std::uint64_t>(value));
  }
  Layout& Byte(std::size_t offset, std::uint8_t value) {
    m_bytes.at(offset) = value;
    return *this;
  }
  const Bytes& Image() const { return m_bytes; }

 private:
  template <class T>
  Layout& Little(std::size_t offset, T value) {
    // Shifting the unsigned form keeps sign bits from spreading, so Int32(-1) writes four FF
    // bytes.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) {
      m_bytes.at(offset + k) = static_cast<std::uint8_t>(bits & 0xFFU);
      bits = static_cast<std::make_unsigned_t<T>>(bits >> 8U);
    }
    return *this;
  }

  Bytes m_bytes;
};

// A missing or unreadable file yields an empty vector.
Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  // trunc replaces a longer earlier file entirely, so no stale tail survives.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DepreciationFiles : public ::testing::Test {
 protected:
  // Leftovers from a run that stopped early are removed before each test.
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  testing::ShellFixture fixture;
  // services refers into fixture. It is declared after fixture, so fixture is constructed first.
  const ModelServices& services = fixture.services;
  // A folder of the test's own: the tests run side by side in processes of
  // their own.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("quandrel-depreciation-files-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()));
};

// ---- The inputs of one calculation of each calculator --------------------------------------

void EnterTruck(MacrsModel& model) {
  // These inputs match TruckFile field for field, with the choices stored as their positions.
  CalculationRecord& r = model.Calculation;
  r.SetText(mf::Asset, "Delivery Truck");
  r.SetInteger(mf::BusinessUsePct, 80);
  r.SetReal(mf::BookValue, 45000.5);
  r.SetDate(mf::DateInService, DateFromDMY(15, 3, 2026));
  r.SetReal(mf::RecoveryPeriod, 5);
  r.SetReal(mf::Section179, 1000);
  r.SetChoice(mf::Method, depmethod::DB150);
  r.SetChoice(mf::Convention, irsconvention::MidQuarter);
  r.SetFlag(mf::Qualified, true);
  r.SetFlag(mf::Listed, true);
}

Bytes TruckFile() {
  // The 96-byte MACRS 1.1 image. Asset at 19 (capacity 40), business use at 60, cost at 64 (bytes
  // 62 and 63 stay zero), date at 72, life at 76, section 179 at 80, method and convention
  // positions at 88 and 90, and four flag bytes from 92.
  return Layout(96)
      .Header("MACRS", 1, 1)
      .String(19, "Delivery Truck", 40)
      .Int16(60, 80)
      .Double(64, 45000.5)
      .Int32(72, DateFromDMY(15, 3, 2026))
      .Single(76, 5.0f)
      .Double(80, 1000)
      .Int16(88, 0)
      .Int16(90, 1)
      .Byte(92, 1)
      .Byte(93, 1)
      .Byte(94, 0)
      .Byte(95, 0)
      .Image();
}

// Straight line and sum-of-years share these inputs, so one function serves both through the
// common base.
void EnterVan(CalculatorModel& model) {
  CalculationRecord& r = model.Calculation;
  r.SetText(bf::Asset, "Van");
  r.SetReal(bf::BookValue, 24000);
  r.SetReal(bf::SalvageValue, 3000.25);
  r.SetReal(bf::RecoveryPeriod, 7.5);
  r.SetInteger(bf::BusinessUsePct, 90);
  r.SetDate(bf::DateInService, DateFromDMY(1, 10, 2025));
}

// 3158 bytes: six 256-byte labels from 19 end at 1555. Six headings, the three titles twice, end
// at 3091. The asset's 41 bytes reach 3132, then book value, salvage, life, use and date end at
// 3154 + 4.
Bytes VanFile(std::string_view type, const std::array<std::string_view, 6>& labels) {
  Layout layout(3158);
  layout.Header(type, 1, 0);
  for (std::size_t k = 0; k < 6; ++k) {
    layout.String(19 + 256 * k, labels[k], 255);
  }
  const std::string_view headings[] = {"Year", "Depreciation", "Adjusted Basis"};
  for (std::size_t k = 0; k < 6; ++k) {
    layout.String(1555 + 256 * k, headings[k % 3], 255);
  }
  return layout.String(3091, "Van", 40)
      .Double(3132, 24000)
      .Double(3140, 3000.25)
      .Single(3148, 7.5f)
      .Int16(3152, 90)
      .Int32(3154, DateFromDMY(1, 10, 2025))
      .Image();
}

void EnterLathe(DecliningBalanceModel& model) {
  CalculationRecord& r = model.Calculation;
  r.SetText(df::Asset, "Lathe No. 2");
  r.SetReal(df::BookValue, 18000);
  r.SetReal(df::SalvageValue, 1500);
  r.SetReal(df::RecoveryPeriod, 6);
  r.SetInteger(df::AccelerationPct, 150);
  r.SetDate(df::DateInService, DateFromDMY(20, 5, 2026));
}

// 3133 bytes: five labels from 19 end at 1299. Values fill 1299 to 1325, and six headings end at
// 2861. The asset label takes 256 bytes and the asset 16 (capacity 15), ending at 3117 + 16.
Bytes LatheFile() {
  Layout layout(3133);
  layout.Header("dec", 1, 0)
      .String(19, "&Book Value?:", 255)
      .String(275, "Salvage &Value?:", 255)
      .String(531, "&Recovery Period? (Yrs.):", 255)
      .String(787, "Acceleration Percen&tage? (%):", 255)
      .String(1043, "Placed &Into Service?:", 255)
      .Double(1299, 18000)
      .Double(1307, 1500)
      .Single(1315, 6.0f)
      .Int16(1319, 150)
      .Int32(1321, DateFromDMY(20, 5, 2026));
  const std::string_view headings[] = {"Year", "Depreciation", "Adjusted Basis"};
  for (std::size_t k = 0; k < 6; ++k) {
    layout.String(1325 + 256 * k, headings[k % 3], 255);
  }
  return layout.String(2861, "&Asset?:", 255).String(3117, "Lathe No. 2", 15).Image();
}

// The two label sets differ in accelerator letters and in "(Yrs.)", so the two files differ beyond
// their type names.
constexpr std::array<std::string_view, 6> kStraightLineLabels = {"&Asset?:",
                                                                 "Boo&k Value?:",
                                                                 "Sal&vage Value?:",
                                                                 "&Recovery Period? (Yrs.):",
                                                                 "&Business Use? (%):",
                                                                 "Placed &Into Service?:"};
constexpr std::array<std::string_view, 6> kSumOfYearsLabels = {"&Asset?:",
                                                               "Book &Value?:",
                                                               "Salva&ge Value?:",
                                                               "&Recovery Period? (Yrs):",
                                                               "&Business Use? (%):",
                                                               "Placed &Into Service?:"};

// ---- Byte for byte ----------------------------------------------------------------------------

TEST_F(DepreciationFiles, MacrsFileIsItsLayoutByteForByte) {
  MacrsModel model(services);
  EnterTruck(model);
  // A MACRS file is saved only after a schedule exists. Without Calculate the save is refused with
  // 303.
  model.Calculate();
  model.SaveToFile(folder / "truck.mac");
  EXPECT_EQ(ReadBytes(folder / "truck.mac"), TruckFile());
}

TEST_F(DepreciationFiles, StraightLineFileIsItsLayoutByteForByteEvenBeforeCalc) {
  StraightLineModel model(services);
  EnterVan(model);
  model.SaveToFile(folder / "van.sld");
  EXPECT_EQ(ReadBytes(folder / "van.sld"), VanFile("sld", kStraightLineLabels));
  // It reloads with the same inputs.
  StraightLineModel reloaded(services);
  reloaded.LoadFromFile(folder / "van.sld");
  // The reload restores the same inputs even though no schedule was ever calculated.
  EXPECT_EQ(reloaded.Calculation, model.Calculation);
}

TEST_F(DepreciationFiles, SumOfYearsFileIsItsLayoutByteForByte) {
  SumOfYearsModel model(services);
  EnterVan(model);
  model.Calculate();
  model.SaveToFile(folder / "van.sum");
  EXPECT_EQ(ReadBytes(folder / "van.sum"), VanFile("sum", kSumOfYearsLabels));
}

TEST_F(DepreciationFiles, DecliningBalanceFileIsItsLayoutByteForByte) {
  DecliningBalanceModel model(services);
  EnterLathe(model);
  model.Calculate();
  model.SaveToFile(folder / "lathe.dec");
  EXPECT_EQ(ReadBytes(folder / "lathe.dec"), LatheFile());
}

// ---- Round trips ---------------------------------------------------------------------------------

struct Kind {
  const char* name;
  std::function<std::unique_ptr<DepreciationCalculatorModel>(const ModelServices&)> make;
  std::function<void(DepreciationCalculatorModel&)> enter;
  std::function<Bytes()> file;
  const char* extension;
};

// The order matters: RefusalCases picks these kinds by index 0 to 3.
std::vector<Kind> Kinds() {
  return {
      {"MACRS", [](const ModelServices& s) { return std::make_unique<MacrsModel>(s); },
       [](DepreciationCalculatorModel& m) { EnterTruck(static_cast<MacrsModel&>(m)); }, TruckFile, "mac"},
      {"straight line", [](const ModelServices& s) { return std::make_unique<StraightLineModel>(s); },
       EnterVan, [] { return VanFile("sld", kStraightLineLabels); }, "sld"},
      {"sum-of-years", [](const ModelServices& s) { return std::make_unique<SumOfYearsModel>(s); }, EnterVan,
       [] { return VanFile("sum", kSumOfYearsLabels); }, "sum"},
      {"declining balance", [](const ModelServices& s) { return std::make_unique<DecliningBalanceModel>(s); },
       [](DepreciationCalculatorModel& m) { EnterLathe(static_cast<DecliningBalanceModel&>(m)); }, LatheFile,
       "dec"},
  };
}

TEST_F(DepreciationFiles, SaveLoadSaveGivesTheSameModelAndBytes) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const auto model = kind.make(services);
    kind.enter(*model);
    model->Calculate();
    const auto path = folder / (std::string("first.") + kind.extension);
    model->SaveToFile(path);

    const auto reloaded = kind.make(services);
    reloaded->LoadFromFile(path);
    // A load brings the inputs; the schedule (and the MACRS allowance note)
    // comes with Calc.
    EXPECT_TRUE(reloaded->Rows().empty());
    reloaded->Calculate();
    EXPECT_EQ(reloaded->Calculation, model->Calculation);
    ASSERT_EQ(reloaded->Rows().size(), model->Rows().size());
    for (std::size_t i = 0; i < model->Rows().size(); ++i) {
      EXPECT_EQ(reloaded->Rows()[i].Depreciation, model->Rows()[i].Depreciation);
      EXPECT_EQ(reloaded->Rows()[i].AdjustedBasis, model->Rows()[i].AdjustedBasis);
    }
    const auto again = folder / (std::string("again.") + kind.extension);
    reloaded->SaveToFile(again);
    // A second save of the reloaded model matches the first byte for byte, so nothing is lost or
    // added across the round trip.
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
  }
}

TEST_F(DepreciationFiles, ALoadClearsTheScheduleAndTheAllowanceNote) {
  MacrsModel model(services);
  EnterTruck(model);
  model.Calculate();
  // The qualified flag makes Calculate fill this text. The steps below show that a load clears it
  // again.
  ASSERT_FALSE(model.Calculation.Text(mf::QualifiedAmount).empty());
  model.SaveToFile(folder / "truck.mac");
  // The model is changed and recalculated after saving, so the load must replace both inputs and
  // results.
  model.Calculation.SetReal(mf::BookValue, 50000);
  model.Calculate();
  model.LoadFromFile(folder / "truck.mac");
  EXPECT_EQ(model.Calculation.Real(mf::BookValue), 45000.5);
  EXPECT_TRUE(model.Rows().empty());
  EXPECT_EQ(model.Calculation.Text(mf::QualifiedAmount), "");
  EXPECT_EQ(model.SpecialAllowance(), 0);
  // With no schedule left, copying the schedule is refused with 303.
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { static_cast<void>(model.CopyText()); }), 303);
}

// ---- The earlier MACRS layout ------------------------------------------------------------------

TEST_F(DepreciationFiles, MacrsVersionOneZeroLoadsAndKeepsTheCheckBoxes) {
  // The 1.0 layout ends after the convention at 92 bytes. It has no flag bytes.
  const Bytes flagless = Layout(92)
                             .Header("MACRS", 1, 0)
                             .String(19, "Old Car", 40)
                             .Int16(60, 60)
                             .Double(64, 21000)
                             .Int32(72, DateFromDMY(2, 1, 2003))
                             .Single(76, 5.0f)
                             .Double(80, 500)
                             .Int16(88, 2)
                             .Int16(90, 0)
                             .Image();
  // What an older writer may have left after the convention is not read.
  Bytes padded = flagless;
  padded.insert(padded.end(), {7, 7, 7, 7});
  for (const Bytes& file : {flagless, padded}) {
    SCOPED_TRACE(file.size());
    WriteBytes(folder / "old.mac", file);
    MacrsModel model(services);
    // Flags are set before the load. After it, Qualified, Auto and ElectricAuto stay true and
    // Listed stays at its default, so a 1.0 load leaves the check boxes alone.
    model.Calculation.SetFlag(mf::Qualified, true);
    model.Calculation.SetFlag(mf::Auto, true);
    model.Calculation.SetFlag(mf::ElectricAuto, true);
    model.LoadFromFile(folder / "old.mac");
    const CalculationRecord& r = model.Calculation;
    EXPECT_EQ(r.Text(mf::Asset), "Old Car");
    EXPECT_EQ(r.Integer(mf::BusinessUsePct), 60);
    EXPECT_EQ(r.Real(mf::BookValue), 21000);
    EXPECT_EQ(r.Date(mf::DateInService), DateFromDMY(2, 1, 2003));
    EXPECT_EQ(r.Real(mf::RecoveryPeriod), 5);
    EXPECT_EQ(r.Real(mf::Section179), 500);
    // Method position 2 reads as straight line, and convention 0 as half year.
    EXPECT_EQ(r.ChoiceText(mf::Method), "Straight Line");
    EXPECT_EQ(r.ChoiceText(mf::Convention), "Half Year");
    EXPECT_TRUE(r.Flag(mf::Qualified));
    EXPECT_FALSE(r.Flag(mf::Listed));
    EXPECT_TRUE(r.Flag(mf::Auto));
    EXPECT_TRUE(r.Flag(mf::ElectricAuto));
  }
  // A 1.1 file of the earlier length is cut short.
  Bytes short11 = flagless;
  // Changing the minor version to 1 makes this 92-byte file claim the 96-byte layout, so it counts
  // as cut short.
  short11[18] = 1;
  WriteBytes(folder / "short.mac", short11);
  MacrsModel model(services);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.LoadFromFile(folder / "short.mac"); }), 309);
}

// ---- Refused files ---------------------------------------------------------------------------------

struct Damage {
  const char* name;
  std::function<Bytes(Bytes)> apply;
};

// The image is taken by value, so each damage works on its own copy. at() bounds the offset.
Bytes SetByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  bytes.at(offset) = value;
  return bytes;
}
template <class T>
Bytes SetValue(Bytes bytes, std::size_t offset, T value) {
  // The value's bytes are copied in the host's byte order.
  std::memcpy(&bytes.at(offset), &value, sizeof value);
  return bytes;
}

// What a file of every kind can suffer.
std::vector<Damage> CommonDamage(std::size_t size) {
  // size is the sound file's length, used only to cut the "half" case.
  std::vector<Damage> damage = {
      {"empty", [](Bytes) { return Bytes{}; }},
      {"one byte", [](Bytes b) { return Bytes(b.begin(), b.begin() + 1); }},
      {"the header only", [](Bytes b) { return Bytes(b.begin(), b.begin() + 19); }},
      {"half",
       [size](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size / 2)); }},
      {"one byte short", [](Bytes b) { return Bytes(b.begin(), b.end() - 1); }},
      {"one byte more",
       [](Bytes b) {
         b.push_back(0);
         return b;
       }},
      {"a type name of another case",
       [](Bytes b) {
         // Flipping bit 0x20 changes the case of the type name's first letter, so a match that
         // ignores case would accept it.
         b[1] = static_cast<std::uint8_t>(b[1] ^ 0x20U);
         return b;
       }},
      {"a type name of another length", [](Bytes b) { return SetByte(std::move(b), 0, 2); }},
      {"a type-name length past 16", [](Bytes b) { return SetByte(std::move(b), 0, 17); }},
      {"another major version", [](Bytes b) { return SetByte(std::move(b), 17, 2); }},
      {"another minor version", [](Bytes b) { return SetByte(std::move(b), 18, 7); }},
      {"a foreign file",
       [](Bytes b) {
         // A three-letter name that matches none of these calculators.
         b[0] = 3;
         b[1] = 'n';
         b[2] = 'p';
         b[3] = 'v';
         return b;
       }},
  };
  return damage;
}

struct RefusalCase {
  const char* kind;
  std::function<std::unique_ptr<DepreciationCalculatorModel>(const ModelServices&)> make;
  std::function<void(DepreciationCalculatorModel&)> enter;
  Bytes file;
  std::vector<Damage> damage;
};

std::vector<RefusalCase> RefusalCases() {
  const auto kinds = Kinds();
  std::vector<RefusalCase> cases;
  // MACRS: the asset's length byte, the amounts, the date, the positions, the flags.
  {
    std::vector<Damage> damage = CommonDamage(96);
    // 41 exceeds the asset field's capacity of 40.
    damage.push_back({"an asset longer than 40", [](Bytes b) { return SetByte(std::move(b), 19, 41); }});
    damage.push_back({"a cost that is no number", [](Bytes b) {
                        return SetValue(std::move(b), 64, std::numeric_limits<double>::quiet_NaN());
                      }});
    damage.push_back({"an infinite recovery period", [](Bytes b) {
                        return SetValue(std::move(b), 76, std::numeric_limits<float>::infinity());
                      }});
    // 1e10 is a finite double but beyond the cost field's range.
    damage.push_back(
        {"a cost wider than its field", [](Bytes b) { return SetValue(std::move(b), 64, 1e10); }});
    damage.push_back(
        {"a date before the calendar", [](Bytes b) { return SetValue<std::int32_t>(std::move(b), 72, -1); }});
    damage.push_back({"a date after the calendar",
                      [](Bytes b) { return SetValue<std::int32_t>(std::move(b), 72, 100000000); }});
    // Methods occupy positions 0 to 2, so 3 names none.
    damage.push_back(
        {"a fourth method", [](Bytes b) { return SetValue<std::int16_t>(std::move(b), 88, 3); }});
    damage.push_back(
        {"a negative convention", [](Bytes b) { return SetValue<std::int16_t>(std::move(b), 90, -1); }});
    // Flag bytes must be 0 or 1.
    damage.push_back({"a flag of 2", [](Bytes b) { return SetByte(std::move(b), 94, 2); }});
    // Byte 20 is the asset's first character, and 33 lies inside "Delivery Truck".
    damage.push_back(
        {"a control byte in the asset", [](Bytes b) { return SetByte(std::move(b), 20, 0x01); }});
    damage.push_back({"a delete byte in the asset", [](Bytes b) { return SetByte(std::move(b), 33, 0x7F); }});
    cases.push_back({"MACRS", kinds[0].make, kinds[0].enter, TruckFile(), damage});
  }
  // Indices 1 and 2 are straight line and sum-of-years, which share the 3158-byte layout.
  for (std::size_t k : {std::size_t{1}, std::size_t{2}}) {
    std::vector<Damage> damage = CommonDamage(3158);
    damage.push_back({"an asset longer than 40", [](Bytes b) { return SetByte(std::move(b), 3091, 41); }});
    damage.push_back({"a book value that is no number", [](Bytes b) {
                        return SetValue(std::move(b), 3132, std::numeric_limits<double>::quiet_NaN());
                      }});
    damage.push_back(
        {"a salvage value wider than its field", [](Bytes b) { return SetValue(std::move(b), 3140, -2e9); }});
    damage.push_back(
        {"a life wider than its field", [](Bytes b) { return SetValue(std::move(b), 3148, 100.0f); }});
    damage.push_back({"a date after the calendar",
                      [](Bytes b) { return SetValue<std::int32_t>(std::move(b), 3154, 2000000); }});
    damage.push_back(
        {"a control byte in the asset", [](Bytes b) { return SetByte(std::move(b), 3092, 0x1F); }});
    damage.push_back({"a line feed in a label", [](Bytes b) { return SetByte(std::move(b), 20, '\n'); }});
    damage.push_back(
        {"a control byte in a heading", [](Bytes b) { return SetByte(std::move(b), 1556, 0x07); }});
    // The other calculator's file.
    const std::string_view other = k == 1 ? "sum" : "sld";
    // Both type names are three letters, so only the name differs and the rest of the file stays
    // sound.
    damage.push_back({"the other calculator's file", [other](Bytes b) {
                        std::memcpy(&b[1], other.data(), 3);
                        return b;
                      }});
    cases.push_back({kinds[k].name, kinds[k].make, kinds[k].enter, kinds[k].file(), damage});
  }
  {
    std::vector<Damage> damage = CommonDamage(3133);
    // 16 exceeds the declining-balance asset's capacity of 15.
    damage.push_back({"an asset longer than 15", [](Bytes b) { return SetByte(std::move(b), 3117, 16); }});
    damage.push_back({"a book value that is infinite", [](Bytes b) {
                        return SetValue(std::move(b), 1299, std::numeric_limits<double>::infinity());
                      }});
    damage.push_back({"a date before the calendar",
                      [](Bytes b) { return SetValue<std::int32_t>(std::move(b), 1321, -9); }});
    // A whole file of another kind and length, not a damaged copy of this one.
    damage.push_back({"a straight-line file", [](Bytes) { return VanFile("sld", kStraightLineLabels); }});
    damage.push_back(
        {"a control byte in the asset", [](Bytes b) { return SetByte(std::move(b), 3118, '\r'); }});
    damage.push_back(
        {"a control byte in the asset's label", [](Bytes b) { return SetByte(std::move(b), 2862, 0x01); }});
    damage.push_back({"a tab in a label", [](Bytes b) { return SetByte(std::move(b), 20, '\t'); }});
    cases.push_back({kinds[3].name, kinds[3].make, kinds[3].enter, LatheFile(), damage});
  }
  return cases;
}

TEST_F(DepreciationFiles, DamagedShortLongAndForeignFilesAreRefusedAndChangeNothing) {
  for (const RefusalCase& c : RefusalCases()) {
    SCOPED_TRACE(c.kind);
    // The sound file loads.
    WriteBytes(folder / "sound", c.file);
    const auto sound = c.make(services);
    // The sound file must load, so each refusal below is caused by the damage alone.
    EXPECT_NO_THROW(sound->LoadFromFile(folder / "sound"));

    // A model with a schedule of its own inputs, which no refused file may touch.
    const auto model = c.make(services);
    c.enter(*model);
    // "Kept" differs from every file's asset, so even a partial load would show in the comparison.
    model->Calculation.SetText("Asset", "Kept");
    model->Calculate();
    const CalculationRecord before = model->Calculation;
    const DepreciationRows rowsBefore = model->Rows();
    for (const Damage& damage : c.damage) {
      SCOPED_TRACE(damage.name);
      WriteBytes(folder / "damaged", damage.apply(c.file));
      // Every damage gives code 309. The calculation record and schedule must remain exactly the
      // snapshot taken before.
      EXPECT_EQ(ErrorCode<EDepreciation>([&] { model->LoadFromFile(folder / "damaged"); }), 309);
      EXPECT_EQ(model->Calculation, before);
      ASSERT_EQ(model->Rows().size(), rowsBefore.size());
      EXPECT_TRUE(model->HasSchedule());
    }
  }
}

// A writer may end a name with a zero byte inside its length: the name is
// what comes before it, as the window would show it.
TEST_F(DepreciationFiles, AssetNamesEndAtTheirFirstZeroByte) {
  const struct {
    const char* kind;
    std::size_t zeroAt;  // inside "Delivery Truck" (MACRS) or "Lathe No. 2" (declining balance)
    std::string asset;
  } cases[] = {{"MACRS", 20 + 8, "Delivery"}, {"declining balance", 3118 + 5, "Lathe"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const bool macrs = std::string_view(c.kind) == "MACRS";
    // The length byte is unchanged, so the zero falls inside the declared length.
    WriteBytes(folder / "named", SetByte(macrs ? TruckFile() : LatheFile(), c.zeroAt, 0));
    const std::unique_ptr<DepreciationCalculatorModel> model =
        macrs ? std::unique_ptr<DepreciationCalculatorModel>(std::make_unique<MacrsModel>(services))
              : std::make_unique<DecliningBalanceModel>(services);
    model->LoadFromFile(folder / "named");
    EXPECT_EQ(model->Calculation.Text("Asset"), c.asset);
  }
}

TEST_F(DepreciationFiles, TheRefusalSaysWhatIsWrongInTheUsersWords) {
  // Every byte is 0x41, so the type-name length byte reads 65, past the 16 the header allows.
  WriteBytes(folder / "foreign.mac", Bytes(96, 0x41));
  MacrsModel model(services);
  try {
    model.LoadFromFile(folder / "foreign.mac");
    ADD_FAILURE() << "no error";
  } catch (const EDepreciation& e) {
    EXPECT_EQ(e.Code(), 309);
    // The two parts of the message are separated by "\r\r".
    EXPECT_EQ(std::string(e.what()),
              "Data file was created with an unsupported version.\r\rOr this is an unrecognized file type.");
  }
}

TEST_F(DepreciationFiles, AMissingFileIsTheSystemsErrorAndChangesNothing) {
  StraightLineModel model(services);
  EnterVan(model);
  const CalculationRecord before = model.Calculation;
  try {
    // A file that is not there raises EDataFileError with FileNotFound, not the 309 of
    // EDepreciation.
    model.LoadFromFile(folder / "no such file.sld");
    ADD_FAILURE() << "no error";
  } catch (const EDataFileError& e) {
    EXPECT_EQ(e.Kind(), DataFileErrorKind::FileNotFound);
  }
  EXPECT_EQ(model.Calculation, before);
}

// ---- Saves that are refused --------------------------------------------------------------------------

TEST_F(DepreciationFiles, MacrsAndDecliningBalanceSaveOnlyACalculatedSchedule) {
  MacrsModel macrs(services);
  EnterTruck(macrs);
  // Both refusals come before the file is created, as the existence checks below confirm.
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { macrs.SaveToFile(folder / "a.mac"); }), 303);
  DecliningBalanceModel dec(services);
  EnterLathe(dec);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { dec.SaveToFile(folder / "a.dec"); }), 303);
  EXPECT_FALSE(std::filesystem::exists(folder / "a.mac"));
  EXPECT_FALSE(std::filesystem::exists(folder / "a.dec"));
  SumOfYearsModel soy(services);
  EnterVan(soy);
  // Sum-of-years, like straight line, saves inputs without a schedule.
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { soy.SaveToFile(folder / "a.sum"); }), 0);
}

TEST_F(DepreciationFiles, AnAssetNameTheFileCannotHoldIsNotSavedAndTheOldFileStays) {
  StraightLineModel model(services);
  EnterVan(model);
  model.SaveToFile(folder / "van.sld");
  const Bytes old = ReadBytes(folder / "van.sld");

  // A letter without a form in code page 1252 would come back as "?".
  model.Calculation.SetText(bf::Asset, "\u0141\u00f3d\u017a van");
  try {
    model.SaveToFile(folder / "van.sld");
    ADD_FAILURE() << "no error";
  } catch (const EDepreciation& e) {
    EXPECT_EQ(e.Code(), 321);
    EXPECT_EQ(std::string(e.what()),
              "Asset name has a character that a data file can't hold.\r\r"
              "Data files keep the characters of code page 1252 (Western European) only.");
  }
  EXPECT_EQ(ReadBytes(folder / "van.sld"), old);
  // Too long for the 40 characters of the file.
  model.Calculation.SetText(bf::Asset, std::string(41, 'v'));
  // An asset of 41 characters, one more than the file holds, is refused with 319, and the old file
  // stays.
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { model.SaveToFile(folder / "van.sld"); }), 319);
  EXPECT_EQ(ReadBytes(folder / "van.sld"), old);
  // Western European letters are kept.
  model.Calculation.SetText(bf::Asset, "Caf\u00e9 \u20ac van");
  model.SaveToFile(folder / "van.sld");
  StraightLineModel reloaded(services);
  reloaded.LoadFromFile(folder / "van.sld");
  EXPECT_EQ(reloaded.Calculation.Text(bf::Asset), "Caf\u00e9 \u20ac van");
}

TEST_F(DepreciationFiles, TheParsersRefuseWhatTheyAreNotGivenInTheirLength) {
  // The parsers bound what they read by the largest file of their kind, also
  // when given bytes in memory.
  Bytes mac = TruckFile();
  // 4096 bytes is more than any MACRS file, so the parser refuses it even when given in memory.
  mac.resize(4096, 0);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { static_cast<void>(ParseMacrsFile(mac)); }), 309);
  Bytes flagless = TruckFile();
  flagless[18] = 0;
  // A 1.0 file padded to 97 bytes is refused, while 96 bytes (92 plus four unread bytes) still
  // parses as the flagless version.
  flagless.resize(97, 0);
  EXPECT_EQ(ErrorCode<EDepreciation>([&] { static_cast<void>(ParseMacrsFile(flagless)); }), 309);
  flagless.resize(96);
  EXPECT_EQ(ParseMacrsFile(flagless).version, kMacrsFlaglessVersion);
  EXPECT_EQ(ParseMacrsFile(TruckFile()).asset, "Delivery Truck");
  EXPECT_EQ(ParseBookValueFile("sld", VanFile("sld", kStraightLineLabels)).labels[1], "Boo&k Value?:");
  // The expected type is passed in, so a straight-line image read as sum-of-years is refused with
  // 309.
  EXPECT_EQ(ErrorCode<EDepreciation>(
                [&] { static_cast<void>(ParseBookValueFile("sum", VanFile("sld", kStraightLineLabels))); }),
            309);
  EXPECT_EQ(ParseDecliningBalanceFile(LatheFile()).assetLabel, "&Asset?:");
}

}  // namespace
}  // namespace quandrel
