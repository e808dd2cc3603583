/*
 * Makes each calculator field's widget from its FieldSpec and keeps a map from field id to spec
 * and widget. It also copies values both ways between those widgets and a CalculationRecord.
 * MakeWidget builds a widget and binds it, and binding connects the widget's change signal to
 * fieldEdited. ReadInto, ReadField, ShowFrom and ShowField find a record's fields by id in that
 * map and leave unbound fields alone. While values are being shown, a depth counter held by
 * ShowingScope stops the widgets' own change signals from being reported as edits.
 */
#include "gui/calculator/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/calculator/typed_value.h"
#include "core/foundation/date_arithmetic.h"
#include "gui/widgets/date_edit.h"
#include "gui/widgets/masked_number_edit.h"

namespace quandrel {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The prefix follows the widget MakeWidget makes: a Sentence text field gets "lbl", a Memo "mem",
// and other text fields and numbers "oed".
std::string ObjectNameFor(const FieldSpec& spec) {
  switch (spec.type) {
    case FieldType::Choice:
      return "cbx" + std::string(spec.id);
    case FieldType::Date:
      return "ded" + std::string(spec.id);
    case FieldType::Boolean:
      return "cb" + std::string(spec.id);
    case FieldType::Text:
      if (spec.kind == FieldKind::Sentence) {
        return "lbl" + std::string(spec.id);
      }
      return (spec.kind == FieldKind::Memo ? "mem" : "oed") + std::string(spec.id);
    default:
      return "oed" + std::string(spec.id);
  }
}

// Marks a transfer onto the widgets for its duration.
class ShowingScope {
 public:
  // A depth count rather than a flag: when one scope ends, an enclosing scope still keeps the
  // marking.
  explicit ShowingScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~ShowingScope() { --m_depth; }
  ShowingScope(const ShowingScope&) = delete;
  ShowingScope& operator=(const ShowingScope&) = delete;

 private:
  int& m_depth;
};

}  // namespace

FieldBinder::FieldBinder(const LocaleFacts& facts, const FieldMasks& masks, QObject* parent)
    : QObject(parent), m_facts(facts), m_masks(masks) {}

QWidget* FieldBinder::MakeWidget(const FieldSpec& spec, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (spec.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
    case FieldType::Int32: {
      auto* edit = new MaskedNumberEdit(spec.mask, m_facts, parent);
      // A read-only number takes focus only by click, so Tab passes over it.
      edit->setReadOnly(spec.IsReadOnly());
      if (spec.IsReadOnly()) {
        edit->setFocusPolicy(Qt::ClickFocus);
      }
      if (spec.maskKind) {
        // The locale's mask replaces the designed one only when the spec names a mask kind and
        // FieldMasks has a replacement for that kind.
        if (auto mask = m_masks.ReplacementMask(*spec.maskKind)) {
          edit->setMask(*mask);
        }
      }
      widget = edit;
      break;
    }
    case FieldType::Date: {
      auto* edit = new DateEdit(parent);
      edit->setTwoDigitYearWindow(spec.twoDigitYearWindow);
      edit->setReadOnly(spec.IsReadOnly());
      if (auto mask = m_masks.ReplacementMask(MaskedField::Date)) {
        edit->setDatePicture(*mask);
      }
      widget = edit;
      break;
    }
    case FieldType::Choice: {
      auto* combo = new QComboBox(parent);
      for (std::string_view item : ItemsOf(spec)) {
        combo->addItem(Q(item));
      }
      combo->setMaxVisibleItems(combo->count());  // drops down every item
      widget = combo;
      break;
    }
    case FieldType::Boolean:
      widget = new QCheckBox(Q(spec.caption), parent);
      break;
    case FieldType::Text:
      if (spec.kind == FieldKind::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::ClickFocus);
        widget = memo;
      } else if (spec.kind == FieldKind::Sentence) {
        auto* sentence = new QLabel(parent);
        sentence->setAlignment(Qt::AlignCenter);
        sentence->setMinimumHeight(sentence->fontMetrics().height() + 4);  // a line before there is text
        sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
        widget = sentence;
      } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(spec.IsReadOnly());
        // A maxLength of 0 leaves QLineEdit's own limit in place.
        if (spec.maxLength > 0) {
          edit->setMaxLength(static_cast<int>(spec.maxLength));
        }
        widget = edit;
      }
      break;
  }
  widget->setObjectName(Q(ObjectNameFor(spec)));
  widget->setProperty("helpContext", spec.helpContext);
  // Binding comes last, so the setup calls above run before any signal is connected and report
  // nothing.
  Bind(spec, widget);
  return widget;
}

QLabel* FieldBinder::MakeLabel(const FieldSpec& spec, const QString& caption, QWidget* buddy,
                               QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QStringLiteral("l") + Q(spec.id));
  label->setBuddy(buddy);
  return label;
}

void FieldBinder::Bind(const FieldSpec& spec, QWidget* widget) {
  // Binding an id again replaces the map entry, but the earlier widget stays connected to
  // fieldEdited.
  m_bound[std::string(spec.id)] = Bound{&spec, widget};
  ReportEdits(spec, widget);
}

void FieldBinder::ReportEdits(const FieldSpec& spec, QWidget* widget) {
  const QString id = Q(spec.id);
  const auto report = [this, id] {
    // Changes made by ShowFrom or ShowField run inside a ShowingScope and are dropped here.
    if (m_showing == 0) {
      emit fieldEdited(id);
    }
  };
  // Text fields and memos match none of these casts and so report no edits.
  if (auto* number = qobject_cast<MaskedNumberEdit*>(widget)) {
    connect(number, &MaskedNumberEdit::valueEdited, this, report);
  } else if (auto* date = qobject_cast<DateEdit*>(widget)) {
    connect(date, &DateEdit::dateChanged, this, report);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::currentIndexChanged, this, report);
  } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    connect(box, &QCheckBox::toggled, this, report);
  }
}

QWidget* FieldBinder::Widget(std::string_view id) const {
  const auto found = m_bound.find(id);
  return found == m_bound.end() ? nullptr : found->second.widget;
}

void FieldBinder::Read(const Bound& bound, CalculationRecord& record, std::size_t index) const {
  const FieldSpec& spec = *bound.spec;
  FieldValue& value = record.Value(index);
  // The caption without its accelerator marker names the field in the messages.
  const std::string label = StripAccelerator(record.Captions[index]);
  switch (spec.type) {
    case FieldType::Double:
    case FieldType::Single:
    case FieldType::ExtendedReal:
    case FieldType::Int32: {
      // The entry field reads its text under the mask it shows, so only the
      // value is left to check.
      const TypedValueCheck check =
          CheckTypedNumber(spec, {static_cast<MaskedNumberEdit*>(bound.widget)->value(), std::nullopt});
      // Each problem becomes an EFieldInput that carries the widget so it can take the focus.
      // Inside ReadInto, that exception leaves the caller's record unchanged.
      switch (check.problem) {
        case TypedValueProblem::None:
          break;
        case TypedValueProblem::TooLarge:
          throw EFieldInput("The number for \"" + label + "\" is too large.", bound.widget);
        case TypedValueProblem::OutsideRange:
          throw EFieldInput("Please enter a number from " + std::to_string(check.limits.range.low) + " to " +
                                std::to_string(check.limits.range.high) + " for \"" + label + "\".",
                            bound.widget);
        case TypedValueProblem::NotKept:
          throw EFieldInput("The number for \"" + label +
                                "\" cannot be kept exactly; please enter one with "
                                "fewer digits.",
                            bound.widget);
        default:
          throw EFieldInput("Please enter a valid number for \"" + label + "\".", bound.widget);
      }
      // An Int32 field keeps the integer. Other number types keep the double, and ExtendedReal
      // also keeps the extended value.
      if (spec.type == FieldType::Int32) {
        value.integer = check.value.integer;
      } else {
        value.number = check.value.number;
        if (spec.type == FieldType::ExtendedReal) {
          value.extended = check.value.extended;
        }
      }
      break;
    }
    case FieldType::Date: {
      const DayNumber date = static_cast<DateEdit*>(bound.widget)->date();
      // The message states the accepted range as the first and last day numbers written in the
      // locale's date picture.
      if (!IsValidDate(date)) {
        throw EFieldInput("Please enter a valid date for \"" + label + "\" (from " +
                              m_masks.DateText(kFirstDayNumber) + " to " + m_masks.DateText(kLastDayNumber) +
                              ").",
                          bound.widget);
      }
      value.integer = date;
      break;
    }
    case FieldType::Choice:
      // When nothing is chosen, the index -1 is stored as it is.
      value.integer = static_cast<QComboBox*>(bound.widget)->currentIndex();
      break;
    case FieldType::Boolean:
      value.integer = static_cast<QCheckBox*>(bound.widget)->isChecked() ? 1 : 0;
      break;
    case FieldType::Text:
      // Only a line edit is read back; a Sentence label shows output.
      if (auto* edit = qobject_cast<QLineEdit*>(bound.widget)) {
        value.text = edit->text().toStdString();
      }
      break;
  }
}

void FieldBinder::Show(const Bound& bound, const CalculationRecord& record, std::size_t index) {
  const FieldSpec& spec = *bound.spec;
  const FieldValue& value = record.Value(index);
  switch (spec.type) {
    case FieldType::Double:
    case FieldType::Single:
      static_cast<MaskedNumberEdit*>(bound.widget)->setValue(value.number);
      break;
    case FieldType::ExtendedReal:
      // The edit shows a double, so the extended value is narrowed for display.
      static_cast<MaskedNumberEdit*>(bound.widget)->setValue(static_cast<double>(value.extended));
      break;
    case FieldType::Int32:
      static_cast<MaskedNumberEdit*>(bound.widget)->setValue(value.integer);
      break;
    case FieldType::Date:
      static_cast<DateEdit*>(bound.widget)->setDate(value.integer);
      break;
    case FieldType::Choice: {
      auto* combo = static_cast<QComboBox*>(bound.widget);
      // An index outside the list clears the choice instead of picking a wrong item.
      combo->setCurrentIndex(value.integer >= 0 && value.integer < combo->count() ? value.integer : -1);
      break;
    }
    case FieldType::Boolean:
      static_cast<QCheckBox*>(bound.widget)->setChecked(value.integer != 0);
      break;
    case FieldType::Text:
      if (auto* memo = qobject_cast<QPlainTextEdit*>(bound.widget)) {
        memo->setPlainText(QString::fromStdString(value.text));
      } else if (auto* sentence = qobject_cast<QLabel*>(bound.widget)) {
        sentence->setText(QString::fromStdString(value.text));
      } else if (auto* edit = qobject_cast<QLineEdit*>(bound.widget)) {
        edit->setText(QString::fromStdString(value.text));
      }
      break;
  }
}

void FieldBinder::ReadInto(CalculationRecord& record) const {
  // All fields are read into a copy, so an EFieldInput thrown partway through leaves the record as
  // it was. For example, if field 3 of 5 is out of range, the values already read from fields 1
  // and 2 are discarded along with the copy.
  CalculationRecord taken = record;
  for (std::size_t i = 0; i < taken.Size(); ++i) {
    const auto found = m_bound.find(taken.Fields()[i].id);
    // Memos are output only and are never read back.
    if (found != m_bound.end() && found->second.spec->kind != FieldKind::Memo) {
      Read(found->second, taken, i);
    }
  }
  // Called once all fields are in the copy, before the copy replaces the record.
  taken.RefreshWeekdayNames();
  record = std::move(taken);
}

void FieldBinder::ReadField(CalculationRecord& record, std::string_view id) const {
  const auto found = m_bound.find(id);
  // An id with no bound widget is ignored.
  if (found == m_bound.end()) {
    return;
  }
  if (found->second.spec->type == FieldType::Date) {
    // A linked date may be invalid for now: the model checks it.
    record.SetDate(id, static_cast<DateEdit*>(found->second.widget)->date());
    return;
  }
  // Every other type goes through Read, so it is checked and may throw EFieldInput.
  Read(found->second, record, record.IndexOf(id));
}

void FieldBinder::ShowFrom(const CalculationRecord& record) {
  // Marks the transfer so that the widgets' change signals are not reported as edits.
  ShowingScope showing(m_showing);
  for (std::size_t i = 0; i < record.Size(); ++i) {
    const auto found = m_bound.find(record.Fields()[i].id);
    if (found != m_bound.end()) {
      Show(found->second, record, i);
    }
  }
}

void FieldBinder::ShowField(const CalculationRecord& record, std::string_view id) {
  ShowingScope showing(m_showing);
  const auto found = m_bound.find(id);
  if (found != m_bound.end()) {
    Show(found->second, record, record.IndexOf(id));
  }
}

}  // namespace quandrel
