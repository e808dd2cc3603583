#pragma once

// The application root: every calculator of the catalog registered with the
// launcher. A calculator with a window of its own is listed in the .cpp; all
// others open the generic window over their model.

namespace quandrel {

class CalculatorLauncher;

void RegisterCalculators(CalculatorLauncher& launcher);

}  // namespace quandrel
