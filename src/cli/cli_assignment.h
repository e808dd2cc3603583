#pragma once

// The LABEL=VALUE inputs of the calc command, set on a fresh model:
//   <caption>[#n]=VALUE       a field of the page (by its label), or a list
//                             of the page (NAME=ITEM;ITEM;...)
//   option:<caption>=VALUE    an Options-page item, by its caption or by the
//                             name it is stored under
//   setting:<name>=VALUE      a setting of the calculator's dialog or a global
//                             setting, by its value name (in memory only)
// A bare name that matches no field of the page is tried as a setting too.
//
// The user's values are the last word. Every input is found and parsed
// before anything is set; then the fields and settings are set in the order
// given, then the linked-field rules of the fields set run in that order,
// then the lists are put in. A value given is never replaced: an input that
// names what another input already named, a rule or a list that would change
// a value the user also gave, and a list the model would not take exactly as
// given are usage errors naming what disagrees, so no calculation runs on
// values other than the ones given, whatever their order.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_calculators.h"
#include "cli/cli_session.h"
#include "core/calculator/calculator_model.h"
#include "core/catalog/model_catalog.h"
#include "core/foundation/settings_store.h"

namespace quandrel {

struct Assignment {
  std::string name;
  std::string value;
};

// A word LABEL=VALUE split at its first "=", the label without blanks
// around it. EUsageError for a word without "=" or without a label.
Assignment SplitAssignment(const std::string& word);

// One input found and parsed, not yet set.
struct ResolvedInput {
  enum class Kind : std::uint8_t { Field, Setting, List };
  Kind kind = Kind::Field;
  // "LABEL = VALUE" with the label it was matched to, naming it in notes and
  // errors.
  std::string assignment;
  // What it names, as messages write it: a field's label, "option:...", a
  // setting's value name or a list's name.
  std::string label;

  // A field of the page, of the options record or of a dialog's record.
  CalculationRecord* record = nullptr;
  std::size_t index = 0;
  FieldValue value{};
  // A field of the Calculator page, whose linked-field rule runs.
  bool linked = false;

  // A global setting, by its place in the settings store's list.
  std::size_t setting = 0;
  std::string text;

  // A list, its items as given (trailing items that only mark the end of a
  // list with an end mark left out).
  const ListInputSpec* list = nullptr;
  std::vector<ListItem> items;
};

// Finds and parses one LABEL=VALUE. EUsageError for a name that matches
// nothing, a result or weekday field, or a value that does not parse or fit
// (a list's item after its end mark, a key given twice included).
ResolvedInput ResolveInput(const CatalogEntry& entry, CalculatorModel& model, const Page& page,
                           const Assignment& assignment);

// Sets every input as the header says. The note a linked-field rule gives
// when a linked field cannot follow (the days would move a date out of the
// calendar) is added to `notes`; a rule that refuses (a span of dates the
// days cannot hold) is an EUsageError naming the value. A list the model
// refuses raises the model's numbered error.
void ApplyInputs(CalculatorModel& model, Session& session, std::span<const ResolvedInput> inputs,
                 std::vector<std::string>& notes);

}  // namespace quandrel
