/*
 * Runs the annuity schedule window on an AnnuityModel and adds an Adjust menu whose actions reset
 * or adjust the withdrawals and rates. The adjust and period-detail dialogs work on CompactRows
 * built from the model's rows; their edited amounts and rates are written back by position, and
 * the model recomputes. Each action that changes the model ends in ShowRecomputed, which copies
 * the calculation into the form and redraws the rows. The casts to AnnuityModel rely on the model
 * created in the constructor.
 */
#include "gui/schedules/annuity_window.h"

#include <QAction>
#include <QMenu>

#include "core/foundation/text_format.h"
#include "gui/platform/message_boxes.h"
#include "gui/schedules/cash_flow_adjust_dialog.h"
#include "gui/schedules/period_detail_dialog.h"
#include "gui/widgets/schedule_panel.h"

namespace quandrel {
namespace {

namespace f = annuity_field;

// Two decimals in money form, using the model's formatting facts.
QString Money(const AnnuityModel& model, double value) {
  return QString::fromStdString(FormatLine("%0.2m", {value}, model.Services().facts));
}

}  // namespace

AnnuityWindow::AnnuityWindow(CalculatorContext& context, QWidget* parent)
    : ScheduleCalculatorWindow(std::make_unique<AnnuityModel>(context.services), context, parent) {
  m_adjust = AddScheduleMenu(QStringLiteral("&Adjust"), "mnuAdjust");
  // Each item lives in the Adjust menu and carries an object name, so it can be found by that
  // name.
  const auto add = [this](const char* text, const char* name, std::function<void()> action) {
    QAction* item = m_adjust->addAction(QString::fromLatin1(text), this, std::move(action));
    item->setObjectName(QString::fromLatin1(name));
  };
  add("&Reset Withdrawal", "mnuResetWithdrawal", [this] { ResetWithdrawalNow(); });
  add("R&eset Rates", "mnuResetRates", [this] { ResetRatesNow(); });
  m_adjust->addSeparator();
  add("Adjust Withdrawal &Annually", "mnuAdjustWithdrawalAnnually",
      [this] { AdjustWithdrawals(AdjustSpacing::Annual); });
  add("Adjust Withdrawal &Periodically", "mnuAdjustWithdrawalPeriodically",
      [this] { AdjustWithdrawals(AdjustSpacing::Periodic); });
  add("Adjust Ra&tes Annually", "mnuAdjustRatesAnnually", [this] { AdjustRates(AdjustSpacing::Annual); });
  add("Adjust Rat&es Periodically", "mnuAdjustRatesPeriodically",
      [this] { AdjustRates(AdjustSpacing::Periodic); });
}

void AnnuityWindow::BuildPage(int index, QWidget* page) {
  ScheduleCalculatorWindow::BuildPage(index, page);
  // Only the schedule page gets these actions, once its panel has been built.
  if (index == kSchedulePage) {
    // The Adjust menu is the grid's right-click menu as well.
    Panel()->SetContextActions(m_adjust->actions());
  }
}

void AnnuityWindow::SchedulePageChanged(bool shown) {
  // Tells the model whether the schedule page is showing.
  Annuity().SetScheduleShown(shown);
}

void AnnuityWindow::PrintScheduleReport(ReportCanvas& canvas, const FontSpec& font) const {
  static_cast<const AnnuityModel&>(Model()).PrintSchedule(canvas, font);
}

CompactRows AnnuityWindow::Compact() const {
  const AnnuityModel& model = static_cast<const AnnuityModel&>(Model());
  CompactRows rows;
  rows.reserve(model.Rows().size());
  // Each compact row's number is its index from 0, so the third row gets number 2.
  for (std::size_t k = 0; k < model.Rows().size(); ++k) {
    const AnnuityRow& row = model.Rows()[k];
    rows.push_back({.label = row.Label,
                    .number = static_cast<std::int32_t>(k),
                    .date = row.Date,
                    .amount = row.Withdrawal,
                    .rate = row.Rate});
  }
  return rows;
}

void AnnuityWindow::ShowRecomputed() {
  CalculationToForm();
  ShowRows(true);
}

bool AnnuityWindow::ApplyCompact(const CompactRows& rows) {
  // Amounts and rates are gathered in row order, so the k-th compact row feeds the k-th model row;
  // the result is RunGuarded's own.
  return RunGuarded([this, &rows] {
    std::vector<double> amounts;
    std::vector<double> rates;
    for (const CompactRow& row : rows) {
      amounts.push_back(row.amount);
      rates.push_back(row.rate);
    }
    Annuity().ApplyAmountsAndRates(amounts, rates);
    ShowRecomputed();
  });
}

bool AnnuityWindow::ResetWithdrawalNow() {
  return RunGuarded([this] {
    // The withdrawal field is stored into the record first, so the reset starts from the value
    // shown in the field.
    FieldToRecord(f::Withdrawal);
    Annuity().ResetWithdrawals();
    ShowRecomputed();
  });
}

bool AnnuityWindow::ResetRatesNow() {
  return RunGuarded([this] {
    // The rate field is stored into the record first, for the same reason.
    FieldToRecord(f::AnnualRate);
    Annuity().ResetRates();
    ShowRecomputed();
  });
}

bool AnnuityWindow::AdjustWithdrawals(AdjustSpacing spacing) {
  CompactRows rows = Compact();
  // The dialog edits only the compact copy; when it is cancelled, false is returned and the model
  // is untouched.
  if (!CashFlowAdjustDialog::AdjustAmounts(this, Model().Services(), rows, Annuity().PaymentsPerYear(),
                                           spacing)) {
    return false;
  }
  return ApplyCompact(rows);
}

bool AnnuityWindow::AdjustRates(AdjustSpacing spacing) {
  CompactRows rows = Compact();
  if (!CashFlowAdjustDialog::AdjustRates(this, Model().Services(), rows, spacing)) {
    return false;
  }
  return ApplyCompact(rows);
}

void AnnuityWindow::RowActivated(std::size_t row) {
  const AnnuityModel& model = Annuity();
  const auto& rows = model.Rows();
  // A row outside the list is ignored.
  if (row >= rows.size()) {
    return;
  }
  using Kind = PeriodDetailLine::Kind;
  // A figure line reads its row through model.Rows().at(k) each time it is shown, so the dialog
  // can show the figures of whatever row it is on; the model is captured by reference and outlives
  // the dialog.
  const auto figure = [&model](QString caption, std::function<QString(const AnnuityRow&)> text) {
    return PeriodDetailLine{.caption = std::move(caption),
                            .kind = Kind::Figure,
                            .text = [&model, text](std::size_t k) { return text(model.Rows().at(k)); }};
  };
  std::vector<PeriodDetailLine> lines = {
      figure(QStringLiteral("Period:"), [](const AnnuityRow& r) { return QString::fromStdString(r.Label); }),
      figure(QStringLiteral("Date:"),
             [&model](const AnnuityRow& r) {
               return QString::fromStdString(model.Services().masks.DateText(r.Date));
             }),
      {.caption = QStringLiteral("&Withdrawal?:"), .kind = Kind::Amount, .text = {}},
      figure(QStringLiteral("Interest:"), [&model](const AnnuityRow& r) { return Money(model, r.Interest); }),
      {.caption = QStringLiteral("&Rate? (%):"), .kind = Kind::Rate, .text = {}},
      figure(QStringLiteral("Running Withdrawal :"),
             [&model](const AnnuityRow& r) { return Money(model, r.CumulativeWithdrawals); }),
      figure(QStringLiteral("Running Interest:"),
             [&model](const AnnuityRow& r) { return Money(model, r.CumulativeInterest); }),
      figure(QStringLiteral("Balance :"), [&model](const AnnuityRow& r) { return Money(model, r.Balance); }),
  };
  const auto edited = PeriodDetailDialog::Edit(this, Model().Services(), Compact(), row, std::move(lines),
                                               Annuity().PaymentsPerYear());
  if (!edited) {
    return;
  }
  // Works on a copy of the rows: only the withdrawal and the rate are replaced, up to the shorter
  // of the two lists, and every other field keeps its value.
  AnnuityModel::RowList rowsEdited = rows;
  for (std::size_t k = 0; k < rowsEdited.size() && k < edited->size(); ++k) {
    rowsEdited[k].Withdrawal = (*edited)[k].amount;
    rowsEdited[k].Rate = (*edited)[k].rate;
  }
  // The model recomputes from the whole edited list.
  Annuity().Recompute(std::move(rowsEdited));
  ShowRecomputed();
}

}  // namespace quandrel
