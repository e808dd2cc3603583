#pragma once

// The window of an advisor: input pages walked with "&Prior" and "Ne&xt",
// then a Results page that shows the figures and says in sentences what
// they mean, then the Options page.
// - Next reads "&Calc" on the last input page and on Results; entering
//   Results by any route (Next, the tab, the Navigate or Reports menu)
//   calculates, shows the results and makes the model the advisor's last
//   calculated one. A failed calculation stays on the page it came from.
// - Prior is disabled on the first page and on Options; Next on Results and
//   Options. Print and Copy work only on Results; Reset and Undo not there.
// - Menus: "&Reports" ("&Results") and "&Navigate" (one item a page, then
//   "&Prior" and "&Next"); File comes from the data file as for every
//   calculator.
// - Every page may carry its explanation above its fields; the Results page
//   shows the model's Conclusion below them, and the result captions as the
//   calculation set them.

#include <QStringList>
#include <vector>

#include "gui/calculator/calculator_window.h"

class QLabel;
class QPlainTextEdit;

namespace quandrel {

class AdvisorWindow : public CalculatorWindow {
  Q_OBJECT

 public:
  // `navigateItems`: the Navigate menu's caption of each page, Options
  // included, in page order.
  AdvisorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context, QWidget* parent,
                QStringList navigateItems);

  int ResultsPageIndex() const { return OptionsPageIndex() - 1; }
  QPlainTextEdit* ConclusionView() const { return m_conclusion; }
  QMenu* NavigateMenu() const { return m_navigate; }

  // Next (or Calc) as the button does it.
  bool NextNow();

 protected:
  // The lines that explain a page, shown above its fields.
  virtual QStringList PageExplanation(int index) const {
    static_cast<void>(index);
    return {};
  }
  // The page below its explanation; by default its fields.
  virtual void BuildAdvisorPage(int index, QWidget* page) { CalculatorWindow::BuildPage(index, page); }

  void BuildPage(int index, QWidget* page) final;
  void UpdatePageButtons(int index) override;
  void PageEntered(int index) override;
  void ShowCalculation() override;

 private:
  void ShowResultCaptions();

  QStringList m_navigateItems;
  QMenu* m_navigate = nullptr;
  QPlainTextEdit* m_conclusion = nullptr;
  // The page Results was entered from (a failed calculation goes back).
  int m_cameFrom = 0;
};

}  // namespace quandrel
