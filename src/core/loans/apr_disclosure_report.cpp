/*
 * Draws the APR disclosure statement onto a report canvas, top to bottom in a single pass. The
 * AprDisclosureReport constructor gathers the figures once from the model: the APR, the payment
 * groups from GroupPayments, total interest as the finance charge, the amount and cumulative
 * payments. Print then lays out each section through a local Writer, which sets fonts, moves down
 * lines and starts a new page when too few lines remain. Ruled parts (the four boxes and the
 * insurance table) are drawn from a fixed top, filled by jumping GotoY to rows measured from that
 * top, and then the cursor is set just below them. The record is copied into the report, but the
 * model is held by reference and must outlive it.
 */
#include "core/loans/apr_disclosure_report.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/choice_lists.h"
#include "core/foundation/date_arithmetic.h"
#include "core/foundation/finance_exception.h"
#include "core/foundation/text_format.h"
#include "core/loans/amort_model.h"

namespace quandrel {
namespace {

constexpr double kCreditorAt = 0.5;
constexpr double kBorrowerAt = 5.0;
constexpr double kLeft = 0.5;
constexpr double kRight = 8.0;
// Where the text starts again on a new page (the statement has no top margin).
constexpr double kPageTop = 0.5;

// Point sizes for the head, the body and the insurance table. The proportional family is used only
// for the box descriptions.
constexpr double kHeadSize = 10;
constexpr double kBodySize = 8;
constexpr double kTableSize = 7;
constexpr std::string_view kProportional = "Arial";

// kSignatureLine also serves as the fill-in blank for an unnamed security asset.
constexpr std::string_view kBlankFill = "$ _________ ";
constexpr std::string_view kSignatureLine = "______________________________  .";

// The four boxes.
constexpr int kBoxLines = 9;
// Rows within a box, counted from its top line. Headings take rows 0-2, descriptions rows 3-6
// (four lines at most) and the value row 7, so of the nine lines only row 8 stays empty.
constexpr int kBoxHeadingRow = 0;
constexpr int kBoxDescriptionRow = 3;
constexpr int kBoxValueRow = 7;

// Check boxes: a square a little smaller than a line, its left edge at x.
constexpr double kCheckSize = 0.11;
// CheckBox returns x + 0.11 + 0.06, so a box's text starts 0.17 inch right of the box's left edge.
constexpr double kCheckGap = 0.06;  // between a check box and its text

// The payment schedule's columns.
constexpr double kCountRight = 1.9;
// Count and amount are right-aligned to these x values and the due text is left-aligned at
// kWhenAt. kWhenAt also places the second itemization check box.
constexpr double kAmountRight = 3.75;
constexpr double kWhenAt = 4.25;

// The insurance table: Type | Premium | Signature.
constexpr std::array<double, 4> kTableEdges{kLeft, 2.0, 4.5, kRight};
// The signature line starts at 6.02, inside the 4.5-8.0 signature column. Each insurance row is
// three lines tall.
constexpr double kCellPad = 0.08;
constexpr double kSignatureAt = 6.02;
constexpr int kTableRowLines = 3;

// A phone whose fifth character is a blank counts as unfilled. "555-123-4567" has '1' at index 4
// and prints as is. The 12 spaces keep the following text where a full phone would leave it.
std::string PhoneShown(const std::string& phone) {
  // An empty phone (or one left as blanks in its mask) keeps its place.
  if (phone.empty() || (phone.size() >= 5 && phone[4] == ' ')) {
    return std::string(12, ' ');
  }
  return phone;
}

// Today's date as "March 05 2026": the month's name, the day and the year.
std::string StatementDate(DayNumber day) {
  // A month below 1 means the day did not convert, and the line then prints "Date: " alone.
  const DayMonthYear dmy = DMYFromDate(day);
  if (dmy.month < 1) {
    return {};
  }
  // The month list is 0-based, so month 3 reads entry 2.
  return std::string(ChoiceText(ChoiceList::MonthNamesLong, dmy.month - 1)) + " " + DateText("dd yyyy", day);
}

// Falls back to the "Courier New" family when the font spec has no name.
class Writer {
 public:
  Writer(ReportCanvas& canvas, const FontSpec& font, const LocaleFacts& facts)
      : m_canvas(canvas), m_family(font.name.empty() ? "Courier New" : font.name), m_facts(facts) {}

  ReportCanvas& Canvas() { return m_canvas; }
  const LocaleFacts& Facts() const { return m_facts; }

  // Each call sets every style flag, so a section's look never depends on what the section before
  // it left behind.
  void Font(double size, bool bold = false, bool underline = false) {
    m_canvas.SetFont(m_family, size);
    m_canvas.SetBold(bold);
    m_canvas.SetItalic(false);
    m_canvas.SetUnderline(underline);
  }
  void Proportional(double size) {
    m_canvas.SetFont(kProportional, size);
    m_canvas.SetBold(false);
    m_canvas.SetItalic(false);
    m_canvas.SetUnderline(false);
  }

  // A new page when fewer than `lines` lines remain; text never runs into
  // the bottom margin.
  void KeepLines(int lines) {
    if (m_canvas.LinesLeft() < lines) {
      m_canvas.NewPage();
      m_canvas.GotoY(kPageTop);
    }
  }
  // The check runs after the move, so the line about to be written always has room on the page.
  void NewLine() {
    m_canvas.NewLine();
    KeepLines(1);
  }
  void NewLines(int n) {
    for (int i = 0; i < n; ++i) {
      NewLine();
    }
  }

  // A check box with its left edge at x on the current line, marked with a
  // cross when `marked`; returns where its text starts.
  double CheckBox(double x, bool marked) {
    // Centres the square vertically in the current line by splitting the leftover line height
    // above and below it.
    const double top = m_canvas.LineTop() + (kLineHeight - kCheckSize) / 2;
    m_canvas.DrawBox(x, top, x + kCheckSize, top + kCheckSize);
    if (marked) {
      m_canvas.DrawLine(x, top, x + kCheckSize, top + kCheckSize);
      m_canvas.DrawLine(x, top + kCheckSize, x + kCheckSize, top);
    }
    return x + kCheckSize + kCheckGap;
  }

  // Formats through the model's locale facts, so %m money and %f numbers follow the locale.
  std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) const {
    return FormatLine(pattern, args, m_facts);
  }

 private:
  ReportCanvas& m_canvas;
  std::string m_family;
  const LocaleFacts& m_facts;
};

struct BoxTexts {
  std::vector<std::string_view> heading;
  std::vector<std::string_view> description;
  std::string value;
};

}  // namespace

// Finance error 410 is raised before any figure is gathered. The APR is then narrowed to float.
AprDisclosureReport::AprDisclosureReport(const AmortModel& model, const AprInfoRecord& info)
    : m_model(model), m_info(info) {
  if (!model.Apr()) {
    RaiseFinanceError(410);
  }
  m_apr = static_cast<float>(*model.Apr());
  GroupPayments(model, m_payments);
  m_financeCharge = model.Results().TotalInterest;
  m_amountFinanced = model.Calculation.Real(amort_field::Amount);
  m_totalOfPayments = model.Results().CumPayments;
}

void AprDisclosureReport::Print(ReportCanvas& canvas, const FontSpec& font) const {
  const AprInfoRecord& i = m_info;
  const AccountRecord& b = i.Borrower;
  // The locale facts come from the model's services.
  Writer w(canvas, font, m_model.Services().facts);
  canvas.BeginReport();
  canvas.GotoY(kPageTop);

  // ---- the creditor and the borrower ----
  w.Font(kHeadSize, true);
  canvas.PrintLeft(i.Creditor, kCreditorAt);
  canvas.PrintLeft(b.FirstName + " " + b.LastName, kBorrowerAt);
  w.Font(kHeadSize);
  // Each pair prints the creditor at 0.5 and the borrower at 5. An empty loan officer leaves the
  // first creditor line blank while the borrower's address still prints.
  const std::array<std::pair<std::string, std::string>, 5> head{{
      {i.LoanOfficer.empty() ? std::string() : "Loan Officer: " + i.LoanOfficer, b.Address1},
      {i.CreditorAddress1, b.Address2},
      {i.CreditorAddress2, b.City + " " + b.State + " " + b.Zip},
      {i.CreditorCity + " " + i.CreditorState + " " + i.CreditorZip + " " + i.CreditorCountry,
       PhoneShown(b.Phone1)},
      {"Phone:" + PhoneShown(i.CreditorPhone1) + " " + PhoneShown(i.CreditorPhone2) +
           "  Ext: " + i.CreditorExt,
       PhoneShown(b.Phone2) + (b.Extension.empty() ? std::string() : " Ext: " + b.Extension)},
  }};
  for (const auto& [creditor, borrower] : head) {
    w.NewLine();
    canvas.PrintLeft(creditor, kCreditorAt);
    canvas.PrintLeft(borrower, kBorrowerAt);
  }
  w.NewLine();
  canvas.PrintLeft("Date: " + StatementDate(Today()), kCreditorAt);
  w.NewLines(4);

  // ---- the four boxes ----
  const std::array<BoxTexts, 4> boxes{{
      {{"ANNUAL", "PERCENTAGE", "RATE"},
       {"The cost of your credit", "as a yearly rate."},
       w.Format("%f", {m_apr}) + "%"},
      {{"FINANCE", "CHARGE"},
       {"The dollar amount", "the credit will cost", "you."},
       w.Format("%m", {m_financeCharge})},
      {{"Amount", "Financed"},
       {"The amount of credit", "provided to you or on", "your behalf."},
       w.Format("%m", {m_amountFinanced})},
      {{"Total of", "Payments"},
       {"The amount you will", "have paid after you", "have made all payments", "as scheduled."},
       w.Format("%m", {m_totalOfPayments})},
  }};
  // The boxes are filled by GotoY, not NewLine, so no page break can happen inside them. Keeping
  // 10 lines makes sure the whole box and the line after it fit on this page.
  w.KeepLines(kBoxLines + 1);
  const double boxTop = canvas.LineTop();
  const double boxWidth = (kRight - kLeft) / static_cast<double>(boxes.size());
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const double left = kLeft + boxWidth * static_cast<double>(k);
    const double centre = left + boxWidth / 2;
    canvas.DrawBox(left, boxTop, left + boxWidth, boxTop + kBoxLines * kLineHeight);
    // Subtracts the top margin so the y passed to GotoY matches the position LineTop reported.
    const auto row = [&](int n) { canvas.GotoY(boxTop - canvas.Margins().top + n * kLineHeight); };
    w.Font(kBodySize, true);
    for (std::size_t n = 0; n < boxes[k].heading.size(); ++n) {
      row(kBoxHeadingRow + static_cast<int>(n));
      canvas.PrintCenter(boxes[k].heading[n], centre);
    }
    w.Proportional(kBodySize);
    for (std::size_t n = 0; n < boxes[k].description.size(); ++n) {
      row(kBoxDescriptionRow + static_cast<int>(n));
      canvas.PrintCenter(boxes[k].description[n], centre);
    }
    w.Font(kHeadSize, true);
    row(kBoxValueRow);
    canvas.PrintCenter(boxes[k].value, centre);
  }
  // Puts the cursor on the box's bottom line, nine lines below its top, before moving on.
  canvas.GotoY(boxTop - canvas.Margins().top + kBoxLines * kLineHeight);
  w.NewLine();

  // ---- itemization choice ----
  w.Font(kBodySize);
  canvas.PrintLeft("You have the right to receive at this time a itemization of the Amount Financed.", kLeft);
  w.NewLine();
  // Only ItemizationYes is read here, so exactly one of the two boxes is marked.
  canvas.PrintLeft("I want an itemization.", w.CheckBox(kLeft + 0.25, i.ItemizationYes));
  canvas.PrintLeft("I do not want an itemization.", w.CheckBox(kWhenAt, !i.ItemizationYes));
  w.NewLines(2);

  // ---- payment schedule ----
  w.KeepLines(5);
  canvas.PrintLeft("Your payment schedule will be :", kLeft);
  w.NewLine();
  w.Font(kBodySize, true, true);
  canvas.PrintRight("Number of Payments", kCountRight);
  canvas.PrintRight("Amount of Payments", kAmountRight);
  canvas.PrintLeft("When payments are due", kWhenAt);
  w.Font(kBodySize);
  bool printed = false;
  bool pageStarted = false;  // a new page's first line is current
  for (std::size_t g = 0; g < m_payments.size(); ++g) {
    const AprPaymentRecord& group = m_payments[g];
    // Skips the origination row's zero-amount group. With an origination row then 12 payments of
    // 500, the list is {1, 0}, {12, 500}, and only the second group prints.
    if (g == 0 && group.Amount == 0) {
      continue;  // the origination row's group
    }
    // After a forced break the cursor already sits on the new page's first line. Another NewLine
    // would leave a blank line at the top.
    if (!pageStarted) {
      w.NewLine();
    }
    pageStarted = false;
    canvas.PrintRight(w.Format("%d", {group.Count}), kCountRight);
    canvas.PrintRight(w.Format("%m", {group.Amount}), kAmountRight);
    canvas.PrintLeft(w.Format("%s", {group.Text}), kWhenAt);
    printed = true;
    // Breaks after printing when fewer than 5 lines remain, so the next group starts at kPageTop.
    if (canvas.LinesLeft() < 5) {
      canvas.NewPage();
      canvas.GotoY(kPageTop);
      pageStarted = true;
    }
  }
  // Nothing printed covers both an empty list and a list holding only the zero group.
  if (!printed) {
    w.NewLine();
    canvas.PrintLeft("No payments are scheduled.", kWhenAt);
  }
  w.NewLines(2);

  // ---- insurance ----
  constexpr int kTableLines = 1 + 3 * kTableRowLines;
  // The table takes 1 + 3 × 3 = 10 lines. Sixteen lines cover the heading and two text lines, the
  // table, and three lines after it.
  w.KeepLines(3 + kTableLines + 3);
  w.Font(kBodySize, true);
  canvas.PrintLeft("Insurance", kLeft);
  w.NewLine();
  w.Font(kBodySize);
  canvas.PrintLeft(
      "Credit life insurance and credit disability insurance are not required to obtain credit, and", kLeft);
  w.NewLine();
  canvas.PrintLeft("will not be provided unless you sign and agree to pay the additional cost.", kLeft);
  w.NewLine();
  {
    const double top = canvas.LineTop();
    const double bottom = top + kTableLines * kLineHeight;
    for (const double x : kTableEdges) {
      canvas.DrawLine(x, top, x, bottom);
    }
    for (int r = 0; r <= 3; ++r) {
      const double y = top + (r == 0 ? 0 : (1 + (r - 1) * kTableRowLines) * kLineHeight);
      canvas.DrawLine(kLeft, y, kRight, y);
    }
    canvas.DrawLine(kLeft, bottom, kRight, bottom);
    w.Font(kTableSize, true);
    canvas.PrintLeft("Type", kTableEdges[0] + kCellPad);
    canvas.PrintLeft("Premium", kTableEdges[1] + kCellPad);
    canvas.PrintLeft("Signature", kTableEdges[2] + kCellPad);
    struct Row {
      std::vector<std::string_view> type;
      std::vector<std::string_view> wish;
      bool premium;
    };
    // The Credit Life premium also prints when life and disability is chosen. CreditLife starts
    // true in the record, so a fresh record fills the first row.
    const std::array<Row, 3> rows{{
        {{"Credit Life"}, {"I want credit life"}, i.CreditLife || i.CreditLifeAndDisability},
        {{"Credit Disability"}, {"I want credit disability"}, i.CreditDisability},
        {{"Credit Life and", "Credit Disability"},
         {"I want credit life and", "Disability insurance."},
         i.CreditLifeAndDisability},
    }};
    w.Font(kTableSize);
    for (const Row& r : rows) {
      const double rowTop = canvas.LineTop() + kLineHeight;
      for (int n = 0; n < kTableRowLines; ++n) {
        canvas.GotoY(rowTop - canvas.Margins().top + n * kLineHeight);
        const auto at = static_cast<std::size_t>(n);
        if (at < r.type.size()) {
          canvas.PrintLeft(r.type[at], kTableEdges[0] + kCellPad);
        }
        if (at < r.wish.size()) {
          canvas.PrintLeft(r.wish[at], kTableEdges[2] + kCellPad);
        }
        if (n == 0 && r.premium) {
          canvas.PrintLeft(i.Premium, kTableEdges[1] + kCellPad);
        }
        if (n == 1) {
          canvas.PrintLeft(kSignatureLine, kSignatureAt);
        }
        if (n == 2) {
          canvas.PrintLeft("Insurance", kSignatureAt);
          // "Signature" starts after the width of "Insurance" plus two spaces, measured in the
          // current font.
          canvas.PrintLeft("Signature", kSignatureAt + canvas.WidthOf("Insurance  "));
        }
      }
    }
    // Leaves the cursor on the table's bottom line.
    canvas.GotoY(bottom - canvas.Margins().top);
  }
  w.Font(kBodySize);
  canvas.PrintLeft(
      w.Format("You may obtain property insurance from any one you want that is acceptable to  %s. ",
               {i.Creditor}),
      kLeft);
  w.NewLine();
  canvas.PrintLeft(w.Format("If you get the insurance from  %s, you will pay  ", {i.Creditor}) +
                       std::string(kBlankFill) + "for it.",
                   kLeft);
  w.NewLines(2);

  // ---- security ----
  if (i.SecurityProperty || i.SecurityOther) {
    w.KeepLines(5);
    w.Font(kBodySize, true);
    canvas.PrintLeft("Security:", kLeft);
    // The normal-weight text goes one space width past where the bold label ended.
    const double after = canvas.CursorX() + canvas.WidthOf(" ");
    w.Font(kBodySize);
    canvas.PrintLeft("You are giving a security interest in:", after);
    w.NewLine();
    canvas.PrintLeft("the goods or property being purchased.", w.CheckBox(kLeft + 0.25, i.SecurityProperty));
    w.NewLine();
    // Prints the other asset's name when that box is checked, and a blank line to fill in
    // otherwise.
    canvas.PrintLeft(i.SecurityOther ? i.OtherAsset : std::string(kSignatureLine),
                     w.CheckBox(kLeft + 0.25, i.SecurityOther));
    w.NewLines(2);
  }

  // ---- filing fees ----
  w.Font(kBodySize, true);
  // A zero or negative fee prints the fill-in blank instead of an amount.
  canvas.PrintLeft(
      i.FilingFees > 0 ? w.Format("Filing fees %m.", {i.FilingFees}) : "Filing fees $ _________ ", kLeft);
  // The non-filing text starts at x = 4.25 - 0.75 = 3.5.
  canvas.PrintLeft(i.NonFilingInsurance > 0 ? w.Format("Non-filing insurance  %m .", {i.NonFilingInsurance})
                                            : "   Non-filing insurance $ _________ ",
                   kWhenAt - 0.75);
  w.NewLines(2);

  // ---- late charge ----
  w.KeepLines(5);
  w.Font(kBodySize, true);
  canvas.PrintLeft("Late Charge.", kLeft);
  {
    const double after = canvas.CursorX() + canvas.WidthOf(" ");
    w.Font(kBodySize);
    std::string text;
    // The charge kind matters only for a charge above zero. A zero charge prints the two blanks
    // whatever the kind.
    if (i.LateCharge > 0 && i.LateChargeKind == LateChargeChoice::PercentOfPayment) {
      text = w.Format("If a payment is late, you will be charged %f ", {i.LateCharge}) + "% of the payment.";
    } else if (i.LateCharge > 0) {
      text = w.Format("If a payment is late, you will be charged %m ", {i.LateCharge});
    } else {
      text = "If a payment is late, you will be charged__________/__________";
    }
    canvas.PrintLeft(text, after);
  }
  w.NewLines(2);

  // ---- prepayment ----
  w.KeepLines(5);
  w.Font(kBodySize, true);
  canvas.PrintLeft("Prepayment.", kLeft);
  w.NewLine();
  w.Font(kBodySize);
  canvas.PrintLeft("If you pay off early, you ", kLeft);
  // The texts keep wide gaps where the boxes go. A true flag marks "may" and a false one marks
  // "will not".
  const std::array<std::pair<std::string_view, bool>, 2> choices{{
      {"  may      will not       have to pay a penalty.", i.PrepaymentPenalty},
      {"  may      will not       be entitled to a refund of part of the finance charge ",
       i.PrepaymentRefund},
  }};
  for (const auto& choice : choices) {
    // (named values: a lambda cannot capture a structured binding here)
    const std::string_view text = choice.first;
    const bool may = choice.second;
    w.NewLine();
    const double x = kLeft + 0.25;
    canvas.PrintLeft(text, x);
    // The boxes stand in the blanks before "may" and before "will not".
    const auto boxBefore = [&](std::string_view word) {
      // Measures the text up to the word and sets the box so its right edge falls half a gap
      // before that word. In the first text "may" is found at index 2.
      return x + canvas.WidthOf(text.substr(0, text.find(word))) - kCheckSize - kCheckGap / 2;
    };
    w.CheckBox(boxBefore("may"), may);
    w.CheckBox(boxBefore("will not"), !may);
  }
  w.NewLines(2);

  // ---- notes, kept together ----
  w.KeepLines(4);
  for (const std::string_view line :
       {"See your contract documents for any additional information about nonpayment, default any required",
        "repayment in full before the scheduled date, and prepayment refunds and penalties.",
        "________________", "e means an estimate"}) {
    canvas.PrintLeft(line, kLeft);
    w.NewLine();
  }

  // ---- itemization ----
  if (i.ItemizationYes) {
    w.NewLine();
    w.KeepLines(9);
    w.Font(kBodySize, false, true);
    canvas.PrintLeft("Itemization of Amount Financed ", kLeft);
    w.NewLines(2);
    // Each line sets its own underline, so only "Amount Paid to others on your behalf" is
    // underlined.
    const auto line = [&](std::string_view text, bool underline = false) {
      w.Font(kBodySize, false, underline);
      canvas.PrintLeft(text, kLeft);
      w.NewLine();
    };
    line("Itemization of Amount Financed $ _________ ");
    line("Amount given to you directly.");
    line("$ _________ Amount Paid on your account.");
    line("Amount Paid to others on your behalf", true);
    line("$ _________ to public officials.");
    // Three fill-in lines for other payees.
    for (int k = 0; k < 3; ++k) {
      line("$ _________ ______________________________  .");
    }
    line("$ _________ for credit report.");
    line("$ _________ Prepaid finance charge");
  }
}

void PrintAprDisclosure(const AmortModel& model, const AprInfoRecord& info, ReportCanvas& canvas,
                        const FontSpec& font) {
  // Error 410 comes from the constructor, before Print calls BeginReport, so nothing is drawn for
  // a model without an APR.
  const AprDisclosureReport report(model, info);
  report.Print(canvas, font);
}

}  // namespace quandrel
