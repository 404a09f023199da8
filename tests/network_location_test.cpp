// Where a command finds the network it is not given: the order of the
// places, what counts as found at each, and the message when none is; then
// the same through the built program, for every command that reads a
// network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/environment.h"
#include "cli/network_location.h"
#include "support/cat_car_network.h"
#include "support/program_run.h"
#include "support/working_directory.h"

namespace pairnet {
namespace {
namespace fs = std::filesystem;
using cli::Environment;
using cli::locateNetwork;
using cli::NetworkLocation;
using namespace testing_support;

// The places of one case, all under a scratch folder: the current folder
// (the scratch working directory), a home, an XDG data home and two
// installed defaults.
struct Places {
  // The fields are initialised in the order they are declared, not in the order written here. home
  // and xdg must therefore stay declared before homeNetwork and xdgNetwork, which are built from
  // them; otherwise those paths would be joined onto folders not yet constructed.
  explicit Places(const ScratchDir& dir)
      : home(dir.ioFile("home")),
        xdg(dir.ioFile("xdg")),
        homeNetwork((home / ".local/share/pairnet/Network.txt").string()),
        xdgNetwork((xdg / "pairnet/Network.txt").string()),
        installedA(dir.ioFile("prefix-a/share/pairnet/Network.txt").string()),
        installedB(dir.ioFile("prefix-b/share/pairnet/Network.txt").string()) {}
  fs::path home;
  fs::path xdg;
  // Kept as a string because the located path is compared with it exactly, character by character.
  std::string homeNetwork;
  std::string xdgNetwork;
  std::string installedA;
  std::string installedB;
};

// Makes the missing parent folders first, since opening an output file does not create them. The
// stream is a temporary, so the file is written and closed when the statement ends, before anyone
// looks for it.
void createFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "Nodes: 0\nLinks: 0\nFamily: 0 end\n";
}

// Builds an Environment that answers from a map instead of the process's variables, so a case does
// not depend on the machine. A name missing from the map gives nullopt, while a name mapped to ""
// gives an empty string; the cases need that difference between unset and empty. The map is moved
// into the lambda, so the result outlives the arguments.
Environment environmentOf(std::map<std::string, std::string> variables, std::vector<std::string> installed) {
  return {[variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
            // The map looks up by std::string, so the string_view is turned into one first.
            const auto found = variables.find(std::string(name));
            if (found == variables.end()) return std::nullopt;
            return found->second;
          },
          std::move(installed)};
}

// Each case fills some places, sets some variables and checks which one place is taken. A path
// that is named, by argument or by $PAIRNET_NETWORK, is taken even when no such file exists; the
// other places count only when they hold a file.
TEST(NetworkLocation, TakesTheNamedFileOrElseTheFirstPlaceThatHasOne) {
  // What exists, what is set, and what is taken; a place is written as its
  // name in Places ("here" is Network.txt in the current folder).
  struct Case {
    const char* name;
    // nullopt means that the command line names no network, which lets the search begin.
    std::optional<std::string> given;
    std::map<std::string, std::string> variables;  // values may name "HOME" or "XDG" for those folders
    std::vector<std::string> existing;             // "here", "home", "xdg", "installedA", "installedB"
    std::string taken;                             // a place's name, or a literal path
  };
  // With a network in each place, the answer depends on the order of the places alone.
  const std::vector<std::string> everywhere = {"here", "home", "xdg", "installedA", "installedB"};
  // The values "HOME" and "XDG" are placeholders, replaced in the loop below by the scratch
  // folders of the case, which do not exist yet when this table is built.
  const std::map<std::string, std::string> homeAndXdg = {{"HOME", "HOME"}, {"XDG_DATA_HOME", "XDG"}};
  const std::vector<Case> cases = {
      {"named on the command line", "mine.net", homeAndXdg, everywhere, "mine.net"},
      {"named on the command line and missing", "missing.net", homeAndXdg, everywhere, "missing.net"},
      {"the command line before $PAIRNET_NETWORK", "mine.net", {{"PAIRNET_NETWORK", "env.net"}}, everywhere,
       "mine.net"},
      {"$PAIRNET_NETWORK before the current folder", {}, {{"PAIRNET_NETWORK", "env.net"}}, everywhere, "env.net"},
      {"$PAIRNET_NETWORK missing is still taken", {}, {{"PAIRNET_NETWORK", "/no/such.net"}}, everywhere,
       "/no/such.net"},
      {"$PAIRNET_NETWORK empty is unset", {}, {{"PAIRNET_NETWORK", ""}}, everywhere, "here"},
      {"the current folder before the user's", {}, homeAndXdg, everywhere, "here"},
      {"$XDG_DATA_HOME before the installed ones", {}, homeAndXdg, {"home", "xdg", "installedA"}, "xdg"},
      {"$XDG_DATA_HOME replaces ~/.local/share", {}, homeAndXdg, {"home", "installedB"}, "installedB"},
      {"~/.local/share when XDG_DATA_HOME is unset", {}, {{"HOME", "HOME"}}, {"home", "installedA"}, "home"},
      {"~/.local/share when XDG_DATA_HOME is empty", {}, {{"HOME", "HOME"}, {"XDG_DATA_HOME", ""}}, {"home"},
       "home"},
      {"~/.local/share when XDG_DATA_HOME is relative", {}, {{"HOME", "HOME"}, {"XDG_DATA_HOME", "."}},
       {"home"}, "home"},
      {"no user's place without HOME", {}, {{"HOME", ""}}, {"installedA"}, "installedA"},
      {"the installed ones in their order", {}, homeAndXdg, {"installedA", "installedB"}, "installedA"},
      {"the second installed one", {}, homeAndXdg, {"installedB"}, "installedB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that files made for one case cannot be found by the next.
    ScratchDir dir;
    const Places places(dir);
    // "here" maps to a relative path because that is the form in which a network in the current
    // folder is returned; the others are returned as full paths.
    const std::map<std::string, std::string> pathOf = {{"here", "Network.txt"},
                                                       {"home", places.homeNetwork},
                                                       {"xdg", places.xdgNetwork},
                                                       {"installedA", places.installedA},
                                                       {"installedB", places.installedB}};
    // Joining an absolute path with operator/ gives that path alone, so the same expression serves
    // the relative "here" and absolute places.
    for (const std::string& place : c.existing) createFile(dir.path() / pathOf.at(place));
    // A relative XDG_DATA_HOME that would hold a network if it were taken.
    createFile(dir.path() / "pairnet/Network.txt");
    // Turns the placeholders into real folders. Other values, such as "env.net", "" and ".", pass
    // through unchanged, which keeps the empty and relative cases as written.
    std::map<std::string, std::string> variables;
    for (const auto& [name, value] : c.variables) {
      variables[name] = value == "HOME" ? places.home.string() : value == "XDG" ? places.xdg.string() : value;
    }
    // Must be in place before locateNetwork runs, as "Network.txt" is looked up relative to the
    // current folder. Declared after dir, it is also destroyed before it.
    const WorkingDirectory inDir(dir.path());
    const NetworkLocation location =
        locateNetwork(c.given, environmentOf(variables, {places.installedA, places.installedB}));
    // An assertion that ends the test, because the next line dereferences the path; the failure
    // prints the message the search gave instead.
    ASSERT_TRUE(location.path) << location.notFound;
    // A known place name is translated to its path, "here" to "Network.txt" for instance; anything
    // else, like "mine.net", is compared as it stands.
    EXPECT_EQ(*location.path, pathOf.count(c.taken) ? pathOf.at(c.taken) : c.taken);
    EXPECT_EQ(location.notFound, "");
  }
}

// Something exists at the first two places, but neither is a file that can be read: a folder in
// the current folder and a dangling link under $XDG_DATA_HOME. The search has to pass over both
// and reach the installed file.
TEST(NetworkLocation, AFolderOrABrokenLinkIsNoNetwork) {
  ScratchDir dir;
  const Places places(dir);
  fs::create_directory(dir.file("Network.txt"));
  // Creating a link does not create its folder, so that comes first.
  fs::create_directories(fs::path(places.xdgNetwork).parent_path());
  // The target is never created. A check of the link itself, rather than of what it leads to,
  // would wrongly accept this place.
  fs::create_symlink(dir.ioFile("nowhere"), places.xdgNetwork);
  createFile(places.installedB);
  const WorkingDirectory inDir(dir.path());
  // HOME is left unset; with XDG_DATA_HOME given it would not be consulted anyway.
  const NetworkLocation location =
      locateNetwork({}, environmentOf({{"XDG_DATA_HOME", places.xdg.string()}}, {places.installedB}));
  ASSERT_TRUE(location.path);
  EXPECT_EQ(*location.path, places.installedB);
}

// Compares the whole message, so the order of the places, the line ends and the suggested command
// are all fixed here. The text has no final line feed; the program's own output adds one, along
// with the "pairnet: " prefix.
TEST(NetworkLocation, WhenNoneIsFoundSaysWhereItLookedAndHowToLearnOne) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::string> installed;
    std::string message;
  };
  // The suggested command writes to the user's place when there is one, creating its folder first.
  // Without a home there is no such place, so it writes Network.txt in the current folder and
  // needs no mkdir. A path with a blank is quoted in the command, which is meant for a shell, but
  // not in the list of places.
  const std::vector<Case> cases = {
      {"a home and an installed place",
       {{"HOME", "/home/me"}},
       {"/opt/pairnet/share/pairnet/Network.txt"},
       "no network found; looked for, in order:\n"
       "  Network.txt in the current folder\n"
       "  /home/me/.local/share/pairnet/Network.txt\n"
       "  /opt/pairnet/share/pairnet/Network.txt\n"
       "name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:\n"
       "  mkdir -p /home/me/.local/share/pairnet && "
       "pairnet learn --words /usr/share/dict/words -o /home/me/.local/share/pairnet/Network.txt"},
      {"an XDG data home with a blank, no installed place",
       {{"HOME", "/home/me"}, {"XDG_DATA_HOME", "/home/me/my data"}},
       {},
       "no network found; looked for, in order:\n"
       "  Network.txt in the current folder\n"
       "  /home/me/my data/pairnet/Network.txt\n"
       "name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:\n"
       "  mkdir -p '/home/me/my data/pairnet' && "
       "pairnet learn --words /usr/share/dict/words -o '/home/me/my data/pairnet/Network.txt'"},
      {"no home: learn into the current folder",
       {},
       {"/usr/share/pairnet/Network.txt", "/usr/local/share/pairnet/Network.txt"},
       "no network found; looked for, in order:\n"
       "  Network.txt in the current folder\n"
       "  /usr/share/pairnet/Network.txt\n"
       "  /usr/local/share/pairnet/Network.txt\n"
       "name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:\n"
       "  pairnet learn --words /usr/share/dict/words -o Network.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder, so that the current folder offers no network.
    ScratchDir dir;
    const WorkingDirectory inDir(dir.path());
    const NetworkLocation location = locateNetwork({}, environmentOf(c.variables, c.installed));
    EXPECT_FALSE(location.path);
    EXPECT_EQ(location.notFound, c.message);
  }
}

// --- Through the built program.

// A second network, told apart from kCatCarNetwork by its words.
constexpr const char* kDogDotNetwork =
    "Nodes: 13\n"
    "* 1\n*d 2\nd 1\ndo 2\ndog 3\ndot 3\ng 1\ng* 2\no 1\nog 2\not 2\nt 1\nt* 2\n"
    "Links: 0\nFamily: 0 end\n";

// The commands that read a network, each with the option that names one.
struct NetworkCommand {
  std::vector<std::string> arguments;  // before the network option
  // The spelling differs between commands (-n, --network, -d), which is why it is stored beside
  // the arguments.
  const char* option;
  // What the run reads as input; empty for correct and suggest, which get their word as an
  // argument.
  std::string input;
  int status = 0;  // of a run that reads the network: check finds "ct" or "dt" unknown in either
};
// Built once, on the first call, and kept until the program ends, so the returned reference stays
// valid.
const std::vector<NetworkCommand>& networkCommands() {
  static const std::vector<NetworkCommand> commands = {
      {{"correct", "ct"}, "-n", ""},
      {{"suggest", "dt"}, "--network", ""},
      {{"-a"}, "-d", "ct dt\n"},
      {{"check", "-j", "1"}, "-n", "ct dt\n", 1},
  };
  return commands;
}

// Works on a copy, so the shared table is unchanged. For the first command the result is: correct
// ct -n NETWORK.
std::vector<std::string> withNetwork(const NetworkCommand& command, const std::string& network) {
  std::vector<std::string> arguments = command.arguments;
  arguments.insert(arguments.end(), {command.option, network});
  return arguments;
}

// Runs each command twice, once left to find the network and once given the expected file by its
// option, and compares the outputs. Where several networks are present, the expected one has
// different words from the others, so taking the wrong one changes the output.
TEST(FindingTheNetwork, EveryCommandReadsTheNetworkItFindsAsIfNamed) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&)> setUp;
    // Added after the defaults set in the loop, so a later entry for the same name has to win;
    // nullopt removes the variable.
    EnvironmentChanges environment;
    std::string expected;  // the network file the run must have read
  };
  // Also used in the later cases as the network that must lose to one found earlier.
  const auto catCarInXdg = [](const ScratchDir& d) {
    fs::create_directories(d.ioFile("xdg/pairnet"));
    std::ofstream(d.ioFile("xdg/pairnet/Network.txt")) << kCatCarNetwork;
  };
  const std::vector<Case> cases = {
      {"the user's network under $XDG_DATA_HOME", catCarInXdg, {}, "xdg/pairnet/Network.txt"},
      {"the user's network under ~/.local/share",
       [](const ScratchDir& d) {
         fs::create_directories(d.ioFile("home/.local/share/pairnet"));
         std::ofstream(d.ioFile("home/.local/share/pairnet/Network.txt")) << kDogDotNetwork;
       },
       {{"XDG_DATA_HOME", std::nullopt}},
       "home/.local/share/pairnet/Network.txt"},
      {"$PAIRNET_NETWORK before the current folder",
       [&](const ScratchDir& d) {
         // Two networks of lower rank, both with the other words, so the output shows whether the
         // variable was followed.
         catCarInXdg(d);
         d.write("Network.txt", kCatCarNetwork);
         // Lies one level above the work folder in which the program runs, hence "../dogdot.net"
         // in the variable.
         std::ofstream(d.ioFile("dogdot.net")) << kDogDotNetwork;
       },
       {{"PAIRNET_NETWORK", "../dogdot.net"}},
       "dogdot.net"},
      {"the current folder before the user's",
       [&](const ScratchDir& d) {
         catCarInXdg(d);
         d.write("Network.txt", kDogDotNetwork);
       },
       {},
       "work/Network.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    c.setUp(dir);
    // Both variables point into the scratch folder, so a network belonging to the person running
    // the tests is not picked up.
    EnvironmentChanges environment = {{"HOME", dir.ioFile("home").string()},
                                      {"XDG_DATA_HOME", dir.ioFile("xdg").string()}};
    for (const auto& change : c.environment) environment.push_back(change);
    for (const NetworkCommand& command : networkCommands()) {
      SCOPED_TRACE(command.arguments.front());
      const CommandRun found = runCommand(dir, command.arguments, command.input, environment);
      // Named explicitly and without the environment changes, so this run does not depend on the
      // search.
      const CommandRun named =
          runCommand(dir, withNetwork(command, dir.ioFile(c.expected).string()), command.input);
      EXPECT_EQ(found.exitStatus, command.status) << found.errors;
      // Finding a network is silent; nothing tells the user which file was taken.
      EXPECT_EQ(found.errors, "");
      EXPECT_EQ(found.output, named.output);
    }
  }
}

// Builds the expected message from the program's own list of installed places, since that list
// belongs to the build and cannot be replaced from here as environmentOf does.
TEST(FindingTheNetwork, WithoutANetworkAnywhereEveryCommandSaysHowToGetOne) {
  ScratchDir dir;
  for (const std::string& installed : cli::processEnvironment().installedNetworks) {
    // The run would find this network and print no message, so the test is skipped, not failed.
    if (fs::exists(installed)) GTEST_SKIP() << "a network is installed on this machine: " << installed;
  }
  // This folder is never created; its path appears in the message all the same, both as a place
  // searched and as the place to learn into.
  const std::string xdg = dir.ioFile("xdg").string();
  std::string looked = "pairnet: no network found; looked for, in order:\n"
                       "  Network.txt in the current folder\n"
                       "  " + xdg + "/pairnet/Network.txt\n";
  for (const std::string& installed : cli::processEnvironment().installedNetworks) {
    looked += "  " + installed + "\n";
  }
  // The path is written without quotes, so this holds for a scratch path that needs none in a
  // shell.
  const std::string expected =
      looked + "name one with -n NETWORK (-d for -a) or $PAIRNET_NETWORK, or learn one from a word list:\n" +
      "  mkdir -p " + xdg + "/pairnet && pairnet learn --words /usr/share/dict/words -o " + xdg +
      "/pairnet/Network.txt\n";
  for (const NetworkCommand& command : networkCommands()) {
    SCOPED_TRACE(command.arguments.front());
    const CommandRun run = runCommand(dir, command.arguments, command.input, {{"XDG_DATA_HOME", xdg}});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, expected);
    // A network named and missing is reported as before, not looked for.
    const CommandRun named = runCommand(dir, command.arguments, command.input,
                                        {{"XDG_DATA_HOME", xdg}, {"PAIRNET_NETWORK", "missing.net"}});
    // The status is 1 in both situations; it is the message that tells a named file that cannot be
    // opened from a search that found nothing.
    EXPECT_EQ(named.exitStatus, 1);
    EXPECT_EQ(named.errors, "pairnet: missing.net: cannot open for reading\n");
  }
}

}  // namespace
}  // namespace pairnet
