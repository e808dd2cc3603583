/*
 * Shows one row at a time from the dialog's own copy of the schedule rows, in a grid built from
 * the caller's line list. Figure lines are read-only labels filled by each line's text callback;
 * Amount and Rate lines are masked edits, each with a copy button. Each action that leaves the
 * current row (Prior, Next, either copy, OK) first calls TakeFields to check the edits and write
 * them into that row, and stops after the error box if that fails. ShowCurrent then repaints the
 * labels, the fields and the Prior/Next states from m_rows and m_current. Edit returns the rows
 * only when the dialog closed with OK.
 */
#include "gui/schedules/period_detail_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/foundation/coded_error.h"
#include "gui/platform/message_boxes.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {

PeriodDetailDialog::PeriodDetailDialog(const ModelServices& services, CompactRows rows, std::size_t current,
                                       std::vector<PeriodDetailLine> lines, int paymentsPerYear,
                                       QWidget* parent)
    : QDialog(parent),
      m_services(services),
      m_rows(std::move(rows)),
      m_current(std::min(current, m_rows.empty() ? std::size_t{0} : m_rows.size() - 1)),
      m_lines(std::move(lines)),
      m_paymentsPerYear(paymentsPerYear) {
  setWindowTitle(QStringLiteral("Period Detail"));
  setObjectName(QStringLiteral("PeriodDetail"));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  int row = 0;
  // m_figures gets one entry per line, null for the editable lines, so index i in ShowCurrent
  // matches m_lines[i].
  for (const PeriodDetailLine& line : m_lines) {
    auto* caption = new QLabel(line.caption, this);
    grid->addWidget(caption, row, 0);
    QLabel* figure = nullptr;
    switch (line.kind) {
      case PeriodDetailLine::Kind::Figure:
        figure = new QLabel(this);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setFrameShape(QFrame::Panel);
        figure->setFrameShadow(QFrame::Sunken);
        figure->setMinimumWidth(150);
        grid->addWidget(figure, row, 1);
        break;
      case PeriodDetailLine::Kind::Amount:
        m_amount = new MaskedNumberEdit(std::string(kCompactAmountMask), services.facts, this);
        m_amount->setObjectName(QStringLiteral("oedAmount"));
        caption->setBuddy(m_amount);
        grid->addWidget(m_amount, row, 1);
        // The copy buttons are created without names or connections here; the loop below finds
        // them in column 2 and sets both up.
        grid->addWidget(new QPushButton(QStringLiteral("C&opy..."), this), row, 2);
        break;
      case PeriodDetailLine::Kind::Rate:
        m_rate = new MaskedNumberEdit(std::string(kCompactRateMask), services.facts, this);
        m_rate->setObjectName(QStringLiteral("oedRate"));
        caption->setBuddy(m_rate);
        grid->addWidget(m_rate, row, 1);
        grid->addWidget(new QPushButton(QStringLiteral("Cop&y..."), this), row, 2);
        break;
    }
    m_figures.push_back(figure);
    ++row;
  }
  // The copy buttons beside their fields.
  for (int r = 0; r < row; ++r) {
    // Only Amount and Rate lines put a widget in column 2, so figure rows are skipped here, and
    // any line that is not Amount is the Rate line.
    if (auto* item = grid->itemAtPosition(r, 2)) {
      auto* button = static_cast<QPushButton*>(item->widget());
      const bool amount = m_lines[static_cast<std::size_t>(r)].kind == PeriodDetailLine::Kind::Amount;
      button->setObjectName(amount ? QStringLiteral("btnCopyAmount") : QStringLiteral("btnCopyRate"));
      button->setToolTip(amount ? QStringLiteral("Copy this amount to a range of periods")
                                : QStringLiteral("Copy this rate to a range of periods"));
      // Not auto-default, so Enter in a field goes to OK (the default button) rather than to a
      // copy button that has the focus.
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, amount] { amount ? CopyAmount() : CopyRate(); });
    }
  }
  column->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> captions[] = {
      {"btnPrior", "&Prior"}, {"btnNext", "&Next"}, {"btnOK", "OK"}, {"btnCancel", "Cancel"}};
  for (const auto& [name, text] : captions) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  // These lookups find the buttons by the object names the loop above gave them.
  connect(Button(QStringLiteral("btnPrior")), &QPushButton::clicked, this, [this] { Prior(); });
  connect(Button(QStringLiteral("btnNext")), &QPushButton::clicked, this, [this] { Next(); });
  connect(Button(QStringLiteral("btnOK")), &QPushButton::clicked, this, &QDialog::accept);
  connect(Button(QStringLiteral("btnCancel")), &QPushButton::clicked, this, &QDialog::reject);
  Button(QStringLiteral("btnOK"))->setDefault(true);
  ShowCurrent();
}

QPushButton* PeriodDetailDialog::Button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

std::optional<CompactRows> PeriodDetailDialog::Edit(QWidget* parent, const ModelServices& services,
                                                    CompactRows rows, std::size_t current,
                                                    std::vector<PeriodDetailLine> lines,
                                                    int paymentsPerYear) {
  PeriodDetailDialog dialog(services, std::move(rows), current, std::move(lines), paymentsPerYear, parent);
  if (RunModal(dialog) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Rows();
}

void PeriodDetailDialog::ShowCurrent() {
  if (m_rows.empty()) {
    return;
  }
  const CompactRow& row = m_rows[m_current];
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_figures[i] != nullptr && m_lines[i].text) {
      // A figure line without a text callback keeps whatever text it last showed.
      m_figures[i]->setText(m_lines[i].text(m_current));
    }
  }
  if (m_amount != nullptr) {
    m_amount->setValue(row.amount);
  }
  if (m_rate != nullptr) {
    m_rate->setValue(row.rate);
  }
  // With 3 rows, row 0 disables Prior and row 2 disables Next.
  Button(QStringLiteral("btnPrior"))->setEnabled(m_current > 0);
  Button(QStringLiteral("btnNext"))->setEnabled(m_current + 1 < m_rows.size());
}

bool PeriodDetailDialog::TakeFields() {
  if (m_rows.empty()) {
    return true;
  }
  // Each value is stored right after its own check passes. If a rate fails after a good amount,
  // the new amount is already in the row.
  CompactRow& row = m_rows[m_current];
  try {
    if (m_amount != nullptr) {
      const std::optional<double> amount = m_amount->value();
      if (!amount) {
        throw std::invalid_argument("Please enter an amount.");
      }
      // A value the check refuses throws into the catch below, before the assignment, so the row
      // keeps its old value.
      CheckCompactAmount(*amount);
      row.amount = *amount;
    }
    if (m_rate != nullptr) {
      const std::optional<double> rate = m_rate->value();
      if (!rate) {
        throw std::invalid_argument("Please enter a rate.");
      }
      CheckCompactRate(*rate);
      row.rate = *rate;
    }
  } catch (const std::exception& e) {
    ShowErrorBox(this, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

bool PeriodDetailDialog::Prior() {
  if (!TakeFields()) {
    return false;
  }
  // At the first or last row the move is skipped, but the fields are still taken and the row is
  // repainted.
  if (m_current > 0) {
    --m_current;
  }
  ShowCurrent();
  return true;
}

bool PeriodDetailDialog::Next() {
  if (!TakeFields()) {
    return false;
  }
  if (m_current + 1 < m_rows.size()) {
    ++m_current;
  }
  ShowCurrent();
  return true;
}

bool PeriodDetailDialog::CopyAmount() {
  if (!TakeFields()) {
    return false;
  }
  // The amount copy offers From as the row after the current one, while the rate copy offers the
  // current row itself. With 10 rows and current 3, Amount offers 4 to 9 and Rate offers 3 to 9.
  const AmountCopy offered{.amount = m_rows[m_current].amount,
                           .increasePercent = 0,
                           .copyFrom = static_cast<std::int32_t>(m_current + 1),
                           .copyTo = static_cast<std::int32_t>(m_rows.size() - 1)};
  // The callback changes m_rows while the copy dialog is still open, and only when its OK is
  // pressed. If it throws, the copy dialog shows the error and stays open.
  const auto copied = AmountCopyDialog::Ask(this, m_services, offered, [this](const AmountCopy& copy) {
    CopyAmountToPeriods(m_rows, copy.copyFrom, copy.copyTo, copy.amount, copy.increasePercent,
                        m_paymentsPerYear);
  });
  // Repaints in either case, since the copy may have overwritten the current row's amount.
  ShowCurrent();
  return copied.has_value();
}

bool PeriodDetailDialog::CopyRate() {
  if (!TakeFields()) {
    return false;
  }
  const RateCopy offered{.rate = m_rows[m_current].rate,
                         .copyFrom = static_cast<std::int32_t>(m_current),
                         .copyTo = static_cast<std::int32_t>(m_rows.size() - 1)};
  // The rate copy writes into the same m_rows, so later Prior and Next show the copied rates.
  const auto copied = RateCopyDialog::Ask(this, m_services, offered, [this](const RateCopy& copy) {
    CopyRateToPeriods(m_rows, copy.copyFrom, copy.copyTo, copy.rate);
  });
  ShowCurrent();
  return copied.has_value();
}

void PeriodDetailDialog::accept() {
  // OK hands back rows that include the current page's edits only if they pass; otherwise the
  // dialog stays open.
  if (TakeFields()) {
    QDialog::accept();
  }
}

}  // namespace quandrel
