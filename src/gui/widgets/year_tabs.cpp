/*
 * Implements a tab bar whose tab 0 is the all-years tab and whose tab k, counting from 1, stands
 * for m_years[k - 1]. Every change of tab, by the user or a navigation slot, first sets the year
 * filter on the held model and then emits TabSelected. SetYears rebuilds the tabs with signals
 * blocked, then filters and emits once. The model is held through a QPointer, so filtering stops
 * once the model is destroyed.
 */
#include "gui/widgets/year_tabs.h"

#include <QShortcut>
#include <QSignalBlocker>
#include <utility>

#include "gui/widgets/schedule_table_model.h"

namespace quandrel {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

YearTabs::YearTabs(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("yearTabs"));
  setExpanding(false);
  setUsesScrollButtons(true);
  setDrawBase(false);
  // Tab 0 is added here once and SetYears never removes it, so count() is always at least 1.
  addTab(Q(kAllYearsTab));
  connect(this, &QTabBar::currentChanged, this, [this](int tab) {
    ApplyFilter();
    emit TabSelected(tab);
  });
}

void YearTabs::SetModel(ScheduleTableModel* model) {
  m_model = model;
  ApplyFilter();
}

void YearTabs::Rebuild(bool keepPosition) {
  const ScheduleRows* source = m_model ? m_model->Source() : nullptr;
  SetYears(source != nullptr ? source->YearTabs() : std::vector<YearTab>{}, keepPosition);
}

void YearTabs::SetYears(std::vector<YearTab> years, bool keepPosition) {
  const int previous = currentIndex();
  m_years = std::move(years);
  {
    // Blocks currentChanged while tabs are removed and added, so the model is not filtered again
    // for each passing index.
    const QSignalBlocker quiet(this);
    while (count() > 1) {
      removeTab(count() - 1);
    }
    for (const YearTab& year : m_years) {
      addTab(Q(year.label));
    }
    // The old index is kept only when it still exists: tab 5 with four years (five tabs) falls
    // back to 0.
    setCurrentIndex(keepPosition && previous < count() ? previous : 0);
  }
  ApplyFilter();
  emit TabSelected(currentIndex());
}

const YearTab* YearTabs::SelectedYear() const {
  const int tab = currentIndex();
  // Index 0, index -1 and any index past the stored years give null.
  return tab >= 1 && static_cast<std::size_t>(tab) <= m_years.size()
             ? &m_years[static_cast<std::size_t>(tab - 1)]
             : nullptr;
}

void YearTabs::ApplyFilter() {
  if (!m_model) {
    return;
  }
  const YearTab* year = SelectedYear();
  m_model->SetYearFilter(year != nullptr ? std::optional<RowRange>(year->rows) : std::nullopt);
}

void YearTabs::BindPageKeys(QWidget* page) {
  const auto bind = [this, page](QKeyCombination keys, void (YearTabs::*step)()) {
    auto* shortcut = new QShortcut(QKeySequence(keys), page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // WidgetWithChildrenShortcut makes the keys work while focus is anywhere inside page; each
    // shortcut is a child of page.
    connect(shortcut, &QShortcut::activated, this, step);
  };
  bind(Qt::CTRL | Qt::Key_PageUp, &YearTabs::Prior);
  bind(Qt::CTRL | Qt::Key_PageDown, &YearTabs::Next);
}

void YearTabs::ShowAll() {
  setCurrentIndex(0);
}

void YearTabs::First() {
  // With no years, First stays on "All".
  setCurrentIndex(count() > 1 ? 1 : 0);
}

void YearTabs::Prior() {
  // count() - 1 is added before the modulo so that stepping back from 0 wraps to the last tab:
  // with 4 tabs, 0 goes to 3.
  setCurrentIndex((currentIndex() + count() - 1) % count());
}

void YearTabs::Next() {
  setCurrentIndex((currentIndex() + 1) % count());
}

void YearTabs::Last() {
  setCurrentIndex(count() - 1);
}

}  // namespace quandrel
