/*
 * Shows the Amount Adjust or Rate Adjust dialog: a CashFlowGrid over an AdjustTableModel edits a
 * CashFlowAdjustModel in place, and Copy fills a range of rows through the value-copy dialog. Run
 * loads the caller's compact rows into a model taken by value, shows the dialog and writes the
 * rows back only on OK, so a cancel leaves them untouched. Refused entries from either the table
 * model or the grid appear as error boxes, and the grid's current row is passed on to the adjust
 * model as it moves.
 */
#include "gui/schedules/cash_flow_adjust_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "gui/calculator/dialog_help.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/adjust_table_model.h"
#include "gui/schedules/value_copy.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr int kHelpTopic = 119;
constexpr int kCopyHelpContext = 27;
constexpr int kCancelHelpContext = 119;
// "Payment Number", "Date", "Amount" or "Rate"; widened where the font needs it.
constexpr std::array<int, 3> kColumnWidths{100, 80, 110};

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

CashFlowAdjustDialog::CashFlowAdjustDialog(const ModelServices& services, CashFlowAdjustModel& adjust,
                                           QWidget* parent)
    : QDialog(parent), m_services(services), m_adjust(adjust) {
  // The mode chooses the title, the value mask and the Copy button's tooltip.
  const bool amounts = adjust.Mode() == AdjustMode::Amount;
  setObjectName(QStringLiteral("frmEditCashFlowRate"));
  setWindowTitle(amounts ? QStringLiteral("Amount Adjust") : QStringLiteral("Rate Adjust"));

  // Amount mode uses the locale's currency mask and rate mode uses the compact rate mask; the
  // table and the grid get the same mask, so the shown and edited values agree.
  const std::string mask = amounts ? services.masks.CurrencyMask : std::string(kCompactRateMask);
  m_table = new AdjustTableModel(adjust, mask, this);
  m_grid = new CashFlowGrid(services.facts, this);
  m_grid->setObjectName(QStringLiteral("sgAdjust"));
  m_grid->setAmountMask(mask);
  m_grid->setDatePicture(services.masks.DatePicture);
  m_grid->setModel(m_table);
  m_grid->verticalHeader()->hide();
  m_grid->setDesignedColumnWidths(kColumnWidths);
  m_grid->horizontalHeader()->setStretchLastSection(true);

  auto* copy = MakeButton(this, QStringLiteral("btnCopy"), QStringLiteral("&Copy"));
  copy->setProperty("helpContext", kCopyHelpContext);
  // With no rows there is nothing to copy into, so Copy starts disabled.
  copy->setEnabled(adjust.RowCount() > 0);
  copy->setToolTip(amounts ? QStringLiteral("Copy an amount to a range of rows.")
                           : QStringLiteral("Copy a rate to a range of rows."));
  auto* ok = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
  cancel->setProperty("helpContext", kCancelHelpContext);
  auto* help = MakeButton(this, QStringLiteral("btnHelp"), QStringLiteral("&Help"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid, 1);
  layout->addLayout(buttons);

  // The needed width is two frame widths, the scroll bar and each column; with the designed widths
  // kept, a frame of 1 and a 17-pixel scroll bar, that is 2 + 17 + 290 = 309 before the layout's
  // margins.
  int width = m_grid->frameWidth() * 2 + m_grid->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < AdjustTableModel::ColumnCount; ++column) {
    width += m_grid->columnWidth(column);
  }
  // The width is the larger of the grid's need plus the margins and the layout's own hint; the
  // height is a fixed 420.
  resize(std::max(width + layout->contentsMargins().left() + layout->contentsMargins().right(),
                  layout->sizeHint().width()),
         420);

  connect(m_table, &AdjustTableModel::entryRefused, this,
          [this](const QString& m) { ShowErrorBox(this, m); });
  connect(m_grid, &CashFlowGrid::entryRefused, this, [this](const QString& m) { ShowErrorBox(this, m); });
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // An invalid current index, as when the selection is cleared, leaves the model's row
            // as it was.
            if (current.isValid()) {
              m_adjust.SetCurrentRow(static_cast<std::size_t>(current.row()));
            }
          });
  connect(copy, &QPushButton::clicked, this, &CashFlowAdjustDialog::CopyNow);
  connect(ok, &QPushButton::clicked, this, &CashFlowAdjustDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { RequestHelpTopic(kHelpTopic, this); });

  // The dialog opens on the model's current row in the value column; an empty list has no cell to
  // go to.
  if (adjust.RowCount() > 0) {
    m_grid->goToCell(static_cast<int>(adjust.CurrentRow()), AdjustTableModel::ValueColumn);
  }
  m_grid->setFocus();
  InstallDialogFieldHelp(this);
}

QPushButton* CashFlowAdjustDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void CashFlowAdjustDialog::CopyNow() {
  // A pending edit must be committed first; if the grid refuses it, Copy stops there.
  if (!m_grid->finishEditing() || m_adjust.RowCount() == 0) {
    return;
  }
  const CopiedValue kind = m_adjust.Mode() == AdjustMode::Amount ? CopiedValue::Amount : CopiedValue::Rate;
  // The copy routine writes straight into the adjust model while the value-copy dialog is open, so
  // afterwards the table only needs repainting.
  const bool copied = AskValueCopy(this, m_services, kind, m_adjust.Offer(),
                                   [this](double value, double increase, std::int32_t from, std::int32_t to) {
                                     m_adjust.Copy(value, increase, from, to);
                                   });
  if (copied) {
    m_table->RefreshValues();
  }
  m_grid->setFocus();
}

void CashFlowAdjustDialog::accept() {
  if (!m_grid->finishEditing()) {
    return;  // the grid has said why
  }
  QDialog::accept();
}

bool CashFlowAdjustDialog::Run(QWidget* parent, const ModelServices& services, CompactRows& rows,
                               CashFlowAdjustModel adjust) {
  // The adjust model is this call's own copy: List loads the rows into it, the dialog edits it,
  // and WriteBack changes the caller's rows only after OK.
  adjust.List(rows);
  CashFlowAdjustDialog dialog(services, adjust, parent);
  if (RunModal(dialog) != QDialog::Accepted) {
    return false;
  }
  adjust.WriteBack(rows);
  return true;
}

bool CashFlowAdjustDialog::AdjustAmounts(QWidget* parent, const ModelServices& services, CompactRows& rows,
                                         int paymentsPerYear, AdjustSpacing spacing) {
  // Amount mode also needs the payments per year, which rate mode is built without.
  return Run(parent, services, rows, CashFlowAdjustModel(AdjustMode::Amount, spacing, paymentsPerYear));
}

bool CashFlowAdjustDialog::AdjustRates(QWidget* parent, const ModelServices& services, CompactRows& rows,
                                       AdjustSpacing spacing) {
  return Run(parent, services, rows, CashFlowAdjustModel(AdjustMode::Rate, spacing));
}

}  // namespace quandrel
