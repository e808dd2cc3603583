#pragma once

// "APR Detail": the loan's annual percentage rate with the 26 figures
// behind it (core/loans/apr_detail_model.h), read-only, in two columns as Copy
// writes them. Copy puts the figures' text on the clipboard, Print prints
// them on one page straight to the printer. The figures are taken when the
// dialog opens and do not follow later changes of the loan. The position is
// kept under "Annual Percentage Rate".

#include <QDialog>
#include <string_view>

#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"
#include "core/loans/amort_model.h"
#include "core/loans/apr_detail_model.h"
#include "core/report/printer_font.h"
#include "core/report/report_canvas.h"

class QLabel;
class QPushButton;

namespace quandrel {

class FieldBinder;
class ReportPrinter;

class AprDetailDialog : public QDialog {
  Q_OBJECT

 public:
  AprDetailDialog(const ModelServices& services, AprDetailModel detail, ReportPrinter* printer,
                  QWidget* parent = nullptr);

  // Computes the APR first: when no rate is found finance error 410 passes
  // to the caller and no dialog opens. Then shows the figures (RunModal).
  // printer may be null: Print then says printing is unavailable.
  static void Show(QWidget* parent, AmortModel& model, ReportPrinter* printer);

  // The report: the title in bold centred on 4.25 inches, two empty lines,
  // then the 13 pairs of the copy text, each left label at 0.75 inch with its
  // value right-aligned on 4 inches, each right label at 4.5 inches with its
  // value right-aligned on 7.5 inches.
  static void PrintReport(const AprDetailModel& detail, ReportCanvas& canvas, const FontSpec& font,
                          const FieldMasks& masks, const LocaleFacts& facts);

  const AprDetailModel& Detail() const { return m_detail; }
  // The widget of a figure (apr_detail_field:: id) and its label.
  QWidget* Field(std::string_view id) const;
  QLabel* Label(std::string_view id) const;
  // btnPrint, btnCopy, btnHelp, btnClose.
  QPushButton* Button(const QString& objectName) const;

  void Copy();
  bool Print();

  void done(int result) override;

 private:
  void BuildFields();
  void BuildButtons();

  const ModelServices& m_services;
  AprDetailModel m_detail;
  ReportPrinter* m_printer;
  FieldBinder* m_binder = nullptr;
};

}  // namespace quandrel
