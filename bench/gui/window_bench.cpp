// The windows measured as a user meets them: every calculator window opened
// and shown, a Calc round trip (button pressed, page refreshed) on the
// interest, IRR (1,000 flows) and amortization (360 and 19,346 rows)
// windows, and the resident memory with ten windows open. Runs on Qt's
// offscreen platform with the test programs' fresh in-memory settings and
// prints one Markdown table; each figure is the median of its runs.
//
//   QT_QPA_PLATFORM=offscreen build/bench/gui/gui_window_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/model_catalog.h"
#include "core/finance/interest_model.h"
#include "core/finance/irr_model.h"
#include "core/loans/amort_model.h"
#include "gui/calculator/cash_flow_calculator_window.h"
#include "gui/gui_test_program.h"
#include "gui/loans/amort_window.h"
#include "gui/platform/message_boxes.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/schedule_panel.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

// Milliseconds, the median of `runs` runs of `work`; `prepare` runs before
// each, untimed.
double MedianMs(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    if (prepare) {
      prepare();
    }
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The resident set of this process, in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024.0;
    }
  }
  return 0;
}

void Row(const char* work, double value, const char* unit, const char* goal) {
  std::printf("| %s | %.2f %s | %s |\n", work, value, unit, goal);
  std::fflush(stdout);
}

void Settle() {
  QApplication::processEvents();
}

// Closes every open window as the user would (its close step frees its slot).
void CloseAll(GuiProgram& p) {
  for (CalculatorWindow* w : p.launcher.OpenWindows()) {
    w->close();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
}

// A Calc round trip: the button pressed and the page painted again.
double CalcRoundTrip(CalculatorWindow* w, int runs) {
  return MedianMs(runs, [w] {
    PressCalc(w);
    w->repaint();
    Settle();
  });
}

void SetDate(CalculatorWindow* w, std::string_view id, DayNumber date) {
  if (auto* edit = qobject_cast<DateEdit*>(w->FieldWidget(id))) {
    edit->setDate(date);
  }
}

AmortWindow* OpenLoan(GuiProgram& p, const QString& periods, const QString& frequency) {
  namespace f = amort_field;
  auto* w = p.Open<AmortWindow>(AmortModel::Definition().title);
  w->show();
  TypeInto(w, f::Amount, QStringLiteral("250000"));
  TypeInto(w, f::InitialPeriods, periods);
  TypeInto(w, f::AnnualRate, QStringLiteral("5"));
  TypeInto(w, f::Payment, QStringLiteral("0"));
  Choose(w, f::PaymentPeriod, frequency);
  Choose(w, f::Compounding, frequency);
  SetDate(w, f::FirstPaymentDate, DateFromDMY(2, 1, 2026));
  return w;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::printf("| work | measured | goal |\n|---|---|---|\n");

  {
    // Every calculator window: created, shown and laid out, then closed.
    GuiProgram p;
    double slowest = 0;
    std::string slowestTitle;
    std::vector<double> all;
    for (const CatalogEntry& entry : ModelCatalog()) {
      if (!p.launcher.IsRegistered(entry.title)) {
        continue;
      }
      const double ms = MedianMs(
          5,
          [&p, &entry] {
            if (CalculatorWindow* w = p.Open(entry.title)) {
              w->show();
              Settle();
            }
          },
          [&p] { CloseAll(p); });
      CloseAll(p);
      all.push_back(ms);
      if (ms > slowest) {
        slowest = ms;
        slowestTitle = entry.title;
      }
    }
    std::sort(all.begin(), all.end());
    Row(("a window opened and shown, median of " + std::to_string(all.size()) + " windows").c_str(),
        all[all.size() / 2], "ms", "< 30 ms");
    Row(("the slowest to open (" + slowestTitle + ")").c_str(), slowest, "ms", "< 30 ms");
  }

  {
    GuiProgram p;
    namespace f = interest_field;
    CalculatorWindow* w = p.Open(InterestModel::Definition().title);
    w->show();
    TypeInto(w, f::Amount, QStringLiteral("1000"));
    TypeInto(w, f::Rate, QStringLiteral("5"));
    Row("Calc round trip, interest", CalcRoundTrip(w, 50), "ms", "< 5 ms");
  }

  {
    GuiProgram p;
    namespace r = irr_field;
    auto* w = p.Open<CashFlowCalculatorWindow>(IrrModel::Definition().title);
    w->show();
    // Changing the frequency of the flows there are asks to clear them: yes.
    const QuestionHandler previous = SetQuestionHandler([](QWidget*, const QString&) { return true; });
    Choose(w, r::CashFlowFrequency, QStringLiteral("Weekly"));
    TypeInto(w, r::InitialInvestment, QStringLiteral("-100000"));
    TypeInto(w, r::TotalPeriods, QStringLiteral("1000"));
    for (std::int32_t k = 1; k <= 1000; ++k) {
      w->CashFlowModel().Entries().SetAmount(k, 120.0 + k % 13);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("weekly.irr"));
    w->SaveTo(file);
    Row("IRR window, 1,000 flows loaded and shown",
        MedianMs(10,
                 [w, &file] {
                   w->LoadFrom(file);
                   Settle();
                 }),
        "ms", "");
    Row("Calc round trip, IRR of 1,000 weekly flows", CalcRoundTrip(w, 20), "ms", "");
    SetQuestionHandler(previous);
  }

  {
    GuiProgram p;
    AmortWindow* w = OpenLoan(p, QStringLiteral("360"), QStringLiteral("Monthly"));
    Row("Calc round trip, amortization of 360 monthly rows", CalcRoundTrip(w, 20), "ms", "");
  }

  {
    GuiProgram p;
    AmortWindow* w = OpenLoan(p, QStringLiteral("19345"), QStringLiteral("Daily"));
    const double ms = CalcRoundTrip(w, 5);
    Row(("Calc round trip, daily loan to 2079 (" +
         std::to_string(w->Schedule()->Grid()->model()->rowCount()) + " rows shown)")
            .c_str(),
        ms, "ms", "< 100 ms");
  }

  {
    // Ten windows open at once, each with its page shown.
    GuiProgram p;
    const double before = ResidentMb();
    int open = 0;
    for (const CatalogEntry& entry : ModelCatalog()) {
      if (open == 10) {
        break;
      }
      if (p.launcher.IsRegistered(entry.title)) {
        if (CalculatorWindow* w = p.Open(entry.title)) {
          w->show();
          Settle();
          ++open;
        }
      }
    }
    Row("resident memory, ten windows open", ResidentMb(), "MB", "< 80 MB");
    Row("of which the ten windows", ResidentMb() - before, "MB", "");
  }
  return 0;
}
