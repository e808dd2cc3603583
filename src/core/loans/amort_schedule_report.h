#pragma once

// The schedule report of the Amortization Schedule: framed pages (the
// window title, "Prepared On: " and "Page: %d" at the top, "Prepared For: "
// with the borrower's name and "Prepared By: " with the preparer at the
// foot), the column heads "#/YR", "Date", "Payment", "Principal",
// "Interest" and "Balance" right-aligned at 0.65, 2, 3.5, 4.75, 6.5 and
// 7.75 inches, one line per row (the regular payment, the principal less
// any advance, money as "%m"), an "Extra:" line under a row with an extra
// payment, and after the last row of each fiscal year (the year tabs of
// the loan's Year Ending) its "Annual Totals:" and "Running Totals:". The
// loan's inputs, settings and payment options follow the rows, and, when
// asked, the borrower's account and the property details.
//
// A page takes no more rows than fit above its footer, with a row's extra
// and totals lines kept on its page. The body is set in the printer font;
// when the widest value of a column (or a line of the loan's description)
// would reach the next column at that size, the whole report is set in the
// largest smaller size at which nothing collides, so a loan of any amount
// the model holds prints inside the paper.

#include "core/report/printer_font.h"
#include "core/report/report_canvas.h"

namespace quandrel {

class AmortModel;

struct AmortReportOptions {
  bool withDetails = false;  // the account and property details
};

// Prints on a canvas whose margins are set (SetupFor(ReportKind::AmortizationSchedule)).
void PrintAmortSchedule(const AmortModel& model, ReportCanvas& canvas, const FontSpec& font,
                        const AmortReportOptions& options);

}  // namespace quandrel
