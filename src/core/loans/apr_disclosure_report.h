#pragma once

// The APR disclosure statement: the creditor and the borrower at the head,
// the four ruled boxes (annual percentage rate, finance charge, amount
// financed, total of payments), the itemization choice, the payment
// schedule by groups of equal payments, insurance, security, filing fees,
// late charge, prepayment and, when asked for, the itemization's fill-in
// lines. Positions in inches from the paper's left edge: the creditor's
// column at 0.5, the borrower's at 5; body text in 8-point type of the
// printer font's family, the head in 10-point.
//
// The APR is the model's last ComputeApr: the caller runs ComputeApr first
// (it shows finance error 410 when no rate is found and prints nothing).
// Printing a model without an APR raises that same error 410.

#include "core/loans/apr_disclosure.h"
#include "core/report/printer_font.h"
#include "core/report/report_canvas.h"

namespace quandrel {

class AmortModel;

// The values the statement prints, gathered from the model and the record.
class AprDisclosureReport {
 public:
  // Raises finance error 410 when the model holds no APR.
  AprDisclosureReport(const AmortModel& model, const AprInfoRecord& info);

  const AprPaymentList& Payments() const { return m_payments; }
  float Apr() const { return m_apr; }

  // Draws the statement on a canvas whose margins are set
  // (SetupFor(ReportKind::APRDisclosure)).
  void Print(ReportCanvas& canvas, const FontSpec& font) const;

 private:
  const AmortModel& m_model;
  AprInfoRecord m_info;
  AprPaymentList m_payments;
  float m_apr = 0;
  double m_financeCharge = 0;
  double m_amountFinanced = 0;
  double m_totalOfPayments = 0;
};

void PrintAprDisclosure(const AmortModel& model, const AprInfoRecord& info, ReportCanvas& canvas,
                        const FontSpec& font);

}  // namespace quandrel
