/*
 * Builds the --help text. It combines a usage line from the options that take a value, wrapped
 * prose paragraphs, an option table, a key table from the controls page's actions with their
 * default keys, and fixed rows and paths. wrapped and padded lay the text out in columns within a
 * 78-character width, with continuation lines indented to the table's text column.
 */
#include "shell/help_text.h"

#include "frontend/controls_page.h"
#include "shell/shell_options.h"

#include <algorithm>

namespace {

// Option names are padded to column 18, action names to column 24, and every line is wrapped at 78
// characters.
constexpr size_t help_width = 78, option_column = 18, key_column = 24;

// text in lines of at most help_width, each but the first indented to column.
std::string wrapped(const std::string& text, size_t column) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // A word breaks the line only if the line already holds a word, so a word longer than the
        // width stays whole on its own line. With column 18, a 55-character line and a 5-character
        // word, 18 + 55 + 1 + 5 = 79 > 78 forces a break.
        if (!line.empty() && column + line.size() + 1 + word.size() > help_width) {
            // Only continuation lines are indented; the first line follows whatever the caller
            // already printed before it.
            out += line + "\n" + std::string(column, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    // The result always ends in a newline, and empty text yields just "\n".
    return out + line + "\n";
}

std::string padded(std::string text, size_t column) {
    // At least one space follows the text, so a name of 20 characters in a column of 16 still ends
    // with one space and pushes its help text right.
    return text + std::string(column > text.size() ? column - text.size() : 1, ' ');
}

std::string usage_line() {
    std::string line = "Usage: quadrelon";
    for (const TShellOption& option : shell_options)
        if (option.value) line += std::string(" [") + option.name + " " + option.value + "]";
    return line + "\n";
}

std::string option_lines() {
    std::string text;
    for (const TShellOption& option : shell_options) {
        const std::string name =
            std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
        // Two leading spaces plus padding to column 16 put the help text at column 18, where
        // wrapped indents its continuation lines.
        text += "  " + padded(name, option_column - 2) + wrapped(option.help, option_column);
    }
    return text;
}

std::string key_lines() {
    std::string text;
    // Lists the keys a fresh configuration binds, not the player's current keys.
    for (int32_t action = 0; action < controls_action_count; ++action)
        text += "  " + padded(controls_action_name(action), key_column - 2) +
                controls_key_text(controls_default_key(action)) + "\n";
    return text;
}

} // namespace

std::string shell_help_text() {
    // The three rows after the key table are written out by hand with the same padding, since they
    // are not in the controls page's action list.
    return usage_line() + "\n" +
           wrapped("Starts Quadrelon. A portable game (a folder dane/ beside this program) works in "
                   "its own folder and keeps every file there: Quadrelon.kfg and Quadrelon.ini, "
                   "Klocki/ (block sets and their high scores), replays/ and screenshots/; "
                   "quadrelon-setup creates and changes the settings.",
                   0) +
           "\n" +
           wrapped("An installed game (this program in PREFIX/bin, its data in PREFIX/share/quadrelon) "
                   "keeps each player's files in the player's home:",
                   0) +
           "  settings          $XDG_CONFIG_HOME/quadrelon/ (~/.config/quadrelon/)\n"
           "                    Quadrelon.kfg, Quadrelon.ini\n"
           "  high scores, own  $XDG_DATA_HOME/quadrelon/Klocki/\n"
           "  block sets        (~/.local/share/quadrelon/Klocki/)\n"
           "  replays           $XDG_DATA_HOME/quadrelon/replays/\n"
           "  screenshots       $XDG_DATA_HOME/quadrelon/screenshots/\n"
           "\nOptions:\n" +
           option_lines() + "\n" +
           wrapped("Keys, as a fresh configuration binds them; the controls page (CONTROLS in the options "
                   "menu and in the pause menu) shows and changes them:",
                   0) +
           key_lines() + "  " + padded("PAUSE MENU", key_column - 2) + "ESCAPE\n  " +
           padded("FULL SCREEN", key_column - 2) + "ALT+ENTER\n  " + padded("SCREENSHOT", key_column - 2) +
           "PRINTSCREEN\n\nThe game runs 60 steps a second whatever the frame rate.\n";
}
