// The Amortization Schedule's settings and detail dialogs as a user works
// them: the calculation settings, the balloon, fees and interest-only
// editors, and the account and loan details before Save and the report.

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <functional>

#include "core/loans/amort_model.h"
#include "core/loans/schedule_exception.h"
#include "gui/loans/amort_settings_dialog.h"
#include "gui/loans/amort_value_dialogs.h"
#include "gui/loans/loan_details_dialog.h"
#include "gui/platform/modal_dialogs.h"
#include "gui/shell/main_window.h"
#include "gui_test_program.h"
#include "gui_test_registry.h"

using namespace quandrel;
using namespace quandrel::testing;

namespace {

namespace s = amort_setting;

// Every dialog run through RunModal meets `step` in the user's place; the
// dialog ends as the step left it (Rejected unless OK closed it).
class UserPlays {
 public:
  // Installs a handler that every RunModal dialog goes through. It shows the dialog and makes it
  // the active window, so that setFocus and the QApplication::focusWidget checks inside `step` see
  // real focus. It then runs the step, hides the dialog and returns whatever result the step left.
  // If no button closed the dialog, that result is the default Rejected.
  explicit UserPlays(std::function<void(QDialog&)> step) {
    SetDialogHandler([step = std::move(step)](QDialog& dialog) {
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      step(dialog);
      dialog.hide();
      return dialog.result();
    });
  }
  // Clears the handler so that a later dialog cannot reach a step whose by-reference captures have
  // gone out of scope. Copying is deleted because each copy would clear the one shared handler
  // when it was destroyed.
  ~UserPlays() { SetDialogHandler(nullptr); }
  UserPlays(const UserPlays&) = delete;
  UserPlays& operator=(const UserPlays&) = delete;
};

// Selecting all first makes the typed text replace the field's content instead of inserting into
// it. Tab then moves focus on, as a user leaving the field would, so any handling the field does
// when focus leaves (case, width, formatting) happens before the next step.
void TypeOver(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// Looks the button up by its object name and clicks it. The button is assumed to exist: a wrong
// name dereferences null instead of failing the comparison.
void Press(QDialog& dialog, const char* button) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A numbered message as the error box shows it.
QString Shown(int code, const QString& rule) {
  // Builds the code's message from ScheduleErrors, then two "\r" and the rule text, all passed
  // through MessageBoxText. The result is in the same form p.LastMessage() reports, so the two
  // compare whole.
  return MessageBoxText(Q(std::string(ScheduleErrors().Message(code))) + QStringLiteral("\r\r") + rule);
}

// The source tree's shipped help, beside this test.
QString SourceDataFolder() {
  // Resolved from this source file's own directory (tests/gui), two levels up to the tree's data
  // folder. The test therefore finds the help wherever it is run from.
  return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
}

}  // namespace

class AmortSettingsDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Seeds four settings away from their defaults, plus one non-calculation setting. Checks that
  // each of the twelve combos shows the seeded value: PointsPaidHow 3 shows the third item
  // "Amortized", ShortPeriodCalc 1 shows the first item "Prorated", and TwiceMonthlyDays 12 shows
  // the last of 13 items. It then changes five combos, presses OK, and checks that only those five
  // values moved.
  void settingsShowEachSettingAsItsListAndOkCopiesThemBack() {
    GuiProgram p;
    CalculationRecord settings = DefaultAmortSettings();
    settings.SetInteger(s::PointsPaidHow, 3);
    settings.SetInteger(s::ShortPeriodCalc, 1);
    settings.SetFlag(s::USRule, true);
    settings.SetChoice(s::TwiceMonthlyDays, 12);
    settings.SetInteger(s::BalloonPeriod, 48);  // not a calculation setting: never touched
    const CalculationRecord before = settings;

    UserPlays user([&](QDialog& d) {
      auto& dialog = static_cast<AmortSettingsDialog&>(d);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Amortization Schedule Settings"));
      struct Expected {
        std::string_view id;
        QString label;
        int items;
        QString current;
      };
      const Expected shown[] = {
          {s::RateBasis, QStringLiteral("Rate Basis?:"), 6, QStringLiteral("Ordinary")},
          {s::Acceleration, QStringLiteral("Loan Acceleration Method?:"), 3,
           QStringLiteral("No Acceleration")},
          {s::PointsPaidHow, QStringLiteral("&Points Paid How?:"), 3, QStringLiteral("Amortized")},
          {s::LastPeriodAdjust, QStringLiteral("Last Period Adjusting Method?:"), 3,
           QStringLiteral("Increase Payment")},
          {s::USRule, QStringLiteral("Apply US Rule?:"), 2, QStringLiteral("True")},
          {s::TwiceMonthlyDays, QStringLiteral("Twice Monthly Days?:"), 13, QStringLiteral("2nd & 4th Fri.")},
          {s::WeekendAdjust, QStringLiteral("Weekend Adjustment Method?:"), 4,
           QStringLiteral("No Adjustment")},
          {s::LastDayOfMonth, QStringLiteral("Last Day of Month Adjustment?:"), 2, QStringLiteral("Adjust")},
          {s::OddDaysPaidWhen, QStringLiteral("Odd Days Interest Paid When?:"), 4,
           QStringLiteral("With Origination")},
          {s::OddDaysCalc, QStringLiteral("Odd Days Interest Calculation?:"), 6,
           QStringLiteral("Simple 360")},
          {s::ShortPeriodPaidHow, QStringLiteral("Short Period Interest Paid How?:"), 3,
           QStringLiteral("Reduce First")},
          {s::ShortPeriodCalc, QStringLiteral("Short Period Interest Calculation?:"), 3,
           QStringLiteral("Prorated")},
      };
      // An exact count proves that the dialog holds no combo beyond the twelve rows listed above.
      QCOMPARE(dialog.findChildren<QComboBox*>().size(), qsizetype(std::size(shown)));
      for (const Expected& c : shown) {
        QComboBox* combo = dialog.Choice(c.id);
        QVERIFY2(combo != nullptr, c.id.data());
        QCOMPARE(combo->count(), c.items);
        QCOMPARE(combo->currentText(), c.current);
        // Each label is named "l" plus the setting id. Checking its buddy proves that the label's
        // mnemonic (such as &Points) moves focus to that setting's combo.
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("l") + Q(std::string(c.id)));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), c.label);
        QCOMPARE(label->buddy(), combo);
      }
      KeepScreenshot(&dialog, QStringLiteral("amort_settings_model"));

      dialog.Choice(s::PointsPaidHow)->setCurrentIndex(1);     // "With First"
      dialog.Choice(s::ShortPeriodCalc)->setCurrentIndex(2);   // "Simple 365"
      dialog.Choice(s::RateBasis)->setCurrentIndex(4);         // "Actual/365"
      dialog.Choice(s::USRule)->setCurrentIndex(0);            // "False"
      dialog.Choice(s::LastPeriodAdjust)->setCurrentIndex(2);  // "Reduce Interest"
      Press(dialog, "btnOK");
    });
    QVERIFY(AmortSettingsDialog::Edit(nullptr, settings));
    // Integer settings are stored as the index plus one: index 1 gives 2, and index 2 of
    // ShortPeriodCalc gives 3. Choice settings such as RateBasis and LastPeriodAdjust store the
    // index itself, and the USRule flag stores index 0 as false.
    QCOMPARE(settings.Integer(s::PointsPaidHow), 2);
    QCOMPARE(settings.Integer(s::ShortPeriodCalc), 3);
    QCOMPARE(settings.Choice(s::RateBasis), 4);
    QCOMPARE(settings.Flag(s::USRule), false);
    QCOMPARE(settings.Choice(s::LastPeriodAdjust), 2);
    // Copies the five edited values back from `before`. Whole-record equality then proves that
    // every other value, including the untouched BalloonPeriod of 48, came through unchanged.
    CalculationRecord unchangedRest = settings;
    for (const std::string_view id :
         {s::PointsPaidHow, s::ShortPeriodCalc, s::RateBasis, s::USRule, s::LastPeriodAdjust}) {
      const std::size_t i = unchangedRest.IndexOf(id);
      unchangedRest.Value(i) = before.Value(i);
    }
    QVERIFY(unchangedRest == before);
  }

  // Edit returns whether the record changed, not which button closed the dialog. OK with nothing
  // changed returns false, and so does Cancel after two combos were moved. In both cases the
  // record still equals the copy taken before.
  void settingsOkWithoutAChangeAndCancelLeaveTheRecord() {
    GuiProgram p;
    CalculationRecord settings = DefaultAmortSettings();
    const CalculationRecord before = settings;
    {
      UserPlays user([](QDialog& d) { Press(d, "btnOK"); });
      QVERIFY(!AmortSettingsDialog::Edit(nullptr, settings));
    }
    QVERIFY(settings == before);
    {
      UserPlays user([](QDialog& d) {
        auto& dialog = static_cast<AmortSettingsDialog&>(d);
        dialog.Choice(s::WeekendAdjust)->setCurrentIndex(3);
        dialog.Choice(s::PointsPaidHow)->setCurrentIndex(2);
        Press(dialog, "btnCancel");
      });
      QVERIFY(!AmortSettingsDialog::Edit(nullptr, settings));
    }
    QVERIFY(settings == before);
  }

  // A stored value outside a combo's list shows no selection (index -1). Pressing OK after
  // changing another setting must keep such values as they were, not overwrite them from the empty
  // combo. WeekendAdjust is read back raw through Value().integer.
  void aSettingOutsideItsListShowsNoChoiceAndIsKept() {
    GuiProgram p;
    CalculationRecord settings = DefaultAmortSettings();
    settings.SetChoice(s::WeekendAdjust, 9);   // set by a program, not one of the four
    settings.SetInteger(s::PointsPaidHow, 0);  // codes start at 1
    UserPlays user([](QDialog& d) {
      auto& dialog = static_cast<AmortSettingsDialog&>(d);
      QCOMPARE(dialog.Choice(s::WeekendAdjust)->currentIndex(), -1);
      QCOMPARE(dialog.Choice(s::PointsPaidHow)->currentIndex(), -1);
      dialog.Choice(s::OddDaysCalc)->setCurrentIndex(5);
      Press(dialog, "btnOK");
    });
    QVERIFY(AmortSettingsDialog::Edit(nullptr, settings));
    QCOMPARE(settings.Value(settings.IndexOf(s::WeekendAdjust)).integer, 9);
    QCOMPARE(settings.Integer(s::PointsPaidHow), 0);
    QCOMPARE(settings.Choice(s::OddDaysCalc), 5);
  }

  // Table-driven over the three value editors. Each editor opens with its fields at 0, takes typed
  // text, and returns true on OK. Reopening then shows the stored number formatted: "1,250.5" is
  // stored as 1250.5 and shown as "$1,250.50". Pressing OK again without a change returns false
  // and leaves the record equal.
  void eachValueEditorStoresWhatIsTypedAndShowsItNextTime() {
    GuiProgram p;
    struct Entry {
      std::string_view id;
      QString typed;
      QString shownNextTime;
      double stored;
    };
    struct Case {
      bool (*edit)(QWidget*, CalculationRecord&);
      QString objectName;
      QString caption;
      QString screenshot;
      std::vector<Entry> entries;
    };
    const Case cases[] = {
        {&EditBalloon,
         QStringLiteral("frmBalloon"),
         QStringLiteral("Balloon Information"),
         QStringLiteral("amort_balloon"),
         {{s::BalloonPeriod, QStringLiteral("120"), QStringLiteral("120"), 120},
          {s::BalloonAmount, QStringLiteral("25000"), QStringLiteral("$25,000.00"), 25000}}},
        {&EditOneTimeFees,
         QStringLiteral("frmOneTimeFees"),
         QStringLiteral("One Time Fees"),
         QStringLiteral("amort_one_time_fees"),
         {{s::OneTimeFees, QStringLiteral("1,250.5"), QStringLiteral("$1,250.50"), 1250.5}}},
        {&EditInterestOnly,
         QStringLiteral("frmInterestOnly"),
         QStringLiteral("Initial Interest Only"),
         QStringLiteral("amort_interest_only"),
         {{s::InterestOnlyPeriods, QStringLiteral("24"), QStringLiteral("24"), 24}}},
    };
    for (const Case& c : cases) {
      // A fresh default record for each case keeps one editor's stored values from leaking into
      // the next case.
      CalculationRecord settings = DefaultAmortSettings();
      {
        UserPlays user([&](QDialog& d) {
          QCOMPARE(d.objectName(), c.objectName);
          QCOMPARE(d.windowTitle(), c.caption);
          auto& dialog = static_cast<AmortValueDialog&>(d);
          for (const Entry& e : c.entries) {
            // Field returns a MaskedNumberEdit whose value() is optional; a default record shows
            // exactly 0 rather than an empty value.
            QVERIFY(dialog.Field(e.id)->value() == std::optional<double>(0));
            TypeOver(dialog.Field(e.id), e.typed);
          }
          KeepScreenshot(&dialog, c.screenshot);
          Press(dialog, "btnOK");
        });
        QVERIFY(c.edit(nullptr, settings));
      }
      for (const Entry& e : c.entries) {
        const FieldValue& value = settings.Value(settings.IndexOf(e.id));
        // The field spec's type picks which member of the stored value holds it: Int32 fields use
        // `.integer`, the others `.number`.
        QCOMPARE(settings.Spec(e.id).type == FieldType::Int32 ? value.integer : value.number, e.stored);
      }
      const CalculationRecord stored = settings;
      UserPlays user([&](QDialog& d) {
        auto& dialog = static_cast<AmortValueDialog&>(d);
        for (const Entry& e : c.entries) {
          QCOMPARE(dialog.Field(e.id)->text(), e.shownNextTime);
        }
        Press(dialog, "btnOK");
      });
      QVERIFY(!c.edit(nullptr, settings));  // OK without a change
      QVERIFY(settings == stored);
    }
    // None of the three round trips may raise any message box.
    QVERIFY(p.messages.empty());
  }

  // Each case types one bad value, with good values in the other fields, and presses OK. The
  // message must appear, the dialog must stay open, and focus must return to the bad field. After
  // Cancel the record must be untouched, good values included. "(75)" is refused with the same "0
  // or more" rule as "-100", so parentheses read as a negative amount. A lone "-" is not a number
  // at all and gets the plain prompt without a code.
  void aValueTheEngineWouldRefuseKeepsTheEditorOpen() {
    GuiProgram p;
    struct Case {
      bool (*edit)(QWidget*, CalculationRecord&);
      std::string_view id;
      QString typed;
      QString message;
    };
    const Case cases[] = {
        {&EditBalloon, s::BalloonPeriod, QStringLiteral("-6"),
         Shown(250, QStringLiteral("The field \"Balloon Period Number :\" takes 0 or more."))},
        {&EditBalloon, s::BalloonAmount, QStringLiteral("-100"),
         Shown(250, QStringLiteral("The field \"Final Balloon Amount :\" takes 0 or more."))},
        {&EditOneTimeFees, s::OneTimeFees, QStringLiteral("(75)"),
         Shown(250, QStringLiteral("The field \"Total of all one time fees?:\" takes 0 or more."))},
        {&EditInterestOnly, s::InterestOnlyPeriods, QStringLiteral("-1"),
         Shown(250,
               QStringLiteral("The field \"Number of initial interest only periods?:\" takes 0 or more."))},
        {&EditBalloon, s::BalloonAmount, QStringLiteral("-"),
         QStringLiteral("Please enter a valid number for \"Final Balloon Amount :\".")},
    };
    for (const Case& c : cases) {
      CalculationRecord settings = DefaultAmortSettings();
      const CalculationRecord before = settings;
      // Cleared per case so that LastMessage belongs to this case alone.
      p.messages.clear();
      UserPlays user([&](QDialog& d) {
        auto& dialog = static_cast<AmortValueDialog&>(d);
        // Balloon fields are walked even for the fees and interest-only dialogs. Field returns
        // null for an id not on the current dialog, hence the null check before typing.
        for (const FieldSpec& field : BalloonEditor().fields) {
          if (MaskedNumberEdit* other = dialog.Field(field.id); other != nullptr && field.id != c.id) {
            TypeOver(other, QStringLiteral("36"));  // a good value beside the bad one
          }
        }
        TypeOver(dialog.Field(c.id), c.typed);
        Press(dialog, "btnOK");
        QCOMPARE(p.LastMessage(), c.message);
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), dialog.Field(c.id));
        Press(dialog, "btnCancel");
      });
      QVERIFY(!c.edit(nullptr, settings));
      QVERIFY(settings == before);  // not even the good value
    }
  }

  // Typing is capped and stored values are checked. "123456" keeps only four digits ("1234"), and
  // typing "9999999999" keeps nine integer digits ("$999,999,999.00"). A wider value written by a
  // program is shown in full, but OK refuses it with code 251 and focuses that field, so nothing
  // is saved.
  void nothingWiderThanAFieldIsTypedOrKept() {
    GuiProgram p;
    CalculationRecord settings = DefaultAmortSettings();
    settings.SetReal(s::BalloonAmount, 5e9);  // written by a program: wider than the field
    const CalculationRecord before = settings;
    UserPlays user([&](QDialog& d) {
      auto& dialog = static_cast<AmortValueDialog&>(d);
      TypeOver(dialog.Field(s::BalloonPeriod), QStringLiteral("123456"));
      QCOMPARE(dialog.Field(s::BalloonPeriod)->text(), QStringLiteral("1234"));
      QCOMPARE(dialog.Field(s::BalloonAmount)->text(), QStringLiteral("$5,000,000,000.00"));  // shown whole
      Press(dialog, "btnOK");
      QCOMPARE(p.LastMessage(),
               Shown(251, QStringLiteral(
                              "The field \"Final Balloon Amount :\" can hold at most 999,999,999.99.")));
      QCOMPARE(QApplication::focusWidget(), dialog.Field(s::BalloonAmount));
      TypeOver(dialog.Field(s::BalloonAmount), QStringLiteral("9999999999"));
      QCOMPARE(dialog.Field(s::BalloonAmount)->text(), QStringLiteral("$999,999,999.00"));
      Press(dialog, "btnCancel");
    });
    QVERIFY(!EditBalloon(nullptr, settings));
    QVERIFY(settings == before);
  }

  // Seeds the account name and the loan properties in the settings, then types a city, an address,
  // a lowercase state and a nine-digit block number. The state comes back as "IL" and the block
  // number is cut to eight characters. On OK the values must reach the model's account and loan
  // details, the settings' account city, and the backend under the Amortization Schedule key.
  void loanDetailsStoreTheAccountAndPropertyAndRefillFromTheSettings() {
    GuiProgram p;
    AmortModel model(p.services);
    p.settings.SetAccountFirstName("Mary");
    p.settings.SetAccountLastName("Jones");
    p.settings.SetCurrentKey(kAmortTitle);
    p.settings.WriteString("Collateral", "House");
    p.settings.WriteString("Property City", "Peoria");

    UserPlays user([&](QDialog& d) {
      auto& dialog = static_cast<LoanDetailsDialog&>(d);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Non Financial Account and Loan Details"));
      QCOMPARE(dialog.DetailsGroup()->title(), QStringLiteral(" Account Details "));
      QCOMPARE(dialog.LoanGroup()->title(), QStringLiteral(" Loan Details "));
      QCOMPARE(dialog.Field(AccountField::FirstName)->text(), QStringLiteral("Mary"));
      QCOMPARE(dialog.PropertyField(LoanPropertyField::Collateral)->text(), QStringLiteral("House"));
      QCOMPARE(dialog.PropertyField(LoanPropertyField::City)->text(), QStringLiteral("Peoria"));
      for (const LoanPropertyFieldInfo& info : LoanPropertyFields()) {
        QCOMPARE(dialog.PropertyField(info.id)->maxLength(), int(info.maxLength));
      }
      TypeOver(dialog.Field(AccountField::City), QStringLiteral("Springfield"));
      TypeOver(dialog.PropertyField(LoanPropertyField::Address), QStringLiteral("12 Oak St"));
      TypeOver(dialog.PropertyField(LoanPropertyField::State), QStringLiteral("il"));
      TypeOver(dialog.PropertyField(LoanPropertyField::BlockNo), QStringLiteral("123456789"));
      // The uppercasing and the eight-character cut happen while typing, so the stored values
      // below are already in this form.
      QCOMPARE(dialog.PropertyField(LoanPropertyField::State)->text(), QStringLiteral("IL"));
      QCOMPARE(dialog.PropertyField(LoanPropertyField::BlockNo)->text(), QStringLiteral("12345678"));
      KeepScreenshot(&dialog, QStringLiteral("amort_loan_details"));
      Press(dialog, "btnOK");
    });
    QVERIFY(LoanDetailsDialog::Edit(nullptr, p.settings, model));
    QVERIFY(p.messages.empty());
    QCOMPARE(model.Account().FirstName, std::string("Mary"));
    QCOMPARE(model.Account().City, std::string("Springfield"));
    QCOMPARE(p.settings.AccountCity(), std::string("Springfield"));
    QCOMPARE(model.LoanDetails().Collateral, std::string("House"));
    QCOMPARE(model.LoanDetails().PropertyAddress, std::string("12 Oak St"));
    QCOMPARE(model.LoanDetails().PropertyState, std::string("IL"));
    QCOMPARE(model.LoanDetails().BlockNo, std::string("12345678"));
    const std::string key = std::string(kSettingsRootKey) + "\\Amortization Schedule";
    QVERIFY(p.backend.ReadString(key, "Property Address") == std::optional<std::string>("12 Oak St"));
    QVERIFY(p.backend.ReadString(key, "Block No") == std::optional<std::string>("12345678"));

    // A loaded loan's details stand in the model; the dialog opens with the
    // last values entered in it, and with the loan's own borrower.
    model.LoanDetails().PropertyAddress = "9 Elm Rd";
    // The dialog's first name comes from the model's account, so this "Zed" in the settings must
    // not appear; "Mary" is expected below.
    p.settings.SetAccountFirstName("Zed");
    UserPlays next([&](QDialog& d) {
      auto& dialog = static_cast<LoanDetailsDialog&>(d);
      QCOMPARE(dialog.PropertyField(LoanPropertyField::Address)->text(), QStringLiteral("12 Oak St"));
      QCOMPARE(dialog.Field(AccountField::FirstName)->text(), QStringLiteral("Mary"));
      Press(dialog, "btnCancel");
    });
    // Clears the recorded writes so the check after the Cancel sees only what this second Edit
    // wrote, which must be nothing.
    p.backend.ClearChanges();
    QVERIFY(!LoanDetailsDialog::Edit(nullptr, p.settings, model));
    QVERIFY(p.backend.Changes().empty());
    QCOMPARE(model.LoanDetails().PropertyAddress, std::string("9 Elm Rd"));
  }

  // Clear must empty every line edit. OK is then refused until the first name holds more than
  // blanks: the empty name and the "   " name each add one error. Each refusal keeps the dialog
  // open, puts focus on First Name, and writes nothing to the backend. Once "Bob" is accepted, the
  // cleared Phone1 and Other Collateral are stored empty.
  void clearEmptiesEveryFieldAndTheFirstNameIsRequired() {
    GuiProgram p;
    AmortModel model(p.services);
    model.Account().FirstName = "Ann";
    model.Account().Phone1 = "309-555-0123";
    p.settings.SetCurrentKey(kAmortTitle);
    p.settings.WriteString("Other Collateral", "Boat");
    p.backend.ClearChanges();

    UserPlays user([&](QDialog& d) {
      auto& dialog = static_cast<LoanDetailsDialog&>(d);
      QCOMPARE(dialog.Field(AccountField::Phone1)->text(), QStringLiteral("309-555-0123"));
      Press(dialog, "btnClear");
      for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
      }
      Press(dialog, "btnOK");
      QCOMPARE(p.LastMessage(), QStringLiteral("First Name is Required"));
      QCOMPARE(p.messages.back().first, MessageKind::Error);
      QVERIFY(dialog.isVisible());
      QCOMPARE(QApplication::focusWidget(), dialog.Field(AccountField::FirstName));
      QVERIFY(p.backend.Changes().empty());

      TypeOver(dialog.Field(AccountField::FirstName), QStringLiteral("   "));
      Press(dialog, "btnOK");
      // "   " counts as no name, so a second error is added instead of the dialog closing.
      QCOMPARE(p.messages.size(), std::size_t{2});  // blanks are no name either
      TypeOver(dialog.Field(AccountField::FirstName), QStringLiteral("Bob"));
      Press(dialog, "btnOK");
    });
    QVERIFY(LoanDetailsDialog::Edit(nullptr, p.settings, model));
    QCOMPARE(p.messages.size(), std::size_t{2});
    QCOMPARE(model.Account().FirstName, std::string("Bob"));
    QCOMPARE(model.Account().Phone1, std::string());
    QCOMPARE(model.LoanDetails().OtherCollateral, std::string());
    // The cleared property is written as an empty string, not left out: the backend holds "" under
    // its name.
    QVERIFY(p.backend.ReadString(std::string(kSettingsRootKey) + "\\Amortization Schedule",
                                 "Other Collateral") == std::optional<std::string>(""));
  }

  // A Lot No written by hand is two characters over the field's eight. It is shown whole, but OK
  // names the field, focuses it and writes nothing, even though a last name was typed. Comparing
  // with a default AccountRecord after Cancel shows that the model's account was not filled
  // either.
  void aStoredPropertyTooLongIsNamedAndNothingIsStored() {
    GuiProgram p;
    AmortModel model(p.services);
    p.settings.SetAccountFirstName("Ann");
    p.settings.SetCurrentKey(kAmortTitle);
    p.settings.WriteString("Lot No", "1234567890");  // by hand: two more than the field holds
    p.backend.ClearChanges();
    UserPlays user([&](QDialog& d) {
      auto& dialog = static_cast<LoanDetailsDialog&>(d);
      QCOMPARE(dialog.PropertyField(LoanPropertyField::LotNo)->text(), QStringLiteral("1234567890"));
      TypeOver(dialog.Field(AccountField::LastName), QStringLiteral("Lee"));
      Press(dialog, "btnOK");
      QCOMPARE(p.LastMessage(), QStringLiteral("The field \"Lot No:\" can hold at most 8 characters."));
      QCOMPARE(QApplication::focusWidget(), dialog.PropertyField(LoanPropertyField::LotNo));
      QVERIFY(p.backend.Changes().empty());
      Press(dialog, "btnCancel");
    });
    QVERIFY(!LoanDetailsDialog::Edit(nullptr, p.settings, model));
    QVERIFY(p.backend.Changes().empty());
    QCOMPARE(model.Account(), AccountRecord{});
  }

  void everyFieldAndButtonOfTheDialogsHasItsFieldHelp() {
    GuiProgram p;
    // The dialogs get their help from the main window they belong to.
    PrinterFont font(p.settings);
    // The dialogs are built parented to a real MainWindow that reads help from SourceDataFolder(),
    // so What's This text can come from the shipped help.
    MainWindow main({p.services, font, SourceDataFolder()});
    AmortModel model(p.services);
    const CalculationRecord settings = DefaultAmortSettings();
    AmortSettingsDialog settingsDialog(settings, &main);
    AmortValueDialog balloon(BalloonEditor(), settings, p.facts, &main);
    AmortValueDialog fees(OneTimeFeesEditor(), settings, p.facts, &main);
    AmortValueDialog interestOnly(InterestOnlyEditor(), settings, p.facts, &main);
    LoanDetailsDialog details(p.settings, model, &main);
    int withContext = 0;
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{&settingsDialog, &balloon, &fees, &interestOnly, &details}) {
      for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // Only widgets with a helpContext above zero are checked; each of them must carry
        // non-empty What's This text. The count below keeps the test from passing when no widget
        // has a context at all.
        if (widget->property("helpContext").toInt() > 0) {
          ++withContext;
          QVERIFY2(!widget->whatsThis().isEmpty(), qPrintable(widget->objectName()));
        }
      }
    }
    QVERIFY(withContext > 0);
  }
};

QUANDREL_GUI_TEST(AmortSettingsDialogsTest);
#include "amort_settings_dialogs_test.moc"
