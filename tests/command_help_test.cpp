// quadrelon --help and the man page list the options and keys of the program's own tables, so
// neither can drift from what the game does.
#include "frontend/controls_page.h"
#include "shell/help_text.h"
#include "shell/shell_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The section of the man page under heading, with groff's escaped minus signs plain.
std::string man_section(const std::string& heading) {
    std::ifstream file(QUADRELON_SOURCE_DIR "/packaging/man/quadrelon.6");
    std::stringstream text;
    text << file.rdbuf();
    std::string page = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    const size_t start = page.find(".SH " + heading + "\n");
    if (start == std::string::npos) return "";
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

std::set<std::string> options_in(const std::string& text) {
    std::set<std::string> names;
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

std::set<std::string> table_options() {
    std::set<std::string> names;
    for (const TShellOption& option : shell_options)
        names.insert(option.name);
    return names;
}

TEST(CommandHelp, TheManPageListsExactlyTheOptionsTheProgramTakes) {
    EXPECT_EQ(options_in(man_section("OPTIONS")), table_options());
    EXPECT_EQ(options_in(man_section("SYNOPSIS")), table_options());
    EXPECT_EQ(options_in(shell_help_text()), table_options());
    for (const TShellOption& option : shell_options) {
        std::vector<std::string> arguments = {option.name};
        if (option.value) arguments.push_back(option.name == std::string("--vsync") ? "off" : "1");
        EXPECT_EQ(parse_shell_arguments(arguments).error, "") << option.name;
    }
}

// Each action of the controls page with the key a fresh configuration gives it, as the page
// names both, then the keys no page changes.
TEST(CommandHelp, TheManPageAndHelpListEveryActionWithItsDefaultKey) {
    const std::string keys = man_section("KEYS");
    const std::string help = shell_help_text();
    for (int32_t action = 0; action < controls_action_count; ++action) {
        const std::string key = controls_key_text(controls_default_key(action)),
                          name = controls_action_name(action);
        EXPECT_NE(keys.find(".TP\n.B " + key + "\n" + name + "\n"), std::string::npos) << name;
        EXPECT_TRUE(std::regex_search(
            help, std::regex("\n  " + std::regex_replace(name, std::regex(R"([+/-])"), R"(\$&)") + " +" +
                             key + "\n")))
            << name;
    }
    size_t entries = 0;
    for (size_t at = keys.find(".TP\n"); at != std::string::npos; at = keys.find(".TP\n", at + 1))
        ++entries;
    EXPECT_EQ(entries, size_t(controls_action_count) + 3) << "an entry for a key no action has";
}

TEST(CommandHelp, HelpSaysWhereFilesAreAndHowKeysChange) {
    const std::string help = shell_help_text();
    for (const char* part : {"$XDG_CONFIG_HOME/quadrelon/", "$XDG_DATA_HOME/quadrelon/Klocki/",
                             "$XDG_DATA_HOME/quadrelon/replays/", "replays/ and screenshots/", "CONTROLS",
                             "--replay FILE", "F7", "F8"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

} // namespace
