// The four depreciation windows as a user works them: typing the asset,
// Calc, reading the schedule in the grid; Save, Reset and Load giving the
// same page back; the MACRS automobile boxes; a long schedule on paper.

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "gui/widgets/date_edit.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace mf = macrs_field;
namespace bf = book_value_field;
namespace df = declining_balance_field;

// Reads through the view's model rather than the model object, so the test sees the text the grid
// displays; column 0 holds the year and column 1 the amount.
QString Cell(CalculatorWindow* w, int row, int column) {
  QAbstractItemModel* grid = w->ScheduleView()->model();
  return grid->data(grid->index(row, column)).toString();
}

int Rows(CalculatorWindow* w) {
  return w->ScheduleView()->model()->rowCount();
}

// Selecting all first makes the keys replace the field's text instead of adding to it. A failed
// QVERIFY here returns only from this helper, so the calling test carries on with nothing typed.
void TypeText(CalculatorWindow* w, std::string_view id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(w->FieldWidget(id));
  QVERIFY(edit != nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Sets the day number straight through setDate, so no typed date text is parsed.
void SetDate(CalculatorWindow* w, std::string_view id, int day, int month, int year) {
  auto* edit = qobject_cast<DateEdit*>(w->FieldWidget(id));
  QVERIFY(edit != nullptr);
  edit->setDate(DateFromDMY(day, month, year));
}

}  // namespace

class DepreciationWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void macrsScheduleInTheGrid() {
    GuiProgram p;
    CalculatorWindow* w = p.Open(kMacrsTitle);
    QVERIFY(w != nullptr);
    QVERIFY(w->ScheduleView() != nullptr);
    QCOMPARE(Rows(w), 0);
    // The asset name holds what its file field holds: 40 characters.
    TypeText(w, mf::Asset, QString(45, QLatin1Char('x')));
    // Forty-five characters are typed but only forty stay, because the field refuses keys past its
    // limit.
    QCOMPARE(qobject_cast<QLineEdit*>(w->FieldWidget(mf::Asset))->text().size(), 40);
    TypeText(w, mf::Asset, QStringLiteral("Office Furniture"));
    TypeInto(w, mf::BookValue, QStringLiteral("10000"));
    TypeInto(w, mf::RecoveryPeriod, QStringLiteral("7"));
    SetDate(w, mf::DateInService, 1, 6, 2026);
    Choose(w, mf::Method, QStringLiteral("200% DB"));
    Choose(w, mf::Convention, QStringLiteral("Half Year"));
    PressCalc(w);
    // Calc must raise no message box; if one appears, its text is printed as the failure reason.
    QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
    // IRS Publication 946, table A-1, 7-year property, half-year: 14.29%,
    // 24.49%, 17.49%, 12.49%, 8.93%, 8.92%, 8.93%, 4.46% of the basis (the
    // table rounds the percentages to hundredths and alternates .92/.93 in
    // the straight-line years; the schedule keeps the cents).
    const double table[] = {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46};
    // A 7-year half-year schedule spans eight calendar years, because the half years at each end
    // fall in separate years.
    QCOMPARE(Rows(w), 8);
    for (int row = 0; row < 8; ++row) {
      QString text = Cell(w, row, 1);
      text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
      const double percent = text.toDouble() / 10000 * 100;
      // A tolerance of one hundredth covers the table's rounding, and the extra 1e-9 absorbs
      // floating-point error in the division.
      QVERIFY2(std::fabs(percent - table[row]) <= 0.01 + 1e-9, qPrintable(Cell(w, row, 1)));
    }
    // The first row's year is the in-service year.
    QCOMPARE(Cell(w, 0, 0).trimmed(), QStringLiteral("2026"));
    KeepScreenshot(w, QStringLiteral("macrs_schedule"));

    // Changing an input takes the schedule away until the next Calc: Copy
    // says why.
    TypeInto(w, mf::BookValue, QStringLiteral("12000"));
    // Copy refuses while the schedule is stale and reports the reason as a message.
    QVERIFY(!w->CopyNow());
    QCOMPARE(p.LastMessage(), QStringLiteral("Depreciation is not calculated."));
  }

  void macrsAutomobileBoxesAreCoupled() {
    GuiProgram p;
    CalculatorWindow* w = p.Open(kMacrsTitle);
    QVERIFY(w != nullptr);
    auto* autoBox = qobject_cast<QCheckBox*>(w->FieldWidget(mf::Auto));
    auto* electric = qobject_cast<QCheckBox*>(w->FieldWidget(mf::ElectricAuto));
    QVERIFY(autoBox != nullptr && electric != nullptr);
    QVERIFY(!autoBox->isChecked());
    // The electric box stays disabled while the automobile box is unchecked.
    QVERIFY(!electric->isEnabled());
    autoBox->click();
    QVERIFY(electric->isEnabled());
    electric->click();
    QVERIFY(electric->isChecked());
    autoBox->click();  // unchecking the auto clears and disables electric
    QVERIFY(!electric->isChecked());
    QVERIFY(!electric->isEnabled());
  }

  void eachSavesResetsAndLoadsTheSamePage() {
    GuiProgram p;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct Case {
      std::string_view title;
      QString file;
    };
    // One file per window kind, each saved into the temporary directory under its own extension.
    const Case cases[] = {
        {kMacrsTitle, QStringLiteral("truck.mac")},
        {kStraightLineTitle, QStringLiteral("desk.sld")},
        {kSumOfYearsTitle, QStringLiteral("press.sum")},
        {kDecliningBalanceTitle, QStringLiteral("lathe.dec")},
    };
    for (const Case& c : cases) {
      CalculatorWindow* w = p.Open(c.title);
      QVERIFY2(w != nullptr, c.title.data());
      // The declining-balance case skips business use and takes an acceleration percentage
      // instead. The MACRS and book-value field ids are used in every window, so the test depends
      // on those ids naming the matching fields in all four windows.
      const bool declining = c.title == kDecliningBalanceTitle;
      TypeText(w, mf::Asset, declining ? QStringLiteral("Lathe") : QStringLiteral("Printing Press"));
      TypeInto(w, bf::BookValue, QStringLiteral("25000"));
      if (c.title == kMacrsTitle) {
        TypeInto(w, mf::RecoveryPeriod, QStringLiteral("5"));
      } else {
        TypeInto(w, bf::SalvageValue, QStringLiteral("2500"));
        TypeInto(w, bf::RecoveryPeriod, QStringLiteral("6"));
      }
      if (!declining) {
        TypeInto(w, bf::BusinessUsePct, QStringLiteral("100"));
      }
      if (declining) {
        TypeInto(w, df::AccelerationPct, QStringLiteral("150"));
      }
      SetDate(w, bf::DateInService, 15, 4, 2026);
      PressCalc(w);
      QVERIFY2(p.messages.empty(), qPrintable(p.LastMessage()));
      QVERIFY(Rows(w) > 0);
      KeepScreenshot(w, QString(c.file).replace(QLatin1Char('.'), QLatin1Char('_')));
      // The record is copied before Save, so the loaded record can be compared with the calculated
      // one.
      const CalculationRecord calculated = w->Model().Calculation;
      std::vector<QString> cells;
      for (int row = 0; row < Rows(w); ++row) {
        cells.push_back(Cell(w, row, 1));
      }

      const QString path = dir.filePath(c.file);
      QVERIFY2(w->SaveToFile(path), qPrintable(p.LastMessage()));
      QVERIFY(w->ResetNow());
      // Reset has to change the record; if it did not, the comparison after Load would prove
      // nothing.
      QVERIFY(w->Model().Calculation != calculated);
      QVERIFY2(w->LoadFromFile(path), qPrintable(p.LastMessage()));
      QCOMPARE(w->Model().Calculation, calculated);
      // A loaded file has no schedule until Calc, which gives the same one.
      QCOMPARE(Rows(w), 0);
      PressCalc(w);
      QCOMPARE(Rows(w), static_cast<int>(cells.size()));
      for (int row = 0; row < Rows(w); ++row) {
        QCOMPARE(Cell(w, row, 1), cells[static_cast<std::size_t>(row)]);
      }
      // Each window is closed before the next kind is opened.
      w->close();
    }
  }

  void aLongScheduleOnPaper() {
    // The report text is checked only when the pdftotext tool is on the path. Otherwise the test
    // is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      QSKIP("pdftotext (poppler-utils) is not installed");
    }
    GuiProgram p;
    // Nonresidential real property: 39 years, mid-month, 40 rows.
    MacrsModel macrs(p.services);
    CalculationRecord& r = macrs.Calculation;
    r.SetText(mf::Asset, "Warehouse");
    r.SetReal(mf::BookValue, 390000);
    r.SetReal(mf::RecoveryPeriod, 39);
    r.SetDate(mf::DateInService, DateFromDMY(10, 1, 2026));
    r.SetChoice(mf::Method, depmethod::StraightLine);
    r.SetChoice(mf::Convention, irsconvention::MidMonth);
    macrs.Calculate();
    // Thirty-nine years with partial years at both ends gives 40 rows, from 2026 through 2065.
    QCOMPARE(macrs.Rows().size(), std::size_t{40});
    macrs.SetTitle("MACRS Depreciation Calculator 1");
    const QString text = ReportPdfText(p, macrs, QStringLiteral("macrs_40_rows"));
    QVERIFY2(text.contains(QStringLiteral("Warehouse")), qPrintable(text));
    // Both groups: the first year and the last on paper.
    QVERIFY2(text.contains(QStringLiteral("2026")) && text.contains(QStringLiteral("2065")),
             qPrintable(text));
  }
};

QUANDREL_GUI_TEST(DepreciationWindowsTest);
#include "depreciation_windows_test.moc"
