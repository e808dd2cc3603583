// The Fixed Income/Bond Calculator's window as a user works it: each of the
// four pages priced from a yield and its yield found from a price, with
// published worked examples of the spreadsheet functions; the solved field
// kept across a second Calc; the page remembered when the window reopens;
// the report of a page.

#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/bonds/fixed_income_model.h"
#include "core/report/printer_font.h"
#include "gui/platform/report_printing.h"
#include "gui/widgets/date_edit.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace f = bond_field;

constexpr std::string_view kTitle = "Fixed Income/Bond Calculator";

void SetDate(CalculatorWindow* w, std::string_view id, int day, int month, int year) {
  auto* edit = qobject_cast<DateEdit*>(w->FieldWidget(id));
  QVERIFY(edit != nullptr);
  edit->setDate(DateFromDMY(day, month, year));
}

// The value shown in a number field, as a number.
double Value(CalculatorWindow* w, std::string_view id) {
  const std::optional<double> value = NumberField(w, id)->value();
  return value ? *value : -1e300;
}

}  // namespace

class BondWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void couponBondPriceYieldAndTheStickyUnknown() {
    GuiProgram p;
    CalculatorWindow* w = p.Open(kTitle);
    QVERIFY(w != nullptr);
    QCOMPARE(w->Pages()->count(), 5);
    QCOMPARE(w->Pages()->tabText(0), QStringLiteral("Bond w/Coupons"));
    // PRICE(15-Feb-2008, 15-Nov-2017, 5.75%, 6.5%, 100, 2, 0) = 94.63436162.
    SetDate(w, f::SettlementDate, 15, 2, 2008);
    SetDate(w, f::MaturityDate, 15, 11, 2017);
    TypeInto(w, f::CouponRate, QStringLiteral("5.75"));
    TypeInto(w, f::Yield, QStringLiteral("6.5"));
    TypeInto(w, f::Price, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(p.messages.empty() || p.messages.back().first == MessageKind::Information,
             qPrintable(p.LastMessage()));
    QCOMPARE(Shown(w, f::Price), QStringLiteral("$94.63436162"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Price:green")});
    KeepScreenshot(w, QStringLiteral("bond_coupons"));

    // A price typed over the solved one, the yield kept: the price is
    // solved again. A keystroke turns the mark red until then.
    TypeInto(w, f::Price, QStringLiteral("95"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Price:red")});
    PressCalc(w);
    QCOMPARE(Shown(w, f::Price), QStringLiteral("$94.63436162"));
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("Price:green")});

    // The yield left at zero: YIELD(15-Feb-2008, 15-Nov-2016, 5.75%,
    // 95.04287, 100, 2, 0) = 6.50000%.
    SetDate(w, f::MaturityDate, 15, 11, 2016);
    TypeInto(w, f::Price, QStringLiteral("95.04287"));
    TypeInto(w, f::Yield, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY(std::fabs(Value(w, f::Yield) - 6.5) < 1e-4);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("YieldToMaturity:green")});
  }

  void otherPagesAndTheRememberedPage() {
    GuiProgram p;
    CalculatorWindow* w = p.Open(kTitle);
    QVERIFY(w != nullptr);

    // US T-bill: TBILLPRICE(31-Mar-2008, 1-Jun-2008, 9%) = 98.45, and
    // TBILLYIELD at that price 9.1417%.
    w->Pages()->setCurrentIndex(bond_page::TBill);
    SetDate(w, f::TBSettlementDate, 31, 3, 2008);
    SetDate(w, f::TBMaturityDate, 1, 6, 2008);
    TypeInto(w, f::TBDiscountRate, QStringLiteral("9"));
    TypeInto(w, f::TBPrice, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    QVERIFY(std::fabs(Value(w, f::TBPrice) - 98.45) < 1e-8);
    QVERIFY(std::fabs(Value(w, f::TBYield) - 9.14169) < 1e-4);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("TBPrice:green")});
    // And back: the discount rate of that price.
    TypeInto(w, f::TBDiscountRate, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY(std::fabs(Value(w, f::TBDiscountRate) - 9.0) < 1e-8);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("TBDiscountRate:green")});
    TypeInto(w, f::TBPrice, QStringLiteral("0"));
    PressCalc(w);
    KeepScreenshot(w, QStringLiteral("bond_tbill"));

    // Discounted: PRICEDISC(16-Feb-2008, 1-Mar-2008, 5.25%, 100, 2) =
    // 99.79583333 (basis 2 is Actual/360).
    w->Pages()->setCurrentIndex(bond_page::Discount);
    QCOMPARE(SolvedMarks(w), QStringList{QStringLiteral("DiscPrice:green")});  // what the next Calc solves
    SetDate(w, f::DiscSettlementDate, 16, 2, 2008);
    SetDate(w, f::DiscMaturityDate, 1, 3, 2008);
    Choose(w, f::DiscDayCount, QStringLiteral("Act/360"));
    TypeInto(w, f::DiscRate, QStringLiteral("5.25"));
    TypeInto(w, f::DiscPrice, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(std::fabs(Value(w, f::DiscPrice) - 99.79583333) < 1e-8, qPrintable(Shown(w, f::DiscPrice)));
    TypeInto(w, f::DiscRate, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(std::fabs(Value(w, f::DiscRate) - 5.25) < 1e-6, qPrintable(Shown(w, f::DiscRate)));
    TypeInto(w, f::DiscPrice, QStringLiteral("0"));
    PressCalc(w);
    KeepScreenshot(w, QStringLiteral("bond_discounted"));

    // Interest at maturity: PRICEMAT(15-Feb-2008, 13-Apr-2008, 11-Nov-2007,
    // 6.1%, 6.1%, 0) = 99.98449888.
    w->Pages()->setCurrentIndex(bond_page::AtMaturity);
    SetDate(w, f::MatIssueDate, 11, 11, 2007);
    SetDate(w, f::MatSettlementDate, 15, 2, 2008);
    SetDate(w, f::MatMaturityDate, 13, 4, 2008);
    TypeInto(w, f::MatRate, QStringLiteral("6.1"));
    TypeInto(w, f::MatYield, QStringLiteral("6.1"));
    TypeInto(w, f::MatPrice, QStringLiteral("0"));
    PressCalc(w);
    // The rate is a single-precision field: 6.1% is held as 6.0999999%,
    // which shows in the eighth decimal.
    QVERIFY2(std::fabs(Value(w, f::MatPrice) - 99.98449888) < 1e-7, qPrintable(Shown(w, f::MatPrice)));
    TypeInto(w, f::MatYield, QStringLiteral("0"));
    PressCalc(w);
    QVERIFY2(std::fabs(Value(w, f::MatYield) - 6.1) < 1e-5, qPrintable(Shown(w, f::MatYield)));
    TypeInto(w, f::MatPrice, QStringLiteral("0"));
    PressCalc(w);
    KeepScreenshot(w, QStringLiteral("bond_at_maturity"));
    w->Pages()->setCurrentIndex(w->OptionsPageIndex());
    KeepScreenshot(w, QStringLiteral("bond_options"));
    w->Pages()->setCurrentIndex(bond_page::AtMaturity);

    // Closed on this page, the next window opens on it.
    w->close();
    QCOMPARE(p.settings.Integer(Setting::FixedIncomePage), bond_page::AtMaturity);
    CalculatorWindow* again = p.Open(kTitle);
    QVERIFY(again != nullptr);
    QCOMPARE(again->Pages()->currentIndex(), bond_page::AtMaturity);
    QCOMPARE(again->Model().ActivePage(), bond_page::AtMaturity);
  }

  void nothingToSolveIsRefused() {
    GuiProgram p;
    CalculatorWindow* w = p.Open(kTitle);
    QVERIFY(w != nullptr);
    TypeInto(w, f::Price, QStringLiteral("0"));
    TypeInto(w, f::Yield, QStringLiteral("0"));
    PressCalc(w);
    QCOMPARE(p.LastMessage(), QStringLiteral("Too many unknowns. Enter only one Zero value."));
    TypeInto(w, f::Price, QStringLiteral("99"));
    TypeInto(w, f::Yield, QStringLiteral("5"));
    PressCalc(w);
    QCOMPARE(p.LastMessage(), QStringLiteral("No unknowns. Enter a Zero for unknown value."));
    QCOMPARE(Shown(w, f::Price), QStringLiteral("$99.00000000"));
  }

  void pageReportPrintsToPdf() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext (poppler-utils) is not installed");
    }
    GuiProgram p;
    FixedIncomeModel bond(p.services);
    CalculationRecord& r = bond.Calculation;
    r.SetDate(f::SettlementDate, DateFromDMY(15, 2, 2008));
    r.SetDate(f::MaturityDate, DateFromDMY(15, 11, 2017));
    r.SetDate(f::CallDate, DateFromDMY(15, 11, 2012));
    r.SetReal(f::CouponRate, 5.75);
    r.SetExtended(f::Yield, 6.5L);
    r.SetReal(f::Price, 0);
    bond.SetActivePage(bond_page::Coupon);
    bond.Calculate();
    bond.SetTitle("Fixed Income/Bond Calculator 1");
    const QString text = ReportPdfText(p, bond, QStringLiteral("bond"));
    QVERIFY2(text.contains(QStringLiteral("Fixed Income/Bond Calculator 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Bond w/Coupons")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("$94.63436162")), qPrintable(text));
  }
};

QUANDREL_GUI_TEST(BondWindowTest);
#include "bond_window_test.moc"
