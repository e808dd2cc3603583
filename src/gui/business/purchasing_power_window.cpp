/*
 * Builds the Purchasing Power page: the record's fields sit beside a rate grid whose
 * InflationRateTableModel reads and writes the same PurchasingPowerModel, and the Preferences menu
 * gains the Clear and Reset actions. Edits to the two year fields go through YearEdited. It checks
 * the typed year against the other year already in the record and the kFirstInflationYear to
 * kLastInflationYear bounds, then copies it to the record and rebuilds the grid. Other fields go
 * to the base handler. closeEvent copies the typed years into the record first, so the model's
 * ClosingProblem judges what the page shows and can keep the window open.
 */
#include "gui/business/purchasing_power_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <cmath>

#include "gui/business/inflation_rate_table_model.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/cash_flow_grid.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

namespace f = purchasing_power_field;

// The widths alternate year and rate columns, in the order the model lays out its pairs.
constexpr int kColumnWidths[InflationRateTableModel::kColumns] = {60, 70, 60, 70, 60, 70};
// This is the number of rows the grid shows without scrolling; BuildPage turns it into a minimum
// height.
constexpr int kVisibleRows = 14;

constexpr const char* kClearQuestion = "This will set inflation rates to '0'.\n\r\n\rContinue?";
constexpr const char* kResetQuestion =
    "This will reset inflation rates\n\r\n\rto official US CPI values.\n\r\n\rContinue?";

}  // namespace

PurchasingPowerWindow::PurchasingPowerWindow(CalculatorContext& context, QWidget* parent)
    : GridCalculatorWindow(std::make_unique<PurchasingPowerModel>(context.services), context, parent) {
  // The separator keeps the two rate actions apart from the items already in the menu.
  PreferencesMenu()->addSeparator();
  m_clearAction = PreferencesMenu()->addAction(QStringLiteral("Clear inflation rates..."), this,
                                               [this] { ClearRates(); });
  m_clearAction->setObjectName(QStringLiteral("mnuClearRates"));
  m_resetAction = PreferencesMenu()->addAction(QStringLiteral("Reset inflation rates..."), this,
                                               [this] { ResetRates(); });
  m_resetAction->setObjectName(QStringLiteral("mnuResetRates"));
}

void PurchasingPowerWindow::BuildPage(int index, QWidget* page) {
  static_cast<void>(index);
  auto* row = new QHBoxLayout(page);
  row->setSpacing(16);
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(12);
  fields->setVerticalSpacing(6);
  // The value LayOutFields returns gets the stretch, so spare height collects below the fields
  // instead of spreading them apart.
  const int rows = LayOutFields(Model().Calculation.Fields(), fields, 0, page);
  fields->setRowStretch(rows, 1);
  row->addLayout(fields);

  // The table model works directly on Power(), and RefreshGrid is how it learns that the years or
  // rates changed.
  m_rows = new InflationRateTableModel(Power(), this);
  connect(m_rows, &InflationRateTableModel::entryRefused, this,
          [this](const QString& message) { ShowRefusal(message); });
  CashFlowGrid* grid = MakeGrid(m_rows, page);
  // For example, 14 rows of 20 pixels, a 24-pixel header and a 1-pixel frame on each side give 280
  // + 24 + 2 = 306 pixels.
  grid->setMinimumHeight(kVisibleRows * grid->verticalHeader()->defaultSectionSize() +
                         grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth());
  // The stretch factor 1 gives the grid all the spare width, and the field column keeps its
  // natural size.
  row->addWidget(grid, 1);
}

void PurchasingPowerWindow::RefreshGrid() {
  m_rows->Refresh();
}

std::span<const int> PurchasingPowerWindow::ColumnWidths() const {
  return kColumnWidths;
}

bool PurchasingPowerWindow::ClearRates() {
  // Clear commits a pending cell edit before asking, while ResetRates discards it. Either way no
  // open edit is left to land in the table after the rates change.
  Grid()->finishEditing();
  if (!AskWarningYesNo(this, QString::fromLatin1(kClearQuestion))) {
    return false;
  }
  // ClearRates returns what RunGuarded returns, which is false when the lambda ended in the error
  // box.
  return RunGuarded([this] {
    Power().ClearShownRates();
    ShowGrid();
  });
}

bool PurchasingPowerWindow::ResetRates() {
  Grid()->cancelEditing();
  if (!AskWarningYesNo(this, QString::fromLatin1(kResetQuestion))) {
    return false;
  }
  return RunGuarded([this] {
    Power().ResetRates();
    ShowGrid();
  });
}

void PurchasingPowerWindow::FieldEdited(std::string_view id) {
  // The year fields skip the base handling, so a year that leaves no table is refused before it
  // reaches the record.
  if (id == f::FirstYear || id == f::LastYear) {
    YearEdited(id);
    return;
  }
  GridCalculatorWindow::FieldEdited(id);
}

void PurchasingPowerWindow::YearEdited(std::string_view id) {
  RunGuarded([this, id] {
    auto* field = static_cast<MaskedNumberEdit*>(FieldWidget(id));
    const std::optional<double> typed = field->value();
    // An empty or unreadable field is left for Calc to report, so nothing is checked or copied
    // here.
    if (!typed) {
      return;  // Calc names the field
    }
    // The typed value is rounded to the nearest whole year, e.g. 1999.6 becomes 2000.
    const long long year = std::llround(*typed);
    // The years compared against are the ones already in the record, not the other field's typed
    // text.
    const std::int32_t first = Model().Calculation.Integer(f::FirstYear);
    const std::int32_t last = Model().Calculation.Integer(f::LastYear);
    // The table needs a first year before the last, both within 1960-2059.
    std::string problem;
    // For example, with 2000 as the stored last year, a first year of 2000 or later is refused,
    // and so is one below kFirstInflationYear.
    if (id == f::FirstYear && (year < kFirstInflationYear || year >= last)) {
      problem = "Please enter a value greater than or equal to " + std::to_string(kFirstInflationYear) +
                "\r\ror a value less than " + std::to_string(last);
    } else if (id == f::LastYear && (year <= first || year > kLastInflationYear)) {
      problem = "Please enter a value greater than " + std::to_string(first) + "\r\ror a value less than " +
                std::to_string(kLastInflationYear + 1);
    }
    if (!problem.empty()) {
      RecordToField(id);  // the field never keeps a year that shows no table
      // The throw ends the lambda, so a refused year never reaches FieldToRecord or ShowGrid.
      throw EFieldInput(problem, field);
    }
    // Only an accepted year reaches the record, and the grid is then rebuilt for the new range.
    FieldToRecord(id);
    ShowGrid();
  });
}

void PurchasingPowerWindow::closeEvent(QCloseEvent* event) {
  // The years as they stand on the page decide whether the window may close.
  for (const std::string_view id : {f::FirstYear, f::LastYear}) {
    auto* field = static_cast<MaskedNumberEdit*>(FieldWidget(id));
    // A field with no number leaves the record's year as it is. A typed year is copied without
    // YearEdited's range check, so ClosingProblem sees exactly what is on the page.
    if (field->value()) {
      RunGuarded([this, id] { FieldToRecord(id); });
    }
  }
  // A non-empty problem is shown and the close event is ignored, which keeps the window open.
  if (const std::string problem = Power().ClosingProblem(); !problem.empty()) {
    ShowErrorBox(this, QString::fromStdString(problem));
    event->ignore();
    return;
  }
  GridCalculatorWindow::closeEvent(event);
}

}  // namespace quandrel
