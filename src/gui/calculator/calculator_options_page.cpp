/*
 * Builds the Options page and keeps its radio buttons and the options record in step. Build places
 * the two radio groups side by side, then the local defaults' grid, then one group box per named
 * option group, with a stretch kept last so that groups added later through AddGroup land above
 * it. A click on any radio button re-runs ApplyEnablingRule. ShowRule and ReadRule move the
 * opening rule between the record and the buttons. Build must run before any other method, because
 * the widget pointers are null until then.
 */
#include "gui/calculator/calculator_options_page.h"

#include <map>
#include <utility>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/calculator/calculator_page_builder.h"
#include "gui/calculator/field_binder.h"

namespace quandrel {
namespace {

// Passes the explicit length, so the view need not be null-terminated.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The group must already have its layout (Build creates one just before), because layout() is used
// directly.
QRadioButton* AddRadio(const QString& text, const char* objectName, QGroupBox* group) {
  auto* radio = new QRadioButton(text, group);
  radio->setObjectName(QString::fromLatin1(objectName));
  group->layout()->addWidget(radio);
  return radio;
}

}  // namespace

// Parenting to the page deletes this object with the page widget.
CalculatorOptionsPage::CalculatorOptionsPage(QWidget* page, FieldBinder& optionFields)
    : QObject(page), m_page(page), m_optionFields(optionFields) {}

void CalculatorOptionsPage::Build(const CalculatorModel& model, CalculatorPageBuilder& builder) {
  m_layout = new QVBoxLayout(m_page);
  auto* openGroup = new QGroupBox(QStringLiteral(" &When calculator opens use : "), m_page);
  new QVBoxLayout(openGroup);
  m_rbLastCalc = AddRadio(QStringLiteral("Last entered calculation"), "rbLastCalc", openGroup);
  m_rbDefaults = AddRadio(QStringLiteral("Defaults"), "rbDefaults", openGroup);

  m_defaultsGroup = new QGroupBox(QStringLiteral(" &Defaults are : "), m_page);
  new QVBoxLayout(m_defaultsGroup);
  m_rbLocal = AddRadio(QStringLiteral("Local"), "rbLocal", m_defaultsGroup);
  m_rbGlobal = AddRadio(QStringLiteral("Global"), "rbGlobal", m_defaultsGroup);
  m_rbPublisher = AddRadio(QStringLiteral("Publisher's"), "rbPublisher", m_defaultsGroup);

  auto* top = new QHBoxLayout;
  top->addWidget(openGroup);
  top->addWidget(m_defaultsGroup);
  m_layout->addLayout(top);

  m_localGroup = new QGroupBox(QStringLiteral("Local Defaults"), m_page);
  m_localGroup->setObjectName(QStringLiteral("gbLocalDefaults"));
  auto* grid = new QGridLayout(m_localGroup);
  grid->setHorizontalSpacing(16);
  grid->setColumnStretch(1, 1);
  m_layout->addWidget(m_localGroup);
  // The stretch must stay the last item: AddGroup inserts at count() - 1 to go just above it.
  m_layout->addStretch(1);

  // The local defaults in their group, the options of each named group in a
  // group of its own ("Other Option(s)").
  const auto fields = model.Options.localDefaults.Fields();
  int row = 0;
  // The keys are views into the field table's group strings. A group's grid keeps its own row
  // counter, separate from `row` of the local defaults.
  std::map<std::string_view, std::pair<QGridLayout*, int>> groups;  // the group's grid and next row
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldSpec& spec = fields[i];
    if (spec.group.empty()) {
      // Fields are laid out one at a time, so ungrouped and grouped fields can alternate in table
      // order and each still lands in its own grid at its own next row.
      row = builder.LayOutFields(fields.subspan(i, 1), grid, row, m_localGroup);
      continue;
    }
    // operator[] default-constructs {nullptr, 0}, so the first field of a group creates its box
    // and starts it at row 0.
    auto& [box, next] = groups[spec.group];
    if (box == nullptr) {
      QString name = QStringLiteral("gb");
      // Only letters and digits are kept: "Other Option(s)" becomes "gbOtherOptions".
      for (const QChar c : Q(spec.group)) {
        if (c.isLetterOrNumber()) {
          name += c;
        }
      }
      // Groups are created in the order their first field appears in the table.
      QGroupBox* group = AddGroup(Q(spec.group), name.toUtf8().constData());
      box = new QGridLayout(group);
      box->setHorizontalSpacing(16);
      box->setColumnStretch(1, 1);
    }
    // A check box carries its caption; any other option has its label.
    next = builder.LayOutFields(fields.subspan(i, 1), box, next, box->parentWidget());
  }
  // `row` stays 0 when no ungrouped field produced a row, for example when there are none or all
  // of them are Weekday fields.
  if (row == 0) {
    m_localGroup->hide();  // no local defaults: the page keeps the opening rule
  }

  // clicked fires only on user clicks, not on setChecked, so ShowRule has to apply the rule
  // itself.
  for (QRadioButton* radio : {m_rbLastCalc, m_rbDefaults, m_rbLocal, m_rbGlobal, m_rbPublisher}) {
    connect(radio, &QRadioButton::clicked, this, [this] { ApplyEnablingRule(); });
  }
}

QGroupBox* CalculatorOptionsPage::AddGroup(const QString& title, const char* objectName) {
  auto* group = new QGroupBox(title, m_page);
  group->setObjectName(QString::fromUtf8(objectName));
  m_layout->insertWidget(m_layout->count() - 1, group);
  return group;
}

// Enables the defaults' choices only while Defaults is checked, and the local defaults only while
// Local is also checked.
void CalculatorOptionsPage::ApplyEnablingRule() {
  const bool defaults = m_rbDefaults->isChecked();
  m_defaultsGroup->setEnabled(defaults);
  for (QRadioButton* radio : {m_rbLocal, m_rbGlobal, m_rbPublisher}) {
    radio->setEnabled(defaults);
  }
  const bool local = defaults && m_rbLocal->isChecked();
  m_localGroup->setEnabled(local);
  // Only ungrouped option fields follow the rule; the fields in the named option groups stay
  // enabled.
  m_optionFields.ForEach([local](const FieldSpec& spec, QWidget* widget) {
    if (spec.group.empty()) {
      widget->setEnabled(local);
    }
  });
}

void CalculatorOptionsPage::ReadRule(OptionsRecord& options) const {
  // Any state other than Defaults reads as LastEntered, and when neither Local nor Global is
  // checked the source falls through to Publisher.
  options.openWith = m_rbDefaults->isChecked() ? OpenWith::Defaults : OpenWith::LastEntered;
  options.defaultsFrom = m_rbLocal->isChecked()    ? DefaultsFrom::Local
                         : m_rbGlobal->isChecked() ? DefaultsFrom::Global
                                                   : DefaultsFrom::Publisher;
}

void CalculatorOptionsPage::ShowRule(const OptionsRecord& options) {
  (options.openWith == OpenWith::LastEntered ? m_rbLastCalc : m_rbDefaults)->setChecked(true);
  // The three defaults' radio buttons share one group box, so checking one unchecks the others.
  switch (options.defaultsFrom) {
    case DefaultsFrom::Local:
      m_rbLocal->setChecked(true);
      break;
    case DefaultsFrom::Global:
      m_rbGlobal->setChecked(true);
      break;
    case DefaultsFrom::Publisher:
      m_rbPublisher->setChecked(true);
      break;
  }
  // Needed because setChecked above emits no clicked signal.
  ApplyEnablingRule();
}

}  // namespace quandrel
