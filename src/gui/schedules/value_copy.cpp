/*
 * Sends a copy request to the rate dialog or the amount dialog, depending on the kind. Each
 * dialog's result is passed to the caller's single ValueCopy callback.
 */
#include "gui/schedules/value_copy.h"

#include "gui/schedules/amount_copy_dialog.h"
#include "gui/schedules/rate_copy_dialog.h"

namespace quandrel {

bool AskValueCopy(QWidget* parent, const ModelServices& services, CopiedValue kind, const CopyOffer& offer,
                  const ValueCopy& copy) {
  if (kind == CopiedValue::Rate) {
    // A rate has no yearly increase, so the callback gets 0 for it. The function returns true when
    // the dialog returned a value.
    return RateCopyDialog::Ask(parent, services, {offer.value, offer.copyFrom, offer.copyTo},
                               [&copy](const RateCopy& c) { copy(c.rate, 0, c.copyFrom, c.copyTo); })
        .has_value();
  }
  return AmountCopyDialog::Ask(
             parent, services, {offer.value, offer.increasePercent, offer.copyFrom, offer.copyTo},
             [&copy](const AmountCopy& c) { copy(c.amount, c.increasePercent, c.copyFrom, c.copyTo); })
      .has_value();
}

}  // namespace quandrel
