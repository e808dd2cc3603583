#pragma once

// CalculatorOptionsPage: the Options page of a calculator window. At its top
// " &When calculator opens use : " (Last entered calculation, Defaults) and
// " &Defaults are : " (Local, Global, Publisher's); below them the local
// defaults in their group (hidden when the calculator has none) and a group
// box per option group of the local defaults' table ("Other Option(s)"),
// then the groups a calculator adds. The defaults' choices and the local
// defaults are enabled only while they apply (Defaults; Local).

#include <QObject>

#include "core/calculator/calculator_model.h"

class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace quandrel {

class CalculatorPageBuilder;
class FieldBinder;

class CalculatorOptionsPage : public QObject {
  Q_OBJECT

 public:
  // `optionFields` is the binder of the page's fields; it must outlive the
  // page.
  CalculatorOptionsPage(QWidget* page, FieldBinder& optionFields);

  // Lays the page out for the model's local defaults.
  void Build(const CalculatorModel& model, CalculatorPageBuilder& builder);
  // A group box below the local defaults, above the stretch at the end.
  QGroupBox* AddGroup(const QString& title, const char* objectName);

  // The opening rule between the radio buttons and the options record.
  void ShowRule(const OptionsRecord& options);
  void ReadRule(OptionsRecord& options) const;

 private:
  void ApplyEnablingRule();

  QWidget* m_page;
  FieldBinder& m_optionFields;
  QVBoxLayout* m_layout = nullptr;
  QRadioButton* m_rbLastCalc = nullptr;
  QRadioButton* m_rbDefaults = nullptr;
  QRadioButton* m_rbLocal = nullptr;
  QRadioButton* m_rbGlobal = nullptr;
  QRadioButton* m_rbPublisher = nullptr;
  QGroupBox* m_defaultsGroup = nullptr;
  QGroupBox* m_localGroup = nullptr;
};

}  // namespace quandrel
