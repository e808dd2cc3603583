/*
 * Fills the copy-range dialog with an amount field and a yearly increase field. ReadValues and
 * Apply override the base dialog's hooks: ReadValues must succeed before Apply, because Apply
 * builds its result from the pair that ReadValues stored. Result keeps the offered values until an
 * Apply succeeds.
 */
#include "gui/schedules/amount_copy_dialog.h"

#include <utility>

#include "gui/platform/modal_dialogs.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

// A yearly increase (or, negative, decrease) in percent.
constexpr std::string_view kIncreaseMask = "##.####";

}  // namespace

AmountCopyDialog::AmountCopyDialog(const ModelServices& services, const AmountCopy& offered, QWidget* parent)
    : CopyRangeDialog(services, QStringLiteral("Amount Copy"), offered.copyFrom, offered.copyTo, parent),
      m_result(offered) {
  setObjectName(QStringLiteral("frmAmountCopy"));
  m_amount = AddValueField(QStringLiteral("oedAmount"), QStringLiteral("&Amount:"),
                           services.masks.CurrencyMask, offered.amount);
  m_increase = AddValueField(QStringLiteral("oedIncrease"), QStringLiteral("Annual &Increase (%):"),
                             kIncreaseMask, offered.increasePercent);
}

bool AmountCopyDialog::ReadValues() {
  const std::optional<double> amount = ReadField(m_amount);
  // Reading stops at the first field that fails, and m_read keeps its earlier values.
  if (!amount) {
    return false;
  }
  const std::optional<double> increase = ReadField(m_increase);
  if (!increase) {
    return false;
  }
  m_read = {*amount, *increase};
  return true;
}

bool AmountCopyDialog::Apply(std::int32_t copyFrom, std::int32_t copyTo) {
  const AmountCopy taken{m_read.first, m_read.second, copyFrom, copyTo};
  // With no copy routine, the values are taken at once; if RunApply reports a failure, the result
  // keeps its old values.
  if (m_apply && !RunApply([&] { m_apply(taken); })) {
    return false;
  }
  m_result = taken;
  return true;
}

std::optional<AmountCopy> AmountCopyDialog::Ask(QWidget* parent, const ModelServices& services,
                                                const AmountCopy& offered,
                                                std::function<void(const AmountCopy&)> apply) {
  AmountCopyDialog dialog(services, offered, parent);
  dialog.SetApply(std::move(apply));
  // A cancelled dialog gives no values.
  if (RunModal(dialog) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Result();
}

}  // namespace quandrel
