/*
 * Tests the report layouts on a RecordingCanvas, which keeps each printed text with its page,
 * position, width and font so placement can be checked afterwards. The areas covered are the label
 * column width by font size, the setup per report kind, the centred two-column calculator report,
 * the framed page's header and footer, line counting above the bottom margin, tab stops, and the
 * printer font kept in settings.
 */
#include "core/report/report_layouts.h"

#include <gtest/gtest.h>

#include "core/finance/interest_model.h"
#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "core/report/printer_font.h"
#include "core/report/recording_canvas.h"
#include "support/shell_fixture.h"

namespace quandrel {
namespace {

TEST(LabelColumnWidth, BySizeOfThePrinterFont) {
  // Sizes pair up by twos: 8 and below give 1.5 inches, and each pair above adds half an inch up
  // to 14. Sizes 15 and 16, and those outside the list such as 0 and 72, give 3.25.
  const std::pair<int, double> cases[] = {{1, 1.5},   {8, 1.5},   {9, 2.0},  {10, 2.0},
                                          {11, 2.5},  {12, 2.5},  {13, 3.0}, {14, 3.0},
                                          {15, 3.25}, {16, 3.25}, {0, 3.25}, {72, 3.25}};
  for (auto [size, width] : cases) {
    EXPECT_EQ(LabelColumnWidth(size), width) << size;
  }
}

TEST(ReportSetup, MarginsAndRoutes) {
  // AnnuityCalc has no margins set (nullopt) and the Direct route, while PVSeriesSchedule goes
  // through OutputOptions.
  EXPECT_EQ(SetupFor(ReportKind::OnePageCalculator).margins, (PageMargins{0, 0, 0, 0}));
  EXPECT_EQ(SetupFor(ReportKind::Depreciation).margins, (PageMargins{1, 1, 0, 0}));
  EXPECT_EQ(SetupFor(ReportKind::Advisor).margins, (PageMargins{0, 0, 0.3, 0.2}));
  EXPECT_EQ(SetupFor(ReportKind::PVSeriesSchedule).margins, (PageMargins{0.5, 1.25, 1, 0}));
  EXPECT_EQ(SetupFor(ReportKind::PVSeriesSchedule).route, ReportRoute::OutputOptions);
  EXPECT_EQ(SetupFor(ReportKind::AnnuityCalc).margins, std::nullopt);
  EXPECT_EQ(SetupFor(ReportKind::AnnuityCalc).route, ReportRoute::Direct);
}

TEST(CalculatorReport, TwoColumnsCentredOnThePaper) {
  struct Case {
    int size;
    double columnWidth, left;
  };
  // Two label-width columns are centred on 8.5-inch paper. Size 10 gives 2.0-inch columns, so left
  // = (8.5 - 4) / 2 = 2.25; size 16 gives 3.25, so left = (8.5 - 6.5) / 2 = 1.0.
  for (const Case& c : {Case{10, 2.0, 2.25}, Case{16, 3.25, 1.0}}) {
    RecordingCanvas canvas;
    FontSpec font;
    font.size = c.size;
    // The first tab of each line moves to the left column and the second to the right one, where
    // the value is right-aligned.
    PrintCalculatorReport(canvas, font, 8.5, "Title 1", {"\tLabel:\t12.34", "\tOther:\t5"});
    ASSERT_EQ(canvas.Tabs().size(), 2u);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[0].position, c.left);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[0].width, c.columnWidth);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[1].position, c.left + c.columnWidth);

    const RecordedText* title = canvas.Find("Title 1");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(title->top, 1.5);
    EXPECT_NEAR(title->x + title->width / 2, 4.25, 1e-12);  // centred

    const RecordedText* label = canvas.Find("Label:");
    const RecordedText* value = canvas.Find("12.34");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(label->font.bold);
    EXPECT_DOUBLE_EQ(label->top, 1.5 + 2 * kLineHeight);  // two new lines under the title
    EXPECT_DOUBLE_EQ(label->x, c.left + kTabInnerMargin);
    // The value ends at the right column's edge less the inner margin; for size 10 that is 2.25 +
    // 2 * 2.0 - kTabInnerMargin.
    EXPECT_NEAR(value->Right(), c.left + 2 * c.columnWidth - kTabInnerMargin, 1e-12);
    EXPECT_DOUBLE_EQ(canvas.Find("Other:")->top, 1.5 + 3 * kLineHeight);
  }
}

TEST(CalculatorReport, TheInterestReport) {
  testing::ShellFixture fixture;
  InterestModel model(fixture.services);
  // 1000 at 5% compounded annually over 365 days gives the $1,050.00 checked on the ninth body
  // line.
  model.Calculation.SetReal(interest_field::Amount, 1000);
  model.Calculation.SetInteger(interest_field::Days, 365);
  model.Calculation.SetReal(interest_field::Rate, 5);
  model.Calculation.SetChoice(interest_field::Compounding, compounding::Annually);
  model.Calculation.SetChoice(interest_field::RateBasis, 1);
  model.Calculate();
  model.SetTitle("Compound/Simple Interest Calculator 1");
  RecordingCanvas canvas;
  model.PrintReport(canvas, FontSpec{}, 8.5);

  // The first body line: the label in the left column, the amount right-aligned in the right one.
  const double firstLine = 1.5 + 2 * kLineHeight;
  // Line returns the texts on that page at that top. The indices below take the left column as
  // element 0.
  const auto amount = canvas.Line(1, firstLine);
  ASSERT_EQ(amount.size(), 2u);
  // The report texts keep their padding spaces, so the expected strings include them.
  EXPECT_EQ(amount[0].text, "Amount?:                          ");
  EXPECT_DOUBLE_EQ(amount[0].x, 2.25 + kTabInnerMargin);
  EXPECT_EQ(amount[1].text, "       $1,000.00");
  // 6.25 is the right edge of the size-10 columns: 2.25 + 2 * 2.0.
  EXPECT_NEAR(amount[1].Right(), 6.25 - kTabInnerMargin, 1e-12);
  // A date line: caption and weekday in the left column, the date at the right.
  const auto start = canvas.Line(1, firstLine + 3 * kLineHeight);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0].text, "Start Date?:                Thursday");
  EXPECT_EQ(start[1].text, "01/01/2026");
  EXPECT_NEAR(start[1].Right(), 6.25 - kTabInnerMargin, 1e-12);
  EXPECT_EQ(canvas.Line(1, firstLine + 5 * kLineHeight)[1].text, "Annually");
  EXPECT_EQ(canvas.Line(1, firstLine + 8 * kLineHeight)[1].text, "       $1,050.00");
  EXPECT_EQ(canvas.Pages(), 1);
}

TEST(PageFrame, FooterHeaderAndPageNumbers) {
  // With 0.5-inch top and bottom margins, an 11-inch page leaves 10 inches, which the footer check
  // counts as 60 lines.
  RecordingCanvas canvas(8.5, 11);
  canvas.SetMargins({0.5, 0.5, 0.75, 0.75});
  PageFrame frame;
  frame.left = 0.25;
  frame.right = 7.9;
  frame.title = "Annuity Schedule 1";
  frame.pageText = "Page:  %d";
  // PreparedForName puts a period after the middle part.
  frame.preparedFor = PreparedForName("Ann", "B", "Smith");
  frame.preparer = "Carl Jones";
  frame.preparedOn = "01/01/2026";
  StartFramedPage(canvas, frame);
  // A second page is started so the header's page number can be checked as 2.
  StartFramedPage(canvas, frame);
  EXPECT_EQ(canvas.Pages(), 2);

  // The header: the first line of the page after one new line.
  const double header = 0.5 + kLineHeight;
  const auto line = canvas.Line(2, header);
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].text, "Prepared On: 01/01/2026");
  EXPECT_DOUBLE_EQ(line[0].x, 0.25);
  EXPECT_EQ(line[1].text, "Annuity Schedule 1");
  EXPECT_TRUE(line[1].font.bold);
  // The %d in pageText takes the page number.
  EXPECT_EQ(line[2].text, "Page:  2");
  EXPECT_NEAR(line[2].Right(), 7.9, 1e-12);
  // The footer: the last whole line above the bottom margin (10 inches of lines, 60 of them).
  const double footer = 0.5 + 59 * kLineHeight;
  const auto bottom = canvas.Line(2, footer);
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_EQ(bottom[0].text, "Prepared For: Ann B. Smith");
  EXPECT_EQ(bottom[1].text, "Prepared By: Carl Jones");
  EXPECT_NEAR(bottom[1].Right(), 7.9, 1e-12);
}

TEST(PageFrame, PreparedForSkipsBlankParts) {
  EXPECT_EQ(PreparedForName("Ann", "B", "Smith"), "Ann B. Smith");
  EXPECT_EQ(PreparedForName("Ann", "   ", "Smith"), "Ann Smith");
  // An empty last name still leaves the space after the first name. Only the blank middle part and
  // its period are dropped.
  EXPECT_EQ(PreparedForName("Ann", "", ""), "Ann ");
}

TEST(ReportCanvas, LinesLeftAboveTheBottomMargin) {
  RecordingCanvas canvas(8.5, 11);
  canvas.SetMargins({0.5, 1.0, 0, 0});
  canvas.BeginReport();
  EXPECT_EQ(canvas.LinesLeft(), 57);  // 9.5 inches at 6 lines an inch
  canvas.PrintLn("one");
  EXPECT_EQ(canvas.LinesLeft(), 56);
  canvas.Print("two");  // the current line holds text now
  EXPECT_EQ(canvas.LinesLeft(), 55);
  canvas.NewPage();
  // NewPage restores the full line count and advances the page number.
  EXPECT_EQ(canvas.LinesLeft(), 57);
  EXPECT_EQ(canvas.PageNumber(), 2);
}

TEST(ReportCanvas, TabsJustifyAndTextGoesOnAlongTheLine) {
  RecordingCanvas canvas;
  canvas.BeginReport();
  // Stops run 1-3, 3-5 and 5-7 inches, since kNextPosition starts each stop where the last one
  // ends. The last stop's 0.1 inner margin makes right-aligned text end at 6.9, and centred text
  // sits at 4.0, the middle of 3-5.
  canvas.SetTab(1.0, Justify::Left, 2.0, 0);
  canvas.SetTab(ReportCanvas::kNextPosition, Justify::Center, 2.0, 0);
  canvas.SetTab(ReportCanvas::kNextPosition, Justify::Right, 2.0, 0.1);
  canvas.Print("\ta\tbb");
  canvas.Print("\tccc");  // a line printed without its end goes on to the next stop
  canvas.Print(" d");     // no stop left: after the last text
  const auto line = canvas.Line(1, 0);
  ASSERT_EQ(line.size(), 4u);
  EXPECT_DOUBLE_EQ(line[0].x, 1.0);
  EXPECT_NEAR(line[1].x + line[1].width / 2, 4.0, 1e-12);
  EXPECT_NEAR(line[2].Right(), 6.9, 1e-12);
  // With no stop left, the text starts exactly where the previous text ended.
  EXPECT_NEAR(line[3].x, line[2].Right(), 1e-12);
}

TEST(PrinterFont, ReadsAndWritesThePrinterKey) {
  testing::ShellFixture fixture;
  PrinterFont font(fixture.settings);
  // With nothing stored yet, the font reads as the default FontSpec.
  EXPECT_EQ(font.Font(), FontSpec{});
  FontSpec chosen{"Liberation Mono", 12, true, false, true, false};
  font.Assign(chosen);
  // The font is stored under the root key's Printer subkey, one value per field.
  const std::string key = std::string(kSettingsRootKey) + "\\Printer";
  EXPECT_EQ(fixture.backend.ReadString(key, "Font Name"), "Liberation Mono");
  EXPECT_EQ(fixture.backend.ReadInteger(key, "Font Size"), 12);
  EXPECT_EQ(fixture.backend.ReadBoolean(key, "fsBold"), true);
  EXPECT_EQ(fixture.backend.ReadBoolean(key, "fsUnderline"), true);
  PrinterFont again(fixture.settings);
  EXPECT_EQ(again.Font(), chosen);
  // A damaged size reads as the default.
  fixture.settings.SetPrinterFontSize(-4);
  EXPECT_EQ(PrinterFont(fixture.settings).Font().size, 10);
}

}  // namespace
}  // namespace quandrel
