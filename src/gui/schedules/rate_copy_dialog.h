#pragma once

// "Interest Rate Copy": the sibling of "Amount Copy" for rates: a rate
// ("##.####", percent) and the range of rows it is copied to.

#include <cstdint>
#include <functional>
#include <optional>

#include "gui/schedules/copy_range_dialog.h"

namespace quandrel {

struct RateCopy {
  double rate = 0;
  std::int32_t copyFrom = 0;
  std::int32_t copyTo = 0;

  friend bool operator==(const RateCopy&, const RateCopy&) = default;
};

class RateCopyDialog : public CopyRangeDialog {
  Q_OBJECT

 public:
  RateCopyDialog(const ModelServices& services, const RateCopy& offered, QWidget* parent = nullptr);

  // Runs the copy with the values taken on OK; may raise a numbered error.
  void SetApply(std::function<void(const RateCopy&)> apply) { m_apply = std::move(apply); }

  MaskedNumberEdit* RateField() const { return m_rate; }

  // The values taken on OK (the offered ones before).
  const RateCopy& Result() const { return m_result; }

  // Shows the dialog (RunModal); the values taken when it closed with OK.
  static std::optional<RateCopy> Ask(QWidget* parent, const ModelServices& services, const RateCopy& offered,
                                     std::function<void(const RateCopy&)> apply = {});

 protected:
  bool ReadValues() override;
  bool Apply(std::int32_t copyFrom, std::int32_t copyTo) override;

 private:
  MaskedNumberEdit* m_rate;
  double m_read = 0;  // the rate as read on OK
  RateCopy m_result;
  std::function<void(const RateCopy&)> m_apply;
};

}  // namespace quandrel
