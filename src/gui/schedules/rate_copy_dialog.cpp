/*
 * Specializes the copy-range form with a single rate field. ReadValues stores the rate in m_read.
 * Apply combines that rate with the range, runs the caller's callback (if one was set) through
 * RunApply, and records the values as the result. Ask sets the callback, runs the dialog modally,
 * and returns the result only after OK.
 */
#include "gui/schedules/rate_copy_dialog.h"

#include <utility>

#include "core/schedules/compact_rows.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {

RateCopyDialog::RateCopyDialog(const ModelServices& services, const RateCopy& offered, QWidget* parent)
    : CopyRangeDialog(services, QStringLiteral("Interest Rate Copy"), offered.copyFrom, offered.copyTo,
                      parent),
      m_result(offered) {
  setObjectName(QStringLiteral("frmRateCopy"));
  m_rate =
      AddValueField(QStringLiteral("oedRate"), QStringLiteral("&Rate (%):"), kCompactRateMask, offered.rate);
}

bool RateCopyDialog::ReadValues() {
  const std::optional<double> rate = ReadField(m_rate);
  if (!rate) {
    return false;
  }
  m_read = *rate;
  return true;
}

bool RateCopyDialog::Apply(std::int32_t copyFrom, std::int32_t copyTo) {
  // Apply's arguments are the range as read from the fields.
  const RateCopy taken{m_read, copyFrom, copyTo};
  if (m_apply && !RunApply([&] { m_apply(taken); })) {
    return false;
  }
  // The result changes only after the callback succeeds, so a refused copy leaves Result at the
  // offered values. Without a callback, the values are simply recorded.
  m_result = taken;
  return true;
}

std::optional<RateCopy> RateCopyDialog::Ask(QWidget* parent, const ModelServices& services,
                                            const RateCopy& offered,
                                            std::function<void(const RateCopy&)> apply) {
  RateCopyDialog dialog(services, offered, parent);
  dialog.SetApply(std::move(apply));
  if (RunModal(dialog) != QDialog::Accepted) {
    return std::nullopt;
  }
  // Result now holds the values that were taken, not the offered ones.
  return dialog.Result();
}

}  // namespace quandrel
