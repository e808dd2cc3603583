/*
 * Turns a CalculatorWindow into a paged advisor. The constructor rewires Next and builds the
 * Reports and Navigate menus. BuildPage puts explanation labels above each page and adds the
 * conclusion box to Results. NextNow, UpdatePageButtons and PageEntered together calculate
 * whenever Results is entered. UpdatePageButtons records in m_cameFrom the last page other than
 * Results, so PageEntered can go back there when CalcNow fails. ShowCalculation adds the result
 * captions and the model's conclusion lines to the base display.
 */
#include "gui/calculator/advisor_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quandrel {
namespace {

// UpdatePageButtons switches the Next button between these two captions.
constexpr const char* kNextCaption = "Ne&xt";
constexpr const char* kCalcCaption = "&Calc";

}  // namespace

AdvisorWindow::AdvisorWindow(std::unique_ptr<CalculatorModel> model, CalculatorContext& context,
                             QWidget* parent, QStringList navigateItems)
    : CalculatorWindow(std::move(model), context, parent), m_navigateItems(std::move(navigateItems)) {
  // The page buttons must exist before they are looked up and rewired below.
  AddPageButtons();
  if (QPushButton* next = Button("btnNext")) {
    // The base's handlers on Next are dropped, so a click runs only NextNow.
    disconnect(next, &QPushButton::clicked, nullptr, nullptr);
    connect(next, &QPushButton::clicked, this, [this] { NextNow(); });
  }
  // Next is Calc where the advisor calculates; the window's own Calc button
  // is not shown.
  if (QPushButton* calc = Button("btnCalc")) {
    calc->hide();
  }
  QMenu* reports = MenuBar()->addMenu(QStringLiteral("&Reports"));
  reports->setObjectName(QStringLiteral("mnuReports"));
  QAction* results = reports->addAction(QStringLiteral("&Results"), this,
                                        [this] { Pages()->setCurrentIndex(ResultsPageIndex()); });
  results->setObjectName(QStringLiteral("mnuReportsResults"));

  m_navigate = MenuBar()->addMenu(QStringLiteral("&Navigate"));
  m_navigate->setObjectName(QStringLiteral("mnuNavigate"));
  for (int i = 0; i < m_navigateItems.size(); ++i) {
    QAction* item =
        m_navigate->addAction(m_navigateItems[i], this, [this, i] { Pages()->setCurrentIndex(i); });
    item->setObjectName(QStringLiteral("mnuPage%1").arg(i));
  }
  m_navigate->addSeparator();
  m_navigate->addAction(QStringLiteral("&Prior"), this, [this] {
    // Only a move before the first page is refused. From Options at index 5, Prior goes to Results
    // at index 4.
    const int to = Pages()->currentIndex() - 1;
    if (to >= 0 && to < OptionsPageIndex()) {
      Pages()->setCurrentIndex(to);
    }
  });
  m_navigate->addAction(QStringLiteral("&Next"), this, [this] { NextNow(); });
}

void AdvisorWindow::BuildPage(int index, QWidget* page) {
  auto* column = new QVBoxLayout(page);
  for (const QString& line : PageExplanation(index)) {
    auto* text = new QLabel(line, page);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("lExplanation"));
    column->addWidget(text);
  }
  auto* body = new QWidget(page);
  body->setObjectName(QStringLiteral("pageBody"));
  column->addWidget(body, 1);
  BuildAdvisorPage(index, body);
  if (index == ResultsPageIndex()) {
    m_conclusion = new QPlainTextEdit(page);
    m_conclusion->setObjectName(QStringLiteral("memConclusion"));
    m_conclusion->setReadOnly(true);
    // The box shows at least six text lines.
    m_conclusion->setMinimumHeight(6 * m_conclusion->fontMetrics().height());
    column->addWidget(m_conclusion, 1);
  }
}

bool AdvisorWindow::NextNow() {
  const int index = Pages()->currentIndex();
  // For example, with Options at 5 and Results at 4: page 3 jumps to Results, page 4 calculates
  // again, and Options does nothing and returns true.
  if (index >= ResultsPageIndex() - 1 && index < OptionsPageIndex()) {
    // "&Calc": on the last input page and on Results.
    if (index == ResultsPageIndex()) {
      return CalcNow();
    }
    Pages()->setCurrentIndex(ResultsPageIndex());
    // The result is false when the page was switched back, which happens after a failed
    // calculation on entry.
    return Pages()->currentIndex() == ResultsPageIndex();
  }
  if (index < OptionsPageIndex()) {
    Pages()->setCurrentIndex(index + 1);
  }
  return true;
}

void AdvisorWindow::UpdatePageButtons(int index) {
  const int options = OptionsPageIndex();
  const int results = ResultsPageIndex();
  if (QPushButton* prior = Button("btnPrior")) {
    prior->setEnabled(index > 0 && index < options);
  }
  if (QPushButton* next = Button("btnNext")) {
    // Next on Results calculates again; there is no page after it.
    next->setEnabled(index < options);
    next->setText(
        QString::fromLatin1(index >= results - 1 && index <= results ? kCalcCaption : kNextCaption));
  }
  const bool onResults = index == results;
  for (const char* name : {"btnPrint", "btnCopy"}) {
    if (QPushButton* button = Button(name)) {
      button->setEnabled(onResults);
    }
  }
  for (const char* name : {"btnReset", "btnUndo"}) {
    if (QPushButton* button = Button(name)) {
      button->setEnabled(!onResults);
    }
  }
  // Results itself is never recorded, so a failed calculation returns to the last other page
  // shown.
  if (index != results) {
    m_cameFrom = index;
  }
}

void AdvisorWindow::PageEntered(int index) {
  if (index == ResultsPageIndex()) {
    // Entering Results calculates; a failure goes back to where it came from.
    if (!CalcNow() && m_cameFrom != index) {
      Pages()->setCurrentIndex(m_cameFrom);
    }
  }
}

void AdvisorWindow::ShowCalculation() {
  CalculatorWindow::ShowCalculation();
  ShowResultCaptions();
  if (m_conclusion != nullptr) {
    QString text;
    for (const std::string& line : Model().Conclusion()) {
      // Each conclusion line ends with a newline, including the last.
      text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    m_conclusion->setPlainText(text);
  }
}

void AdvisorWindow::ShowResultCaptions() {
  // The captions a calculation sets (the totals in the percentage captions).
  const CalculationRecord& record = Model().Calculation;
  // Captions run parallel to Fields(), so index i picks the caption of the i-th field.
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const FieldSpec& spec = record.Fields()[i];
    if (spec.kind != FieldKind::Result) {
      continue;
    }
    // A result's label is found by "l" plus its field id, and results without such a label are
    // skipped.
    if (auto* label =
            findChild<QLabel*>(QStringLiteral("l") +
                               QString::fromUtf8(spec.id.data(), static_cast<qsizetype>(spec.id.size())))) {
      label->setText(QString::fromStdString(record.Captions[i]));
    }
  }
}

}  // namespace quandrel
