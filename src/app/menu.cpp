#include "app/menu.h"

#include "frontends/batch_mode.h"
#include "frontends/console_mode.h"
#include "frontends/create_network.h"
#include "network/messages.h"

namespace pairnet {

int runMenu(Console& console) {
  console.say(msg::kModePrompt);
  int choice = 0;
  // Formatted extraction: leading white space skipped, the rest of the line
  // stays unread for the mode.  Overflow and non-numbers read as no choice.
  if (!(console.in() >> choice)) return 1;
  switch (choice) {
    case 1:
      createNetwork(console);
      break;
    case 2:
      useCommandLine(console);
      break;
    case 3:
      useWithFile(console);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace pairnet
