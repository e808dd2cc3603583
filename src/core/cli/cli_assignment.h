#pragma once

// One LABEL=VALUE of the calc command set on a fresh model:
//   <caption>[#n]=VALUE       a field of the page (by its label), or a list
//                             of the page (NAME=ITEM;ITEM;...)
//   option:<caption>=VALUE    an Options-page item, by its caption or by the
//                             name it is stored under
//   setting:<name>=VALUE      a setting of the calculator's dialog or a global
//                             setting, by its value name (in memory only)
// A bare name that matches no field of the page is tried as a setting too.

#include <span>
#include <string>
#include <vector>

#include "core/calculator/calculator_model.h"
#include "core/catalog/model_catalog.h"
#include "core/cli/cli_calculators.h"
#include "core/cli/cli_session.h"

namespace quandrel {

struct Assignment {
  std::string name;
  std::string value;
};

// A word LABEL=VALUE split at its first "=", the label without blanks
// around it. EUsageError for a word without "=" or without a label.
Assignment SplitAssignment(const std::string& word);

// A field of the Calculator page that was set, for its linked-field rule.
struct FieldChange {
  std::string_view id;
  // "LABEL = VALUE", naming it in notes and errors.
  std::string assignment;
};

// Sets one LABEL=VALUE on the model; a field of the Calculator page is added
// to `changes`, its linked-field rule to run once every value is set.
// EUsageError for a name that matches nothing, a result or weekday field, or
// a value that does not parse; a list the model refuses raises the model's
// numbered error.
void Assign(const CatalogEntry& entry, CalculatorModel& model, Session& session, const Page& page,
            const Assignment& assignment, std::vector<FieldChange>& changes);

// Runs the model's linked-field rule (FieldChanged) of every field set, in
// the order they were given, once all the inputs are set: days typed with a
// start date move the end date from that start date, whatever their order.
// The note a rule gives when a linked field cannot follow is added to
// `notes`; a rule that refuses (a span of dates the days cannot hold) is an
// EUsageError naming the value, so no page is shown with half its inputs
// followed.
void FollowLinkedFields(CalculatorModel& model, std::span<const FieldChange> changes,
                        std::vector<std::string>& notes);

}  // namespace quandrel
