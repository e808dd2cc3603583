/*
 * Lists one value of a schedule's rows for the Adjustments Form, lets the user edit or copy into
 * the listed lines, and writes the edited ones back. The constructor picks the lines once from the
 * rows; SetValue, SetDate and Copy only change those lines and mark them edited; WriteBack then
 * checks the edited dates against the same rows and writes them. Lines keep their row index, so
 * WriteBack expects the very row list the list was built from, unchanged in size.
 */
#include "core/loans/amort_adjust.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/foundation/date_arithmetic.h"

namespace quandrel {
namespace {

// Indexed by the enum's position, so the order here must follow AmortAdjustValue: Payment, Extra,
// Rate, AccrualRate.
constexpr std::string_view kCaptions[] = {"Adjust Regular Payments", "Adjust Extra Payments",
                                          "Adjust Periodic Rates", "Adjust Accrual Rates"};
constexpr std::string_view kHeadings[] = {"Payment", "Extra Pmt", "Rate", "Accrual Rate"};

std::size_t IndexOf(AmortAdjustValue what) {
  return static_cast<std::size_t>(what);
}

// Payments (regular or extra) are the values the origination row keeps and the only ones whose
// dates can be edited.
bool IsPayment(AmortAdjustValue what) {
  return what == AmortAdjustValue::Payment || what == AmortAdjustValue::Extra;
}

}  // namespace

std::string_view AmortAdjustCaption(AmortAdjustValue what) {
  return kCaptions[IndexOf(what)];
}

std::string_view AmortAdjustHeading(AmortAdjustValue what) {
  return kHeadings[IndexOf(what)];
}

AmortRowValue RowValueOf(AmortAdjustValue what) {
  switch (what) {
    case AmortAdjustValue::Payment:
      return AmortRowValue::Payment;
    case AmortAdjustValue::Extra:
      return AmortRowValue::Extra;
    case AmortAdjustValue::Rate:
      return AmortRowValue::Rate;
    case AmortAdjustValue::AccrualRate:
      return AmortRowValue::AccrualRate;
  }
  // Reached only for a value outside the four enumerators; it maps to Payment.
  return AmortRowValue::Payment;
}

void CheckAmortAdjustable(const AmortModel& model) {
  if (!model.HasSchedule()) {
    RaiseAmortEditError(amorteditcode::NotCalculated);
  }
  // Checked after the schedule test, so a model without a schedule reports 247 even if its method
  // is Rule of 78.
  if (model.MethodUsed() == FlexAmortSchedule::kRules78) {
    RaiseAmortEditError(amorteditcode::Rules78);
  }
}

AmortAdjustList::AmortAdjustList(const AmortModel::RowList& rows, AmortAdjustValue what,
                                 AdjustSpacing spacing, std::size_t currentRow, int periodsPerYear)
    : m_what(what), m_spacing(spacing), m_periodsPerYear(periodsPerYear) {
  if (periodsPerYear < 1) {
    throw std::invalid_argument("AmortAdjustList: periods per year must be at least 1");
  }
  // With no rows the list stays empty and m_lastRow stays 0; Offer then returns its default and
  // Copy refuses with its own message.
  if (rows.empty()) {
    return;
  }
  m_lastRow = rows.size() - 1;
  // Annual lines share the current row's position in the year: with 12 periods a year and current
  // row 14, rows 2, 14, 26 and so on are listed, and row 0 only when the current row is a multiple
  // of 12.
  const std::size_t current = std::min(currentRow, m_lastRow);
  const auto perYear = static_cast<std::size_t>(periodsPerYear);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (spacing == AdjustSpacing::Annual && k % perYear != current % perYear) {
      continue;
    }
    if (k == current) {
      // m_current is a line index, not a row index; it is set to the line the current row lands
      // on, which the annual filter always keeps.
      m_current = m_lines.size();
    }
    m_lines.push_back({.row = k,
                       .label = rows[k].LabelText(),
                       .date = rows[k].Date,
                       .value = RowValue(rows[k], RowValueOf(what))});
  }
}

bool AmortAdjustList::ValueEditable(std::size_t line) const {
  // Row 0 refuses payment edits but allows rate edits; every later row allows both.
  return m_lines.at(line).row > 0 || !IsPayment(m_what);
}

bool AmortAdjustList::DateEditable(std::size_t line) const {
  return m_lines.at(line).row > 0 && IsPayment(m_what) && m_spacing == AdjustSpacing::Periodic;
}

void AmortAdjustList::SetValue(std::size_t line, double value) {
  if (!ValueEditable(line)) {
    throw std::invalid_argument("AmortAdjustList: the origination row keeps its payments");
  }
  CheckRowValue(RowValueOf(m_what), value);
  AmortAdjustLine& l = m_lines[line];
  l.value = value;
  l.valueEdited = true;
}

void AmortAdjustList::SetDate(std::size_t line, DayNumber date) {
  if (!DateEditable(line)) {
    throw std::invalid_argument("AmortAdjustList: this date is not edited here");
  }
  AmortAdjustLine& l = m_lines[line];
  l.date = date;
  l.dateEdited = true;
}

void AmortAdjustList::SetCurrentLine(std::size_t line) {
  if (line >= m_lines.size()) {
    throw std::out_of_range("AmortAdjustList: no listed line " + std::to_string(line));
  }
  m_current = line;
}

CopyOffer AmortAdjustList::Offer() const {
  if (m_lines.empty()) {
    return {};
  }
  const AmortAdjustLine& current = m_lines[m_current];
  // The offered start period is at least 1, because Copy refuses period 0 and the origination row
  // keeps its payments.
  return {current.value, 0.0, static_cast<std::int32_t>(std::max<std::size_t>(current.row, 1)),
          static_cast<std::int32_t>(m_lines.back().row)};
}

double AmortAdjustList::GrowthFactor(double increasePercent) const {
  // For annual lines the growth is applied once per listed line with one period a year; for
  // periodic lines the periods a year are passed so the percent is spread over them.
  return CopyGrowthFactor(increasePercent, m_spacing == AdjustSpacing::Periodic ? m_periodsPerYear : 1);
}

void AmortAdjustList::Copy(double value, double increasePercent, std::int32_t copyFrom, std::int32_t copyTo) {
  const auto last = static_cast<std::int64_t>(m_lastRow);
  if (m_lines.empty() || copyFrom < 1 || copyTo < copyFrom || copyTo > last) {
    RaiseAmortEditError(amorteditcode::CopyRange, m_lines.empty()
                                                      ? "There are no periods to copy to."
                                                      : "Use periods from 1 to " + std::to_string(last) +
                                                            ", with 'Copy From' not after 'Copy To'.");
  }
  std::vector<std::size_t> targets;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    // Targets are chosen by period, so with annual spacing only the listed rows between the bounds
    // receive values, not every period in the range.
    const auto period = static_cast<std::int64_t>(m_lines[i].row);
    if (period >= copyFrom && period <= copyTo) {
      targets.push_back(i);
    }
  }
  if (targets.empty()) {
    RaiseAmortEditError(amorteditcode::CopyRange, "No period listed lies from " + std::to_string(copyFrom) +
                                                      " to " + std::to_string(copyTo) + ".");
  }
  const double factor = GrowthFactor(increasePercent);
  // Every value is worked out and checked before a line is written.
  std::vector<double> values;
  values.reserve(targets.size());
  double next = value;
  // Each value is the previous one times the factor: 1000 with a factor of 1.05 gives 1000, 1050,
  // 1102.50. A value failing CheckRowValue throws before any line changes.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    CheckRowValue(RowValueOf(m_what), next);
    values.push_back(next);
    next *= factor;
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    AmortAdjustLine& l = m_lines[targets[i]];
    l.value = values[i];
    l.valueEdited = true;
  }
}

void AmortAdjustList::CheckDates(const AmortModel::RowList& rows) const {
  // Edited dates are gathered into an ordered map so each is compared with its neighbours' new
  // dates where they were edited too, and in period order.
  std::map<std::size_t, DayNumber> edited;
  for (const AmortAdjustLine& l : m_lines) {
    if (l.dateEdited) {
      edited[l.row] = l.date;
    }
  }
  const auto dateOf = [&](std::size_t k) {
    const auto it = edited.find(k);
    return it != edited.end() ? it->second : rows[k].Date;
  };
  const auto refuse = [&rows](std::size_t earlier, std::size_t later) {
    RaiseAmortEditError(amorteditcode::DateSequence, "Period " + rows[later].LabelText() +
                                                         " must be dated after period " +
                                                         rows[earlier].LabelText() + ".");
  };
  for (const auto& [k, date] : edited) {
    // k is at least 1 here, since only lines past row 0 can have their date edited, so k - 1 names
    // a real row.
    if (!IsValidDate(date) || date <= dateOf(k - 1)) {
      refuse(k - 1, k);
    }
    if (k + 1 < rows.size() && dateOf(k + 1) <= date) {
      refuse(k, k + 1);
    }
    if (date > FlexAmortSchedule::MaxDate()) {
      RaiseAmortEditError(amorteditcode::DateSequence,
                          "Period " + rows[k].LabelText() + " can be dated no later than 1 January 2079.");
    }
  }
}

void AmortAdjustList::WriteBack(AmortModel::RowList& rows) const {
  // The size test is skipped for an empty list, which writes nothing anyway.
  if (rows.size() != m_lastRow + 1 && !m_lines.empty()) {
    throw std::invalid_argument("AmortAdjustList: the rows are not those listed");
  }
  // Dates are checked before anything is written, so a sequence error leaves the rows as they
  // were.
  CheckDates(rows);
  bool rates = false;
  // A rate set once a year holds for that year: the periods after a listed
  // one, up to the next listed period, take its rate too (a rate is what
  // the loan pays from then on, not an event of one period).
  const bool holdRates = m_spacing == AdjustSpacing::Annual && !IsPayment(m_what);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const AmortAdjustLine& l = m_lines[i];
    FlexAmortRow& row = rows[l.row];
    if (l.dateEdited) {
      row.Date = l.date;
    }
    if (l.valueEdited) {
      WriteRowValue(row, RowValueOf(m_what), l.value);
      rates = rates || !IsPayment(m_what);
      // The held range runs to the next listed row, or past the last row for the last line: with
      // 12 a year and lines at 2, 14, 26, a rate edited at 14 is also written to rows 15 through
      // 25.
      const std::size_t end = i + 1 < m_lines.size() ? m_lines[i + 1].row : m_lastRow + 1;
      for (std::size_t held = l.row + 1; holdRates && held < end; ++held) {
        WriteRowValue(rows[held], RowValueOf(m_what), l.value);
      }
    }
  }
  // MarkRateChanges runs once after all rates are written, and only when some rate value was
  // written.
  if (rates) {
    MarkRateChanges(rows);
  }
}

}  // namespace quandrel
