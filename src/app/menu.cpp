#include "app/menu.h"

#include <istream>
#include <ostream>

#include "app/console.h"
#include "app/messages.h"
#include "frontends/batch_mode.h"
#include "frontends/console_mode.h"
#include "network/create_network.h"

namespace pairnet {

int runMenu() {
  consoleOut() << msg::kModePrompt;
  consoleOut().flush();
  int choice = 0;
  // Formatted extraction: leading white space skipped, the rest of the line
  // stays unread for the mode.  Overflow and non-numbers read as no choice.
  if (!(consoleIn() >> choice)) return 1;
  switch (choice) {
    case 1:
      createNetwork();
      break;
    case 2:
      useCommandLine();
      break;
    case 3:
      useWithFile();
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace pairnet
