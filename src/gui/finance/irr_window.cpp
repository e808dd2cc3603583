#include "gui/finance/irr_window.h"

#include <QLabel>
#include <QStatusBar>

namespace quandrel {

IrrWindow::IrrWindow(CalculatorContext& context, QWidget* parent)
    : CashFlowCalculatorWindow(std::make_unique<IrrModel>(context.services), context, parent) {
  // The line stays; a passing message (copied, saved) covers it only while shown.
  auto* note = new QLabel(
      QStringLiteral(" The IRR is the effective annual rate assuming daily compounding and a 365 day year."),
      this);
  note->setObjectName(QStringLiteral("lStatusNote"));
  StatusBar()->addWidget(note, 1);
}

}  // namespace quandrel
