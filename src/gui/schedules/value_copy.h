#pragma once

// Asking for the copy of one value over a range of rows, as the schedule
// dialogs' Copy buttons do: an amount through "Amount Copy" (with its yearly
// increase), a rate through "Interest Rate Copy" (a rate has no money mask
// and no increase). The caller's copy runs inside OK (copy_range_dialog.h):
// a numbered error it raises keeps the copy dialog open.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "core/calculator/calculator_model.h"
#include "core/schedules/cash_flow_adjust_model.h"

namespace quandrel {

// The caller's copy: the value, the yearly increase (0 for a rate) and the
// range typed.
using ValueCopy =
    std::function<void(double value, double increasePercent, std::int32_t copyFrom, std::int32_t copyTo)>;

enum class CopiedValue : std::uint8_t { Amount, Rate };

// Offers the dialog of the kind the values shown at `offer`; true when OK
// made the copy.
bool AskValueCopy(QWidget* parent, const ModelServices& services, CopiedValue kind, const CopyOffer& offer,
                  const ValueCopy& copy);

}  // namespace quandrel
