#pragma once

// Widgets bound to the fields of a record: the binder makes each field's
// widget from its spec (masked number, date, drop-down list, check box, text,
// read-only memo), moves values both ways between the widgets and a record,
// and tells when the user edited a field. Calculator pages, the Options page
// and a calculator's dialogs all use it.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/calculator/calculation_record.h"
#include "core/foundation/locale_facts.h"
#include "core/foundation/masks.h"

class QLabel;
class QWidget;

namespace quandrel {

// A page field that holds no value the model can take: the action stops with
// this message and the field gets the focus.
class EFieldInput : public std::runtime_error {
 public:
  EFieldInput(const std::string& message, QWidget* field) : std::runtime_error(message), m_field(field) {}
  QWidget* Field() const { return m_field; }

 private:
  QPointer<QWidget> m_field;
};

class FieldBinder : public QObject {
  Q_OBJECT

 public:
  FieldBinder(const LocaleFacts& facts, const FieldMasks& masks, QObject* parent = nullptr);

  // Makes the field's widget (object name "oed", "ded", "cbx", "cb" or "mem"
  // followed by the id), binds it and replaces its designed mask by the
  // locale's where the field allows it.
  QWidget* MakeWidget(const FieldSpec& spec, QWidget* parent);
  // The field's label ("l" + id), with the widget as its buddy.
  static QLabel* MakeLabel(const FieldSpec& spec, const QString& caption, QWidget* buddy, QWidget* parent);
  // Binds a widget made elsewhere.
  void Bind(const FieldSpec& spec, QWidget* widget);

  QWidget* Widget(std::string_view id) const;
  bool Empty() const { return m_bound.empty(); }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [id, bound] : m_bound) {
      visit(*bound.spec, bound.widget);
    }
  }

  // Every bound field into a copy of the record, which replaces the record
  // only when every field held a value (EFieldInput otherwise).
  void ReadInto(CalculationRecord& record) const;
  // One field into the record. A date is taken as it stands, even when it is
  // not a date (a linked-field rule checks it).
  void ReadField(CalculationRecord& record, std::string_view id) const;
  // Every bound field from the record; the fields' change signals are not
  // reported as edits meanwhile.
  void ShowFrom(const CalculationRecord& record);
  void ShowField(const CalculationRecord& record, std::string_view id);
  bool Showing() const { return m_showing > 0; }

 signals:
  // The user changed a field: a number left with a new value, a valid date
  // typed or stepped, another item chosen, a box checked or cleared.
  void fieldEdited(const QString& id);

 private:
  struct Bound {
    const FieldSpec* spec = nullptr;
    QWidget* widget = nullptr;
  };
  void Read(const Bound& bound, CalculationRecord& record, std::size_t index) const;
  void Show(const Bound& bound, const CalculationRecord& record, std::size_t index);
  void ReportEdits(const FieldSpec& spec, QWidget* widget);

  const LocaleFacts& m_facts;
  const FieldMasks& m_masks;
  std::map<std::string, Bound, std::less<>> m_bound;
  int m_showing = 0;
};

}  // namespace quandrel
