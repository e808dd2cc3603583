#pragma once

// The Economic Ordering Quantity calculator: the order size that makes the
// yearly cost of writing orders equal to the yearly cost of carrying stock,
// and the sentence that says how many units or lots to order.

#include "core/business/eoq_equation.h"
#include "core/calculator/calculator_model.h"

namespace quandrel {

namespace eoq_field {
inline constexpr std::string_view OrderCost = "OrderCost";
inline constexpr std::string_view AnnualUnits = "AnnualUnits";
inline constexpr std::string_view Price = "PurchasePrice";
inline constexpr std::string_view LotSize = "LotSize";
inline constexpr std::string_view Rate = "AnnualRate";
inline constexpr std::string_view CarryingCost = "CarryingCost";
inline constexpr std::string_view Quantity = "OrderQuantity";
inline constexpr std::string_view UnitPrice = "UnitPrice";
inline constexpr std::string_view Sentence = "OrderSentence";
inline constexpr std::string_view DefaultRate = "DefaultRate";
inline constexpr std::string_view DefaultLotSize = "DefaultLotSize";
inline constexpr std::string_view DefaultPrice = "DefaultPrice";
}  // namespace eoq_field

// "Order 224 units." for a lot size below 2, else "Order 22 lots of 10
// units.", the numbers written "###,###,###".
std::string OrderSentence(std::int32_t lots, std::int32_t lotSize, const LocaleFacts& facts);

class EoqModel : public CalculatorModel {
 public:
  static const CalculatorDefinition& Definition();

  explicit EoqModel(const ModelServices& services);

 protected:
  // 604 for a lot size of 0 or less, 606 for a zero carrying cost, 607 for
  // a negative input and 608 for a result too large (the equation's).
  void Compute() override;

 private:
  EoqEquation m_eoq;
};

}  // namespace quandrel
