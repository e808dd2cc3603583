/*
 * Drives the global settings dialog through its widgets and checks what reaches the settings
 * store. Each test builds a Program whose memory backend forgets the writes made while it was set
 * up, so Changes() tells whether the dialog wrote anything, and whose message boxes land in
 * errors. The widget helpers cast a field's widget to the kind that field is shown with. Type
 * enters text as a user would: it selects the old text, types, and tabs away. The tests check the
 * values the dialog opens with, then press OK, Defaults and Cancel, and finally accept with a
 * refused value.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <vector>

#include "core/foundation/memory_settings_backend.h"
#include "core/foundation/system_facts.h"
#include "gui/platform/message_boxes.h"
#include "gui/shell/global_settings_dialog.h"
#include "gui/widgets/masked_number_edit.h"
#include "gui_test_registry.h"

using namespace quandrel;
using G = GlobalField;

namespace {

// A fresh user's settings in memory, the C (United States) locale and
// message boxes recorded instead of shown.
struct Program {
  MemorySettingsBackend backend;
  // The user name given here is what the Preparer field shows for a fresh user, as
  // opensWithTheStoredValues checks.
  FixedSystemFacts system{"Ann Smith", "", std::filesystem::temp_directory_path() / "quandrel-gui-tests"};
  SettingsStore settings{backend, system};
  std::vector<QString> errors;

  Program() {
    // Set before any dialog is built, because the expected texts such as "0.0000" and
    // "$250,000.50" depend on this locale's separators.
    QLocale::setDefault(QLocale::c());
    SetMessageHandler([this](QWidget*, MessageKind, const QString& text) { errors.push_back(text); });
    // Forgets what was written while the members were set up, so that later Changes() holds only
    // the dialog's own writes.
    backend.ClearChanges();
  }
  // Drops the handler, because its lambda captures this Program and must not outlive it.
  ~Program() { SetMessageHandler(nullptr); }
};

// Each helper returns nullptr when the field is shown by a widget of another kind.
QComboBox* Combo(const GlobalSettingsDialog& d, G field) {
  return qobject_cast<QComboBox*>(d.Field(field));
}
MaskedNumberEdit* Number(const GlobalSettingsDialog& d, G field) {
  return qobject_cast<MaskedNumberEdit*>(d.Field(field));
}
QLineEdit* Text(const GlobalSettingsDialog& d, G field) {
  return qobject_cast<QLineEdit*>(d.Field(field));
}

void Type(QLineEdit* edit, const QString& text) {
  // The old text is selected so the typed text replaces it. The Tab that follows moves the focus
  // away, so whatever happens when a field is left has run before the next step.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace

class GlobalSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheStoredValues() {
    Program p;
    // Rate basis 4 stored here is shown as "Actual/365" below.
    p.settings.SetDefaultDaysPerYear(4);
    p.settings.SetDefaultCompounding(compounding::Quarterly);
    p.settings.SetDefaultAnnualRate(7.0);
    GlobalSettingsDialog dialog(p.settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Global Settings"));
    QCOMPARE(dialog.Pages()->count(), 3);
    QCOMPARE(Combo(dialog, G::DaysPerYear)->currentText(), QStringLiteral("Actual/365"));
    QCOMPARE(Combo(dialog, G::Compounding)->currentText(), QStringLiteral("Quarterly"));
    QCOMPARE(Combo(dialog, G::Compounding)->maxVisibleItems(), 12);
    QCOMPARE(Combo(dialog, G::PointsAre)->currentText(), QStringLiteral("With First"));
    // For a fresh user, no item of this six-item list is selected.
    QCOMPARE(Combo(dialog, G::InterestRateIs)->currentIndex(), -1);
    QCOMPARE(Combo(dialog, G::InterestRateIs)->count(), 6);
    // The annual rate of 7.0 stored above is not shown: the field opens at zero.
    QCOMPARE(Number(dialog, G::AnnualRate)->text(), QStringLiteral("0.0000"));
    QCOMPARE(Number(dialog, G::InitialAmount)->text(), QStringLiteral("$0.00"));
    QCOMPARE(Text(dialog, G::Preparer)->text(), QStringLiteral("Ann Smith"));
    QVERIFY(dialog.Button(QStringLiteral("btnBrowseData")) != nullptr);
    QVERIFY(dialog.Button(QStringLiteral("btnBrowseDatabase")) != nullptr);
  }

  void okStoresWhatWasEnteredAndTheNextOpeningShowsIt() {
    Program p;
    {
      GlobalSettingsDialog dialog(p.settings);
      dialog.show();
      // The Compounding list is indexed by the compounding value itself. The DaysPerYear list is
      // not: its index 1 is stored as 4.
      Combo(dialog, G::Compounding)->setCurrentIndex(compounding::Daily);
      Combo(dialog, G::DaysPerYear)->setCurrentIndex(1);
      Combo(dialog, G::StartingDate)->setCurrentIndex(3);
      Type(Number(dialog, G::BusinessUse), QStringLiteral("60"));
      Type(Number(dialog, G::PricePerUnits), QStringLiteral("1,000"));
      Type(Number(dialog, G::InitialAmount), QStringLiteral("250,000.50"));
      Type(Number(dialog, G::FirstInterestRate), QStringLiteral("6.875"));
      Type(Number(dialog, G::AnnualRate), QStringLiteral("9"));
      Type(Text(dialog, G::Preparer), QStringLiteral("Jo Brown"));
      // The result is made Rejected first, so the comparison after the click shows that OK
      // accepted the dialog rather than leaving an earlier result in place.
      dialog.setResult(QDialog::Rejected);
      QTest::mouseClick(dialog.Button(QStringLiteral("btnOK")), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The dialog was destroyed at the end of the block, so these checks see only what OK stored.
    QVERIFY(p.errors.empty());
    QCOMPARE(p.settings.DefaultCompounding(), compounding::Daily);
    QCOMPARE(p.settings.DefaultDaysPerYear(), 4);  // Actual/365 is rate basis 4
    QCOMPARE(p.settings.DefaultStartingDate(), 3);
    QCOMPARE(p.settings.DefaultBusinessUse(), 60);
    QCOMPARE(p.settings.DefaultPricePerUnits(), 1000);
    QCOMPARE(p.settings.DefaultLoanAmount(), 250000.50);
    QCOMPARE(p.settings.DefaultFirstInterestRate(), 6.875);
    QCOMPARE(p.settings.Preparer(), std::string("Jo Brown"));
    QCOMPARE(p.settings.DefaultAnnualRate(), 0.0);  // never stored from here

    // A user's settings store read afresh from the same backend.
    SettingsStore again(p.backend, p.system);
    // This dialog reads a store built afresh over the same backend, so what it shows comes from
    // what the backend holds.
    GlobalSettingsDialog reopened(again);
    QCOMPARE(Combo(reopened, G::Compounding)->currentText(), QStringLiteral("Daily"));
    QCOMPARE(Combo(reopened, G::DaysPerYear)->currentText(), QStringLiteral("Actual/365"));
    // The amount was typed without a currency sign and comes back with "$" and grouping.
    QCOMPARE(Number(reopened, G::InitialAmount)->text(), QStringLiteral("$250,000.50"));
    QCOMPARE(Number(reopened, G::AnnualRate)->text(), QStringLiteral("0.0000"));
  }

  void defaultsShowThePublishersValuesAndOnlyOkStoresThem() {
    Program p;
    {
      GlobalSettingsDialog dialog(p.settings);
      QTest::mouseClick(dialog.Button(QStringLiteral("btnDefaults")), Qt::LeftButton);
      QCOMPARE(Combo(dialog, G::StartingDate)->currentText(), QStringLiteral("First this month"));
      QCOMPARE(Combo(dialog, G::DepreciationMethod)->currentText(), QStringLiteral("200% DB"));
      QCOMPARE(Text(dialog, G::DataPath)->text(), QString());
      // The same dialog showed the publisher's defaults but is cancelled here. The empty change
      // list below proves that Defaults by itself writes nothing.
      QTest::mouseClick(dialog.Button(QStringLiteral("btnCancel")), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(p.backend.Changes().empty());

    GlobalSettingsDialog dialog(p.settings);
    QTest::mouseClick(dialog.Button(QStringLiteral("btnDefaults")), Qt::LeftButton);
    dialog.accept();
    QCOMPARE(p.settings.DataPath(), std::string());
    QCOMPARE(p.settings.DatabasePath(), std::string());
    // "First this month", shown after Defaults, is stored as 2.
    QCOMPARE(p.settings.DefaultStartingDate(), 2);
  }

  void aRefusedValueKeepsTheDialogOpenAndStoresNothing() {
    Program p;
    GlobalSettingsDialog dialog(p.settings);
    dialog.show();
    Combo(dialog, G::Compounding)->setCurrentIndex(compounding::Annually);
    // A business use percentage of 150 is refused.
    Type(Number(dialog, G::BusinessUse), QStringLiteral("150"));
    // Moves away from the refused field's page, so the check below can see the dialog turn back to
    // it.
    dialog.Pages()->setCurrentIndex(0);
    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(p.errors.size(), std::size_t{1});
    QVERIFY2(p.errors.front().contains(QStringLiteral("Business Use Pct?:")), qPrintable(p.errors.front()));
    QCOMPARE(dialog.Pages()->currentIndex(), 2);  // the page of the refused field
    QVERIFY(p.backend.Changes().empty());
    // Annually was picked too, yet compounding keeps its fresh-user value, Monthly: a refusal
    // stores no field at all.
    QCOMPARE(p.settings.DefaultCompounding(), compounding::Monthly);
  }
};

// Registers the class under its class name and under its source name, global_settings_test.
QUANDREL_GUI_TEST(GlobalSettingsTest);
#include "global_settings_test.moc"
