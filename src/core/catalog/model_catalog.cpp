#include "core/catalog/model_catalog.h"

#include <algorithm>

#include "core/advisors/break_even_model.h"
#include "core/bonds/fixed_income_model.h"
#include "core/business/eoq_model.h"
#include "core/business/gross_profit_model.h"
#include "core/business/purchasing_power_model.h"
#include "core/business/weighted_average_model.h"
#include "core/depreciation/declining_balance_model.h"
#include "core/depreciation/macrs_model.h"
#include "core/depreciation/straight_line_model.h"
#include "core/depreciation/sum_of_years_model.h"
#include "core/finance/equivalent_rate_model.h"
#include "core/finance/interest_model.h"
#include "core/finance/irr_model.h"
#include "core/finance/npv_model.h"
#include "core/finance/payment_required_model.h"
#include "core/finance/pv_amount_model.h"
#include "core/finance/roi_model.h"
#include "core/loans/accelerated_payment_model.h"
#include "core/loans/affordable_house_model.h"
#include "core/loans/amort_model.h"
#include "core/loans/balloon_payment_model.h"
#include "core/loans/bridge_loan_model.h"
#include "core/loans/loan_model.h"
#include "core/loans/remaining_balance_model.h"
#include "core/schedules/annuity_model.h"

namespace quandrel {

std::span<const std::reference_wrapper<const CalculatorDefinition>> ModelCatalog() {
  static const std::reference_wrapper<const CalculatorDefinition> catalog[] = {
      InterestModel::Definition(),
      EquivalentRateModel::Definition(),
      RoiModel::Definition(),
      IrrModel::Definition(),
      NpvModel::Definition(),
      PaymentRequiredModel::Definition(),
      PvAmountModel::Definition(),
      DecliningBalanceModel::Definition(),
      MacrsModel::Definition(),
      StraightLineModel::Definition(),
      SumOfYearsModel::Definition(),
      AmortModel::Definition(),
      LoanModel::Definition(),
      AcceleratedPaymentModel::Definition(),
      AffordableHouseModel::Definition(),
      BalloonPaymentModel::Definition(),
      RemainingBalanceModel::Definition(),
      BridgeLoanModel::Definition(),
      FixedIncomeModel::Definition(),
      EoqModel::Definition(),
      GrossProfitModel::Definition(),
      PurchasingPowerModel::Definition(),
      WeightedAverageModel::Definition(),
      AnnuityModel::Definition(),
      BreakEvenModel::Definition(),
  };
  return catalog;
}

const CalculatorDefinition* FindCatalogEntry(std::string_view name) {
  for (const CalculatorDefinition& definition : ModelCatalog()) {
    if (definition.title == name || definition.Key() == name) {
      return &definition;
    }
  }
  return nullptr;
}

}  // namespace quandrel
