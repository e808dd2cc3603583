/*
 * Shows an AmortAdjustList in an editable grid and writes it back into amortization rows on OK.
 * The constructor picks a rate mask or the currency mask from what the list adjusts and sends
 * refusals from both the table model and the grid to an error box. It also keeps the list's
 * current line in step with the grid's current cell and opens on that line. Copy and OK both
 * finish any open edit first. OK writes into a copy of the rows, and Adjust runs the form modally
 * and copies Result() into the model only when the form was accepted.
 */
#include "gui/loans/amort_adjust_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/schedules/compact_rows.h"
#include "gui/calculator/dialog_help.h"
#include "gui/loans/amort_adjust_table_model.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/value_copy.h"
#include "gui/widgets/cash_flow_grid.h"

namespace quandrel {
namespace {

constexpr int kHelpTopic = 3002;
constexpr int kGridContext = 3025;
constexpr int kCopyContext = 3026;
constexpr int kOkContext = 3027;
constexpr int kCancelContext = 3028;
// "Period", "Date" and the value, three times; widened where the font needs it.
constexpr std::array<int, 9> kColumnWidths{60, 80, 105, 60, 80, 105, 60, 80, 105};
constexpr int kHeight = 440;

// Auto-default is off so that only OK, made default below, answers Enter. A context of 0 sets no
// help property.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int context) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  if (context != 0) {
    button->setProperty("helpContext", context);
  }
  return button;
}

// Both rate kinds share the compact rate mask and the rate copy dialog; every other value is
// handled as money.
bool IsRate(AmortAdjustValue what) {
  return what == AmortAdjustValue::Rate || what == AmortAdjustValue::AccrualRate;
}

}  // namespace

AmortAdjustDialog::AmortAdjustDialog(const ModelServices& services, const AmortModel::RowList& rows,
                                     AmortAdjustList& list, QWidget* parent)
    : QDialog(parent), m_services(services), m_list(list), m_result(rows) {
  setObjectName(QStringLiteral("frmAmortAdjust"));
  const std::string_view caption = AmortAdjustCaption(list.What());
  setWindowTitle(QString::fromLatin1(caption.data(), static_cast<int>(caption.size())));

  // The same mask goes to the table model and to the grid's amount editor.
  const std::string mask = IsRate(list.What()) ? std::string(kCompactRateMask) : services.masks.CurrencyMask;
  m_table = new AmortAdjustTableModel(list, mask, this);
  m_grid = new CashFlowGrid(services.facts, this);
  m_grid->setObjectName(QStringLiteral("sgAdjust"));
  m_grid->setProperty("helpContext", kGridContext);
  m_grid->setAmountMask(mask);
  m_grid->setDatePicture(services.masks.DatePicture);
  m_grid->setModel(m_table);
  m_grid->verticalHeader()->hide();
  m_grid->setDesignedColumnWidths(kColumnWidths);

  auto* copy = MakeButton(this, QStringLiteral("btnCopy"), QStringLiteral("&Copy"), kCopyContext);
  // With no lines there is nothing to copy; CopyNow checks the count again.
  copy->setEnabled(list.LineCount() > 0);
  copy->setToolTip(QStringLiteral("Copy a value to the periods of a range."));
  auto* ok = MakeButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"), kOkContext);
  ok->setDefault(true);
  auto* cancel = MakeButton(this, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), kCancelContext);
  auto* help = MakeButton(this, QStringLiteral("btnHelp"), QStringLiteral("&Help"), 0);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid, 1);
  layout->addLayout(buttons);

  // Sums the frame on both sides, the vertical scroll bar and every column. For example, a 1-pixel
  // frame, a 16-pixel scroll bar and the nine designed widths totalling 735 give 753 before the
  // margins.
  int width = m_grid->frameWidth() * 2 + m_grid->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < m_table->columnCount(); ++column) {
    width += m_grid->columnWidth(column);
  }
  // The layout's own hint wins when the buttons need more width than the grid does. The starting
  // height is kHeight.
  resize(std::max(width + layout->contentsMargins().left() + layout->contentsMargins().right(),
                  layout->sizeHint().width()),
         kHeight);

  connect(m_table, &AmortAdjustTableModel::entryRefused, this,
          [this](const QString& m) { ShowErrorBox(this, m); });
  connect(m_grid, &CashFlowGrid::entryRefused, this, [this](const QString& m) { ShowErrorBox(this, m); });
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // LineOf gives nothing for a cell with no line, and the list's current line is then
            // left as it was.
            if (const auto line = m_table->LineOf(current)) {
              m_list.SetCurrentLine(*line);
            }
          });
  connect(copy, &QPushButton::clicked, this, &AmortAdjustDialog::CopyNow);
  connect(ok, &QPushButton::clicked, this, &AmortAdjustDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { RequestHelpTopic(kHelpTopic, this); });

  if (list.LineCount() > 0) {
    // The form opens on the value column of the list's current line.
    const QModelIndex current = m_table->IndexOf(list.CurrentLine(), AmortAdjustTableModel::ValueColumn);
    m_grid->goToCell(current.row(), current.column());
    m_grid->scrollTo(current);
  }
  m_grid->setFocus();
  InstallDialogFieldHelp(this);
}

QPushButton* AmortAdjustDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

void AmortAdjustDialog::CopyNow() {
  // An edit the grid could not take stops Copy before the dialog opens.
  if (!m_grid->finishEditing() || m_list.LineCount() == 0) {
    return;
  }
  const CopiedValue kind = IsRate(m_list.What()) ? CopiedValue::Rate : CopiedValue::Amount;
  const bool copied = AskValueCopy(this, m_services, kind, m_list.Offer(),
                                   [this](double value, double increase, std::int32_t from, std::int32_t to) {
                                     m_list.Copy(value, increase, from, to);
                                   });
  if (copied) {
    m_table->RefreshValues();
  }
  m_grid->setFocus();
}

void AmortAdjustDialog::accept() {
  if (!m_grid->finishEditing()) {
    return;  // the grid has said why
  }
  // WriteBack works on a copy, so when it throws, m_result keeps the rows as given and the form
  // stays open.
  AmortModel::RowList written = m_result;
  try {
    m_list.WriteBack(written);
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return;
  }
  m_result = std::move(written);
  QDialog::accept();
}

bool AmortAdjustDialog::Adjust(QWidget* parent, AmortModel& model, AmortAdjustValue what,
                               AdjustSpacing spacing, std::size_t currentRow) {
  CheckAmortAdjustable(model);
  // The list is built from the model's current rows, and the form takes the same rows as the base
  // it writes into.
  AmortAdjustList list(model.Rows(), what, spacing, currentRow, AmortPeriodsPerYear(model));
  AmortAdjustDialog form(model.Services(), model.Rows(), list, parent);
  if (RunModal(form) != QDialog::Accepted) {
    return false;
  }
  // The rows change only on acceptance; a cancelled form returns false and leaves the model's rows
  // as they were.
  model.EditableRows() = form.Result();
  return true;
}

}  // namespace quandrel
