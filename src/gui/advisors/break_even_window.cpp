#include "gui/advisors/break_even_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/advisors/cost_table_model.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr int kColumnWidths[CostTableModel::kColumns] = {40, 300, 140};
constexpr int kVisibleRows = 12;
const QString kZeroNote =
    QStringLiteral("Please note that any values entered after a '0' (zero) value will be ignored.");
constexpr const char* kTotalCaptions[3] = {
    "Total Fixed Costs:", "Total Variable Costs:", "Total Component Costs:"};

// The cost list a page shows; none for the other pages.
std::optional<CostList> ListOfPage(int index) {
  switch (index) {
    case 1:
      return CostList::Fixed;
    case 2:
      return CostList::Variable;
    case 3:
      return CostList::Component;
    default:
      return std::nullopt;
  }
}

}  // namespace

BreakEvenWindow::BreakEvenWindow(CalculatorContext& context, QWidget* parent)
    : AdvisorWindow(std::make_unique<BreakEvenModel>(context.services), context, parent,
                    {QStringLiteral("&Selling Price"), QStringLiteral("&Fixed Costs"),
                     QStringLiteral("&Variable Costs"), QStringLiteral("&Unit Costs"),
                     QStringLiteral("&Results"), QStringLiteral("&Options")}) {}

QStringList BreakEvenWindow::PageExplanation(int index) const {
  switch (index) {
    case 0:
      return {
          QStringLiteral("This Advisor will calculate the number of units of a product or service "
                         "which need to be sold to simply break even."),
          QStringLiteral("If you are selling a service, you can enter a rate per hour or day. The resulting "
                         "break even point will be the number of hours or days which must be billed to break "
                         "even."),
          QStringLiteral("Enter all expenses using a consistent base. If one expense is for a month, all "
                         "expenses must be monthly.")};
    case 1:
      return {QStringLiteral("Fixed costs are those costs associated with expenses which must be paid. "),
              kZeroNote};
    case 2:
      return {QStringLiteral("Variable costs are those costs associated with expenses which are more or less "
                             "discretionary in nature."),
              kZeroNote};
    case 3:
      return {
          QStringLiteral("If you are manufacturing a product, enter the cost of the components which go "
                         "into making the item. Or if you are reselling products, enter your whole sale cost "
                         "for the item or items."),
          kZeroNote};
    default:
      return {};
  }
}

void BreakEvenWindow::BuildAdvisorPage(int index, QWidget* page) {
  const std::optional<CostList> list = ListOfPage(index);
  if (!list) {
    AdvisorWindow::BuildAdvisorPage(index, page);
    return;
  }
  const auto k = static_cast<std::size_t>(*list);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  const std::string moneyMask =
      Model().Services().masks.ReplacementMask(MaskedField::Money).value_or(std::string(kMoneyMask));
  m_rows[k] = new CostTableModel(Advisor(), *list, moneyMask, this);
  auto* grid = new CashFlowGrid(Model().Services().facts, page);
  grid->setObjectName(QStringLiteral("tblCosts%1").arg(index));
  grid->setModel(m_rows[k]);
  grid->setTabMovesCellToCell(true);
  grid->setDesignedColumnWidths(kColumnWidths);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setMinimumHeight(kVisibleRows * grid->verticalHeader()->defaultSectionSize() +
                         grid->horizontalHeader()->sizeHint().height());
  m_grids[k] = grid;
  column->addWidget(grid, 1);
  connect(
      grid, &CashFlowGrid::entryRefused, this,
      [this](const QString& message) { ShowErrorBox(this, message); }, Qt::QueuedConnection);
  connect(
      m_rows[k], &CostTableModel::entryRefused, this,
      [this](const QString& message) { ShowErrorBox(this, message); }, Qt::QueuedConnection);
  connect(m_rows[k], &CostTableModel::totalChanged, this, [this, list] { ShowTotal(*list); });

  m_totals[k] = new QLabel(page);
  m_totals[k]->setObjectName(QStringLiteral("lblTotal%1").arg(index));
  m_totals[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  column->addWidget(m_totals[k]);
}

void BreakEvenWindow::ShowTotal(CostList list) {
  QLabel* label = TotalLabel(list);
  if (label == nullptr) {
    return;
  }
  QString total;
  try {
    total = QString::fromStdString(Advisor().TotalText(list));
  } catch (const std::exception&) {
    total = QStringLiteral("-");  // a sum no money field holds: Calc says why
  }
  label->setText(QStringLiteral("%1  %2").arg(
      QString::fromLatin1(kTotalCaptions[static_cast<std::size_t>(list)]), total));
}

void BreakEvenWindow::TakePage() {
  for (CashFlowGrid* grid : m_grids) {
    if (grid != nullptr && !grid->finishEditing()) {
      throw EFieldInput("The cell being edited does not hold a valid value.", grid);
    }
  }
  AdvisorWindow::TakePage();
}

void BreakEvenWindow::ShowCalculation() {
  AdvisorWindow::ShowCalculation();
  for (CostTableModel* rows : m_rows) {
    if (rows != nullptr) {
      rows->Refresh();
    }
  }
}

void BreakEvenWindow::Reset() {
  for (CashFlowGrid* grid : m_grids) {
    if (grid != nullptr) {
      grid->cancelEditing();
    }
  }
  AdvisorWindow::Reset();
}

void BreakEvenWindow::closeEvent(QCloseEvent* event) {
  // An open cell edit is part of what closing writes to "last.brk".
  for (CashFlowGrid* grid : m_grids) {
    if (grid != nullptr) {
      grid->finishEditing();
    }
  }
  AdvisorWindow::closeEvent(event);
}

}  // namespace quandrel
