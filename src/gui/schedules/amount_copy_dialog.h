#pragma once

// "Amount Copy": an amount, its yearly increase and the range of rows it is
// copied to ("Copy From", "Copy To"). The caller offers the values the
// dialog opens with and, optionally, the copy itself (SetApply), which runs
// on OK: a numbered error it raises keeps the dialog open (copy_range_dialog.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "gui/schedules/copy_range_dialog.h"

namespace quandrel {

struct AmountCopy {
  double amount = 0;
  double increasePercent = 0;
  std::int32_t copyFrom = 0;
  std::int32_t copyTo = 0;

  friend bool operator==(const AmountCopy&, const AmountCopy&) = default;
};

class AmountCopyDialog : public CopyRangeDialog {
  Q_OBJECT

 public:
  AmountCopyDialog(const ModelServices& services, const AmountCopy& offered, QWidget* parent = nullptr);

  // Runs the copy with the values taken on OK; may raise a numbered error.
  void SetApply(std::function<void(const AmountCopy&)> apply) { m_apply = std::move(apply); }

  MaskedNumberEdit* AmountField() const { return m_amount; }
  MaskedNumberEdit* IncreaseField() const { return m_increase; }

  // The values taken on OK (the offered ones before).
  const AmountCopy& Result() const { return m_result; }

  // Shows the dialog (RunModal); the values taken when it closed with OK.
  static std::optional<AmountCopy> Ask(QWidget* parent, const ModelServices& services,
                                       const AmountCopy& offered,
                                       std::function<void(const AmountCopy&)> apply = {});

 protected:
  bool ReadValues() override;
  bool Apply(std::int32_t copyFrom, std::int32_t copyTo) override;

 private:
  MaskedNumberEdit* m_amount;
  MaskedNumberEdit* m_increase;
  std::pair<double, double> m_read;  // amount and increase as read on OK
  AmountCopy m_result;
  std::function<void(const AmountCopy&)> m_apply;
};

}  // namespace quandrel
