/*
 * Builds the item-list calculator window on top of the grid calculator window. A table model over
 * the calculator's items feeds a grid sized to show twelve rows, and the calculation's result
 * fields are laid out below it in two alternating columns. A Preferences menu action clears every
 * item after a warning and then shows the grid again. Entries the table model refuses are passed
 * to ShowRefusal.
 */
#include "gui/calculator/item_list_calculator_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "gui/calculator/item_table_model.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

// The designed widths of the grid's columns, in pixels.
constexpr int kColumnWidths[ItemTableModel::kColumns] = {32, 190, 80, 110, 110, 110, 110};
// The rows the grid shows without scrolling.
constexpr int kVisibleRows = 12;

constexpr const char* kClearQuestion =
    "This will reset monies to '0'\n\r\n\rand descriptions to 'Item #'\n\r\n\rContinue?";

}  // namespace

ItemListCalculatorWindow::ItemListCalculatorWindow(std::unique_ptr<ItemListCalculatorModel> model,
                                                   CalculatorContext& context, QWidget* parent)
    : GridCalculatorWindow(std::move(model), context, parent) {
  m_clearAction =
      PreferencesMenu()->addAction(QStringLiteral("Clear cash flows..."), this, [this] { ClearItems(); });
  m_clearAction->setObjectName(QStringLiteral("mnuClearCashFlows"));
}

void ItemListCalculatorWindow::BuildPage(int index, QWidget* page) {
  static_cast<void>(index);
  auto* column = new QVBoxLayout(page);
  // m_rows stays null until this page is built, and RefreshGrid uses it directly.
  m_rows = new ItemTableModel(Items(), this);
  connect(m_rows, &ItemTableModel::entryRefused, this,
          [this](const QString& message) { ShowRefusal(message); });
  CashFlowGrid* grid = MakeGrid(m_rows, page);
  // The height covers kVisibleRows rows plus the header and the frame on both edges. For example,
  // 12 rows of 20 pixels, a 24-pixel header and a 1-pixel frame give 240 + 24 + 2 = 266.
  grid->setMinimumHeight(kVisibleRows * grid->verticalHeader()->defaultSectionSize() +
                         grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth());
  column->addWidget(grid, 1);

  // The results two a line, as the copy text pairs them.
  auto* results = new QHBoxLayout;
  results->setSpacing(32);
  const std::span<const FieldSpec> fields = Model().Calculation.Fields();
  for (std::size_t side = 0; side < 2; ++side) {
    auto* half = new QGridLayout;
    half->setHorizontalSpacing(12);
    half->setVerticalSpacing(6);
    int row = 0;
    // Field i goes to side i % 2, so with five fields the left half gets 0, 2 and 4 and the right
    // half gets 1 and 3. Each call continues from the row the previous call returned.
    for (std::size_t i = side; i < fields.size(); i += 2) {
      row = LayOutFields(fields.subspan(i, 1), half, row, page);
    }
    results->addLayout(half);
  }
  results->addStretch(1);
  column->addLayout(results);
}

void ItemListCalculatorWindow::RefreshGrid() {
  m_rows->Refresh();
}

std::span<const int> ItemListCalculatorWindow::ColumnWidths() const {
  return kColumnWidths;
}

void ItemListCalculatorWindow::ClearItems() {
  // Commits any edit in progress before the question is asked.
  Grid()->finishEditing();
  if (!AskWarningYesNo(this, QString::fromLatin1(kClearQuestion))) {
    return;
  }
  Items().ClearItems();
  ShowGrid();
}

}  // namespace quandrel
