#pragma once

// One line of a bond page's copy text and report: what kind of line it is
// and the fields it shows. Each page lists its lines in order; the model
// writes them.

#include <cstdint>
#include <string_view>

namespace quandrel {

enum class BondRow : std::uint8_t {
  Price,        // a price or amount to eight decimals
  Rate,         // a yield or rate to eleven decimals
  CouponRate,   // a coupon rate: eleven decimals copied, four printed
  Amount,       // a redemption value or call price: eight decimals copied, two printed
  Date,         // a date
  Choice,       // a list's item
  Count,        // one decimal
  Years,        // four decimals
  Blank,        // an empty line
  ReportBlank,  // an empty line of the report only
  BasisPoints,  // "Approximate price change per" N "basis point change"
  PriceMove,    // the price change "or" the percent change
  Holdings,     // "Present value of " N "bonds :"
  Value,        // the present value of the holdings
  WithAccrual,  // the present value "or with accrued interest" and that value
};

struct BondPageRow {
  BondRow row;
  std::string_view id{};
  std::string_view second{};
};

}  // namespace quandrel
