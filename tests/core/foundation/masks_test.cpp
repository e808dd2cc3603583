/*
 * Tests how locale facts become field masks: the currency mask chosen by a numeric country code,
 * and the FieldMasks built from LocaleFacts. It also covers which of those masks replace a
 * window's own outside the United States, and how a locale short-date pattern becomes a date
 * picture. Finally it checks how a day number is written through such a picture. Tables of inputs
 * and expected strings drive most tests, and each failure reports its input.
 */
#include "core/foundation/masks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

TEST(Masks, CurrencyMaskFollowsTheCountry) {
  struct Row {
    std::uint16_t country;
    const char* mask;
  };
  // Codes outside the special groups, such as 0, 2 and 44 here, get the same dollar mask as 1 and
  // 82; 31 alone starts with a lowercase c.
  const std::vector<Row> rows = {
      {31, "c###,###,###.##"}, {32, "##,###,###.##CC"},  {33, "##,###,###.##CC"},  {34, "##,###,###.##CC"},
      {49, "##,###,###.##CC"}, {351, "##,###,###.##CC"}, {358, "##,###,###.##CC"}, {39, "CC##,###,###.##"},
      {41, "CCCC###,###.##"},  {43, "C###,###,###.##"},  {45, "CCC#,###,###.##"},  {47, "CCC#,###,###.##"},
      {55, "CCC#,###,###.##"}, {46, "#,###,###.##CCC"},  {354, "#,###,###.##CCC"}, {1, "$###,###,###.##"},
      {82, "$###,###,###.##"}, {0, "$###,###,###.##"},   {2, "$###,###,###.##"},   {44, "$###,###,###.##"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CurrencyMaskForCountry(row.country), row.mask) << "country " << row.country;
  }
}

TEST(Masks, BuiltFromTheLocaleFacts) {
  LocaleFacts german;
  german.countryCode = 49;
  german.shortDatePicture = "dd.mm.yyyy";
  // Only the country and date picture follow the facts: even for 49 the long money mask keeps its
  // dollar sign, and the rate, decimal and count masks are unchanged.
  const FieldMasks masks(german);
  EXPECT_EQ(masks.Country, 49);
  EXPECT_EQ(masks.CurrencyMask, "##,###,###.##CC");
  EXPECT_EQ(masks.DatePicture, "dd.mm.yyyy");
  EXPECT_EQ(masks.RateMask, "##.####");
  EXPECT_EQ(masks.LongMoneyMask, "$###,###,###.########");
  EXPECT_EQ(masks.LongDecimalMask, "#,###.###########");
  EXPECT_EQ(masks.CountMask, "999,999");

  // The United States facts give country 1 and the month-first picture.
  const FieldMasks us(LocaleFacts::UnitedStates());
  EXPECT_EQ(us.Country, 1);
  EXPECT_EQ(us.CurrencyMask, "$###,###,###.##");
  EXPECT_EQ(us.DatePicture, "mm/dd/yyyy");
}

TEST(Masks, WindowSetUpReplacesMasksOnlyOutsideTheUnitedStates) {
  LocaleFacts facts;
  facts.countryCode = 49;
  facts.shortDatePicture = "dd.mm.yyyy";
  const FieldMasks german(facts);
  EXPECT_EQ(german.ReplacementMask(MaskedField::Money), "##,###,###.##CC");
  EXPECT_EQ(german.ReplacementMask(MaskedField::Date), "dd.mm.yyyy");
  // The other kinds follow only where the calculator asks for it.
  EXPECT_EQ(german.ReplacementMask(MaskedField::Rate), std::nullopt);
  EXPECT_EQ(german.ReplacementMask(MaskedField::Count), std::nullopt);
  // Passing true asks for the rate, count and long masks as well as money and date.
  EXPECT_EQ(german.ReplacementMask(MaskedField::Rate, true), "##.####");
  EXPECT_EQ(german.ReplacementMask(MaskedField::Count, true), "999,999");
  EXPECT_EQ(german.ReplacementMask(MaskedField::LongMoney, true), "$###,###,###.########");
  EXPECT_EQ(german.ReplacementMask(MaskedField::LongDecimal, true), "#,###.###########");

  const FieldMasks us(LocaleFacts::UnitedStates());
  // For the United States facts no field is replaced, even when every kind is asked for.
  for (MaskedField field : {MaskedField::Money, MaskedField::Date, MaskedField::Rate, MaskedField::Count,
                            MaskedField::LongMoney, MaskedField::LongDecimal}) {
    EXPECT_EQ(us.ReplacementMask(field, true), std::nullopt);
  }
}

TEST(Masks, DatePictureFromTheLocalePattern) {
  struct Row {
    const char* pattern;
    const char* picture;
  };
  // A picture keeps the pattern's field order and separators, lowercased, with day and month
  // widened to two letters and the year to four. Patterns lacking a day, month or year, repeating
  // a field, empty, or giving more than 10 characters fall back to mm/dd/yyyy.
  const std::vector<Row> rows = {
      {"M/d/yy", "mm/dd/yyyy"},                // United States
      {"dd.MM.yy", "dd.mm.yyyy"},              // Germany
      {"dd/MM/yyyy", "dd/mm/yyyy"},            // France
      {"dd-MM-yyyy", "dd-mm-yyyy"},            // Netherlands
      {"yyyy-MM-dd", "yyyy-mm-dd"},            // Sweden
      {"mm/dd/yyyy", "mm/dd/yyyy"},            // already a picture
      {"yy. M. d.", "yyyy.mm.dd"},             // too long with its blanks; trailing text dropped
      {"d\u200F/M\u200F/yyyy", "dd/mm/yyyy"},  // direction marks dropped
      {"d MMM yyyy", "dd mm yyyy"},
      {"d 'de' MMMM 'de' y", "dd mm yyyy"},
      {"", "mm/dd/yyyy"},
      {"MM/yyyy", "mm/dd/yyyy"},         // no day
      {"d/d/yy", "mm/dd/yyyy"},          // a field twice
      {"dd---MM---yyyy", "mm/dd/yyyy"},  // longer than 10 characters
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DatePictureFromLocalePattern(row.pattern), row.picture) << "pattern \"" << row.pattern << "\"";
  }
}

TEST(Masks, DateTextWritesTheDateWithThePicture) {
  // The 5th of January, so a swapped day and month would show in the text.
  const DayNumber day = DateFromDMY(5, 1, 2024);
  struct Row {
    const char* picture;
    const char* text;
  };
  // Letters match in either case. A single m or d writes no leading zero, while two or more
  // letters pad to two digits. yy gives two year digits and y or yyyy four, and other characters
  // such as brackets are copied.
  const std::vector<Row> rows = {
      {"mm/dd/yyyy", "01/05/2024"}, {"m/d/yyyy", "1/5/2024"}, {"dd.mm.yyyy", "05.01.2024"},
      {"yyyy-mm-dd", "2024-01-05"}, {"d/m/yy", "5/1/24"},     {"DD.MM.YYYY", "05.01.2024"},
      {"y-mmm-ddd", "2024-01-05"},  {"[mm/dd]", "[01/05]"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DateText(row.picture, day), row.text) << "picture \"" << row.picture << "\"";
  }
  EXPECT_EQ(DateText("m/d/yyyy", DateFromDMY(31, 12, 3999)), "12/31/3999");
  // A two-letter year keeps the last two digits, so 1600 gives 00.
  EXPECT_EQ(DateText("dd.mm.yy", DateFromDMY(1, 1, 1600)), "01.01.00");
  // BadDate and any day past kLastDayNumber write nothing.
  EXPECT_EQ(DateText("mm/dd/yyyy", BadDate), "");
  EXPECT_EQ(DateText("mm/dd/yyyy", kLastDayNumber + 1), "");

  LocaleFacts facts;
  facts.shortDatePicture = "dd.mm.yyyy";
  // FieldMasks writes dates with the facts' short date picture; a leap day is used to check a
  // valid day late in February.
  EXPECT_EQ(FieldMasks(facts).DateText(DateFromDMY(29, 2, 2000)), "29.02.2000");
}

}  // namespace
}  // namespace quandrel
