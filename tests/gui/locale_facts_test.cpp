/*
 * Checks that the Qt locale adapter turns a QLocale into the program's LocaleFacts record, and
 * that those facts reach money formatting, field masks, the date layer's weekday names and the
 * clipboard. A data-driven slot compares each fact for seven locales. Other slots follow the
 * German or United States facts through FormatLine, FieldMasks and DayName. InstallLocaleFacts
 * changes weekday names for the whole process, so its slot ends on the C locale and then calls
 * ResetWeekdayNames.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QtTest>

#include "core/foundation/date_arithmetic.h"
#include "core/foundation/masks.h"
#include "core/foundation/text_format.h"
#include "gui/platform/clipboard.h"
#include "gui/platform/qt_locale_facts.h"
#include "gui_test_registry.h"

using quandrel::CurrencyPosition;
using quandrel::LocaleFacts;
using quandrel::NegativeMoneyForm;

// Registers both enums with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// them in the data table of factsOfALocale.
Q_DECLARE_METATYPE(CurrencyPosition)
Q_DECLARE_METATYPE(NegativeMoneyForm)

class LocaleFactsTest : public QObject {
  Q_OBJECT

 private slots:
  // The C locale and en_US must both equal the built-in UnitedStates record. The %m line shows
  // that these facts put a negative amount in parentheses, with the dollar sign and comma
  // grouping.
  void cLocaleAndUnitedStatesGiveTheDesignedFacts() {
    QCOMPARE(quandrel::LocaleFactsFromQLocale(QLocale::c()), LocaleFacts::UnitedStates());
    const LocaleFacts us = quandrel::LocaleFactsFromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(us, LocaleFacts::UnitedStates());
    QCOMPARE(quandrel::FormatLine("%m", {-1234.56}, us), std::string("($1,234.56)"));
  }

  // One row per locale. The order of the << values in each newRow must match the addColumn order,
  // and the column names must match the QFETCH names in factsOfALocale.
  void factsOfALocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<CurrencyPosition>("position");
    QTest::addColumn<NegativeMoneyForm>("negative");
    QTest::addColumn<int>("currencyDecimals");
    QTest::addColumn<QString>("datePicture");
    QTest::addColumn<QString>("sunday");
    QTest::addColumn<int>("country");

    const QString euro = QStringLiteral("\u20AC");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ","
                           << "." << euro << CurrencyPosition::AfterWithSpace << NegativeMoneyForm::MinusFirst
                           << 2 << "dd.mm.yyyy"
                           << "Sonntag" << 49;
    // French groups digits with U+202F, a narrow no-break space, rather than an ASCII space, so
    // the comparison must go through UTF-8 to match.
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "," << QStringLiteral("\u202F")
                           << euro << CurrencyPosition::AfterWithSpace << NegativeMoneyForm::Parentheses << 2
                           << "dd/mm/yyyy"
                           << "dimanche" << 33;
    QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands) << ","
                           << "." << euro << CurrencyPosition::BeforeWithSpace
                           << NegativeMoneyForm::Parentheses << 2 << "dd-mm-yyyy"
                           << "zondag" << 31;
    // The sign is U+2212 in Swedish; the form is still a leading minus.
    QTest::newRow("sv_SE") << QLocale(QLocale::Swedish, QLocale::Sweden) << "," << QStringLiteral("\u00A0")
                           << "kr" << CurrencyPosition::AfterWithSpace << NegativeMoneyForm::MinusFirst << 2
                           << "yyyy-mm-dd" << QStringLiteral("s\u00F6ndag") << 46;
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << "."
                           << QStringLiteral("\u2019") << "CHF" << CurrencyPosition::AfterWithSpace
                           << NegativeMoneyForm::MinusFirst << 2 << "dd.mm.yyyy"
                           << "Sonntag" << 41;
    // The Japanese and Korean rows expect zero currency decimals and the symbol before the amount
    // with no space.
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "."
                           << "," << QStringLiteral("\uFFE5") << CurrencyPosition::Before
                           << NegativeMoneyForm::Parentheses << 0 << "yyyy/mm/dd"
                           << QStringLiteral("\u65E5\u66DC\u65E5") << 81;
    QTest::newRow("ko_KR") << QLocale(QLocale::Korean, QLocale::SouthKorea) << "."
                           << "," << QStringLiteral("\u20A9") << CurrencyPosition::Before
                           << NegativeMoneyForm::Parentheses << 0 << "yyyy.mm.dd"
                           << QStringLiteral("\uC77C\uC694\uC77C") << 82;
  }

  // Each fact is compared on its own so that a failure names the field. The std::string facts are
  // turned into QString from UTF-8, which lets the non-ASCII separators and day names compare
  // equal.
  void factsOfALocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(QString, symbol);
    QFETCH(CurrencyPosition, position);
    QFETCH(NegativeMoneyForm, negative);
    QFETCH(int, currencyDecimals);
    QFETCH(QString, datePicture);
    QFETCH(QString, sunday);
    QFETCH(int, country);

    const LocaleFacts facts = quandrel::LocaleFactsFromQLocale(locale);
    QCOMPARE(QString::fromStdString(facts.decimalSeparator), decimal);
    QCOMPARE(QString::fromStdString(facts.thousandsSeparator), thousands);
    QCOMPARE(QString::fromStdString(facts.currencySymbol), symbol);
    QCOMPARE(facts.currencyPosition, position);
    QCOMPARE(facts.negativeMoney, negative);
    QCOMPARE(facts.currencyDecimals, currencyDecimals);
    QCOMPARE(QString::fromStdString(facts.shortDatePicture), datePicture);
    QCOMPARE(QString::fromStdString(facts.weekdayNames[0]), sunday);
    // Brace-initialised to int so that QCOMPARE compares two values of the same type.
    QCOMPARE(int{facts.countryCode}, country);
  }

  // With the German facts, %14.2m pads -1234.5 to 14 characters: "-1.234,50 €" is 11 characters,
  // so three spaces lead. DateFromDMY(5, 1, 2024) is 5 January, written through the dd.mm.yyyy
  // picture as 05.01.2024.
  void germanFactsDriveMasksAndMoney() {
    const LocaleFacts facts = quandrel::LocaleFactsFromQLocale(QLocale(QLocale::German, QLocale::Germany));
    const quandrel::FieldMasks masks(facts);
    QCOMPARE(masks.CurrencyMask, std::string("##,###,###.##CC"));
    QCOMPARE(quandrel::FormatLine("%14.2m", {-1234.5}, facts), std::string("   -1.234,50 \u20AC"));
    QCOMPARE(masks.DateText(quandrel::DateFromDMY(5, 1, 2024)), std::string("05.01.2024"));
  }

  // Kenya and AnyTerritory both give 1, while Canada gives 2.
  void unknownTerritoryIsTheUnitedStatesCode() {
    QCOMPARE(int{quandrel::CountryCodeForTerritory(QLocale::Kenya)}, 1);
    QCOMPARE(int{quandrel::CountryCodeForTerritory(QLocale::AnyTerritory)}, 1);
    QCOMPARE(int{quandrel::CountryCodeForTerritory(QLocale::Canada)}, 2);
  }

  // DateFromDMY takes day, month and year, so friday is 5 January 2024. Installing German facts
  // renames it, and installing the C locale brings back the English name before the names are
  // reset for later slots.
  void installGivesTheWeekdayNamesToTheDateLayer() {
    const quandrel::DayNumber friday = quandrel::DateFromDMY(5, 1, 2024);
    quandrel::InstallLocaleFacts(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(quandrel::DayName(friday), std::string("Freitag"));
    quandrel::InstallLocaleFacts(QLocale::c());
    QCOMPARE(quandrel::DayName(friday), std::string("Friday"));
    quandrel::ResetWeekdayNames();
  }

  // The text holds CRLF line ends and a euro sign, and the clipboard must give back the same UTF-8
  // text unchanged. Setting an empty string must leave the clipboard empty rather than keeping the
  // earlier text.
  void clipboardKeepsTheTextAndItsLineEnds() {
    const std::string text = "Compound Interest\r\n\r\nBetrag:  1.234,50 \u20AC\r\n";
    quandrel::SetClipboardText(text);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(text.c_str()));
    quandrel::SetClipboardText("");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
  }
};

// Registers the class with the GUI test runner. The moc include supplies the Q_OBJECT code for a
// class defined in a .cpp file.
QUANDREL_GUI_TEST(LocaleFactsTest);
#include "locale_facts_test.moc"
