#pragma once

// The clipboard text of the Amortization Schedule, and the description of
// the loan (inputs, settings, payment options, account, property) that the
// copy and the schedule report share.
//
// The copy text, with CR LF line ends:
//
//   the ten inputs in two columns, label padded to 28 and value in 16
//   ("%-28s %16.2m\t\t" amount, "%-28s %16d\r\n" periods, and so on; the
//   dates are followed by a blank; an empty line after the method);
//   the column heads "#/Yr", "Date", " E) Payment ", "Principal",
//   "Interest", "Balance" and an empty line;
//   one line per row: the grid's marked label, the date, payment plus
//   extra, principal less advance (the origination row: its principal),
//   interest and balance ("%-5s\t%10s\t%20.2m\t%20.2m\t%20.2m\t%20.2m");
//   an empty line, the twelve calculation settings in two columns (their
//   labels without "?", "%-34s %16s");
//   an empty line, the balloon, fees, payment flags ("No" or "Yes"),
//   interest-only periods and the amount due to points ("%-40s %16s");
//   an empty line, the account fields ("%-28s %s");
//   when the loan has any collateral or property text, an empty line and
//   the collateral and property lines.
//
// Labels of the inputs are the page's captions as the model holds them,
// without their accelerator; money is written with the model's locale and
// dates with its date picture. Without a schedule there are no row lines.

#include <string>
#include <vector>

namespace quandrel {

class AmortModel;

// A label and its value as written (money with the locale's symbol and two
// decimals, a rate with four, a date with the date picture, a choice as its
// text, a flag as "No" or "Yes").
struct AmortTextItem {
  std::string label;
  std::string value;
  friend bool operator==(const AmortTextItem&, const AmortTextItem&) = default;
};

struct AmortLoanText {
  // The ten inputs of the page, in page order.
  std::vector<AmortTextItem> inputs;
  // The twelve calculation settings (rate basis .. short period calculation).
  std::vector<AmortTextItem> settings;
  // Balloon period and amount, one-time fees, the three payment flags,
  // interest-only periods and the amount due to points.
  std::vector<AmortTextItem> paymentOptions;
  // The borrower's account: first and last name, business, address (a
  // second address line, a second phone and the extension only when given),
  // city, state, zip, country and phone.
  std::vector<AmortTextItem> account;
  // Collateral, additional collateral, block, lot and the property's
  // address, city, state, zip and country; empty when all of them are blank.
  std::vector<AmortTextItem> property;
};

AmortLoanText DescribeAmortLoan(const AmortModel& model);

std::string AmortCopyText(const AmortModel& model);

}  // namespace quandrel
