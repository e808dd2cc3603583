#include "core/catalog/model_catalog.h"

#include <algorithm>

#include "core/advisors/break_even_buffer.h"
#include "core/bonds/fixed_income_buffer.h"
#include "core/business/eoq_buffer.h"
#include "core/business/gross_profit_buffer.h"
#include "core/business/purchasing_power_buffer.h"
#include "core/business/weighted_average_buffer.h"
#include "core/depreciation/declining_balance_buffer.h"
#include "core/depreciation/macrs_buffer.h"
#include "core/depreciation/straight_line_buffer.h"
#include "core/depreciation/sum_of_years_buffer.h"
#include "core/finance/equivalent_rate_buffer.h"
#include "core/finance/interest_buffer.h"
#include "core/finance/irr_buffer.h"
#include "core/finance/npv_buffer.h"
#include "core/finance/pmt_req_buffer.h"
#include "core/finance/pv_amount_buffer.h"
#include "core/finance/roi_buffer.h"
#include "core/loans/accelerated_payment_buffer.h"
#include "core/loans/affordable_house_buffer.h"
#include "core/loans/amort_buffer.h"
#include "core/loans/balloon_payment_buffer.h"
#include "core/loans/bridge_loan_buffer.h"
#include "core/loans/loan_buffer.h"
#include "core/loans/remaining_balance_buffer.h"
#include "core/schedules/annuity_buffer.h"

namespace quandrel {

std::span<const std::reference_wrapper<const CalculatorDefinition>> ModelCatalog() {
  static const std::reference_wrapper<const CalculatorDefinition> catalog[] = {
      TbufInterest::Definition(),
      TbufEquivalentRate::Definition(),
      TbufROI::Definition(),
      TbufIRR::Definition(),
      TbufNPV::Definition(),
      TbufPmtReq::Definition(),
      TbufPVAmount::Definition(),
      TbufDecBal::Definition(),
      TbufMACRS::Definition(),
      TbufSLDep::Definition(),
      TbufSumofYears::Definition(),
      TbufFlexAmort::Definition(),
      TbufLoan::Definition(),
      TbufAcceleratedPmt::Definition(),
      TbufAffHse::Definition(),
      TbufBalloonPmt::Definition(),
      TbufRemainingBalance::Definition(),
      TbufSecondMortgage::Definition(),
      TbufFixedIncome::Definition(),
      TbufEOQ::Definition(),
      TbufGrossProfit::Definition(),
      TbufPurPwr::Definition(),
      TbufWtAvg::Definition(),
      TbufAnnuity::Definition(),
      TbufBreakEven::Definition(),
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
