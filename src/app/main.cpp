// pairnet: learns a network of letters, letter pairs and words from a
// training text and uses it to recognise and correct words.  Started without
// arguments, it asks for a mode on the console.
#include "app/menu.h"

int main() { return pairnet::runMenu(); }
