// The headless runner: its script and JSON pieces, and whole runs of the built tool on a game
// folder made by the test.
#include "app/session.h"
#include "app/state_bytes.h"
#include "base/calendar.h"
#include "base/cp1250.h"
#include "base/pad_codes.h"
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_results.h"
#include "frontend/high_scores.h"
#include "frontend/statistics_file.h"
#include "replay/replay_file.h"
#include "title_fixture.h"
#include "tools/json/json_writer.h"
#include "tools/sim/sim_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// ---- a small JSON reader, enough to look into the runner's report

struct TJson {
    // kind says which of the fields below holds the value; the others keep their defaults. members
    // is a std::map, so keys come out sorted and a repeated key keeps its last value.
    enum { null, boolean, number, text, array, object } kind = null;
    bool flag = false;
    double value = 0;
    std::string string;
    std::vector<TJson> items;
    std::map<std::string, TJson> members;

    // Both lookups use at(), so a missing key or index throws instead of inserting, and Google
    // Test reports the exception as a failure of the running test.
    const TJson& operator[](const std::string& key) const { return members.at(key); }
    const TJson& operator[](size_t index) const { return items.at(index); }
    // Truncates toward zero. It is exact for integers whose size stays within 2^53, which a double
    // holds exactly.
    int64_t integer() const { return static_cast<int64_t>(value); }
};

// A recursive-descent reader over in, which must outlive it. at is the index of the next unread
// character and only moves forward.
struct TJsonReader {
    const std::string& in;
    size_t at = 0;

    void skip_blanks() {
        while (at < in.size() && std::isspace(static_cast<unsigned char>(in[at])))
            ++at;
    }
    // Blanks before c are skipped; a missing or different character throws, naming the one
    // expected.
    void expect(char c) {
        skip_blanks();
        if (at >= in.size() || in[at] != c) throw std::runtime_error(std::string("JSON: expected ") + c);
        ++at;
    }
    // Bytes other than the quote and backslash are copied as they are, so UTF-8 text such as a
    // player's name arrives unchanged. in.at throws if the text ends before the closing quote.
    std::string read_string() {
        expect('"');
        std::string out;
        while (in.at(at) != '"') {
            char c = in[at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            c = in.at(at++);
            const std::map<char, char> simple = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},  {'n', '\n'},
                                                 {'r', '\r'}, {'t', '\t'},  {'b', '\b'}, {'f', '\f'}};
            if (simple.count(c)) {
                out += simple.at(c);
                continue;
            }
            // Any other escape is read as u followed by four hex digits. Only codes below 0x80 are
            // taken, each as a single byte.
            const unsigned code = std::stoul(in.substr(at, 4), nullptr, 16);
            at += 4;
            if (code >= 0x80) throw std::runtime_error("JSON: the test reader takes ASCII escapes only");
            out += static_cast<char>(code);
        }
        ++at;
        return out;
    }
    // Chooses the kind from the first character after blanks. Anything that is not a container,
    // string, true, false or null is read as a number.
    TJson read_value() {
        skip_blanks();
        TJson json;
        const char c = in.at(at);
        if (c == '{') {
            json.kind = TJson::object;
            ++at;
            skip_blanks();
            if (in.at(at) == '}') return ++at, json;
            // Each pass reads one key and value, then consumes the next character. The loop goes
            // on only while that character is a comma, so the final test consumes the closing
            // brace.
            do {
                std::string key = read_string();
                expect(':');
                json.members[key] = read_value();
                skip_blanks();
            } while (in.at(at++) == ',');
        } else if (c == '[') {
            json.kind = TJson::array;
            ++at;
            skip_blanks();
            if (in.at(at) == ']') return ++at, json;
            do {
                json.items.push_back(read_value());
                skip_blanks();
            } while (in.at(at++) == ',');
        } else if (c == '"') {
            json.kind = TJson::text;
            json.string = read_string();
        } else if (in.compare(at, 4, "true") == 0 || in.compare(at, 5, "false") == 0) {
            // The first character tells true from false, and at moves past four or five letters.
            json.kind = TJson::boolean;
            json.flag = c == 't';
            at += json.flag ? 4 : 5;
        } else if (in.compare(at, 4, "null") == 0) {
            // null keeps the default kind, so only at moves.
            at += 4;
        } else {
            json.kind = TJson::number;
            size_t used = 0;
            // stod reads as much of the next 40 characters as forms a number, and used says how
            // far to move. Text that does not start with a number makes stod throw
            // std::invalid_argument.
            json.value = std::stod(in.substr(at, 40), &used);
            at += used;
        }
        return json;
    }
};

// Reads one value and then allows only blanks after it, so output holding two values or stray text
// fails the parse.
TJson parse_json(const std::string& text) {
    TJsonReader reader{text};
    TJson json = reader.read_value();
    reader.skip_blanks();
    if (reader.at != text.size()) throw std::runtime_error("JSON: text after the value");
    return json;
}

// Collects the string field of every item; an item that is not text gives an empty string.
std::vector<std::string> texts_of(const TJson& array) {
    std::vector<std::string> texts;
    for (const TJson& item : array.items)
        texts.push_back(item.string);
    return texts;
}

// ---- the script and the JSON writer

TEST(SimScript, EventsInTickOrderWithPressReleasesFirst) {
    // The lines are out of tick order and mix letter cases and comments; the events must still
    // come out sorted by tick.
    const TSimScript script = parse_script("# a comment\n"
                                           "\n"
                                           "3 down lshift   # held from tick 3\n"
                                           "2 press 28\n"
                                           "3 Press ENTER\n"
                                           "5 move 400 300\n"
                                           "5 click right\n");
    ASSERT_EQ(script.error, "");
    // A press becomes a down at its tick and an up one tick later: the press at 2 is released at
    // 3, and the press at 3 at 4. Within tick 3 the release from the earlier press comes first,
    // then the downs in script order. ENTER and 28 give the same key, and lshift gives 42. A key
    // of 0 in this table means the key is not checked.
    struct {
        int32_t tick;
        TSimAction action;
        int32_t key;
    } want[] = {{2, TSimAction::key_down, 28}, {3, TSimAction::key_up, 28}, {3, TSimAction::key_down, 42},
                {3, TSimAction::key_down, 28}, {4, TSimAction::key_up, 28}, {5, TSimAction::move, 0},
                {5, TSimAction::click, 0}};
    ASSERT_EQ(script.events.size(), std::size(want));
    for (size_t i = 0; i < script.events.size(); ++i) {
        EXPECT_EQ(script.events[i].tick, want[i].tick) << i;
        EXPECT_EQ(script.events[i].action, want[i].action) << i;
        if (want[i].key) {
            EXPECT_EQ(script.events[i].key, want[i].key) << i;
        }
    }
    EXPECT_EQ(script.events[5].x, 400);
    EXPECT_EQ(script.events[5].y, 300);
    EXPECT_EQ(script.events[6].button, TMouseButton::right);
}

TEST(SimScript, BadLinesAreNamed) {
    const char* bad[] = {"x down A",
                         "-1 down A",
                         "5",
                         "5 jump A",
                         "5 down",
                         "5 down NOKEY",
                         "5 down 256",
                         "5 down A B",
                         "5 move 10",
                         "5 move 801 0",
                         "5 move 1 -1",
                         "5 click middle",
                         "5 click",
                         "99999999999 down A",
                         "5 pad",
                         "5 pad press",
                         "5 pad press guide",
                         "5 pad down lefttrigger",
                         "5 pad jump a",
                         "5 pad axis rightx 0",
                         "5 pad axis leftx 32768",
                         "5 pad axis lefty",
                         "5 pad press a b"};
    for (const char* line : bad) {
        const TSimScript script = parse_script(std::string("0 down A\n# fine\n") + line + "\n");
        // rfind with position 0 can only match at the start, so a result of 0 means the error
        // begins with the prefix.
        EXPECT_EQ(script.error.rfind("line 3: ", 0), 0u) << line << " -> " << script.error;
        EXPECT_TRUE(script.events.empty());
    }
}

TEST(SimScript, PadLines) {
    // Pad button names are taken in either case. Axis values run from -32768 to 32767, and both
    // ends appear here, while 32768 is refused in the bad lines above.
    const TSimScript script = parse_script("2 pad press A\n3 pad down dpup\n4 pad up dpup\n"
                                           "4 pad axis lefty -32768\n4 pad axis righttrigger 32767\n");
    ASSERT_EQ(script.error, "");
    struct {
        int32_t tick;
        TSimAction action;
        int32_t code, value;
    } want[] = {{2, TSimAction::pad_down, pad_a, 0},
                {3, TSimAction::pad_up, pad_a, 0},
                {3, TSimAction::pad_down, pad_dpup, 0},
                {4, TSimAction::pad_up, pad_dpup, 0},
                {4, TSimAction::pad_axis, pad_lefty, -32768},
                {4, TSimAction::pad_axis, pad_righttrigger_axis, 32767}};
    ASSERT_EQ(script.events.size(), std::size(want));
    for (size_t i = 0; i < script.events.size(); ++i) {
        const TSimEvent& event = script.events[i];
        EXPECT_EQ(event.tick, want[i].tick) << i;
        EXPECT_EQ(event.action, want[i].action) << i;
        // Axis events carry their axis in pad_axis and button events carry theirs in pad_button,
        // so which field is compared depends on the action.
        EXPECT_EQ(event.action == TSimAction::pad_axis ? event.pad_axis : event.pad_button, want[i].code)
            << i;
        EXPECT_EQ(event.pad_value, want[i].value) << i;
    }
}

TEST(SimJson, TextsAreEscaped) {
    // The quote, backslash and newline take their short escapes, and a control byte takes a u
    // escape with four hex digits. Bytes of 0x80 and up pass through unchanged.
    EXPECT_EQ(json_quoted("a\"b\\c\nd\x01\xC5\x81"), "\"a\\\"b\\\\c\\nd\\u0001\xC5\x81\"");
}

TEST(SimJson, NumbersReadBackExactly) {
    // Each value must come back from strtod as the same double, including the smallest denormal
    // and exponents near both ends of the range.
    for (double value : {0.1, 1.0 / 3, -2.5e-300, 1e300, 123456789.125, 4.9e-324}) {
        const std::string text = json_number(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
    // JSON has no number for infinity, so it is written as null.
    EXPECT_EQ(json_number(1.0 / 0.0), "null");
    // A float is expected as 0.3, not as the longer digits of the double that 0.3f widens to.
    EXPECT_EQ(json_number(0.3f), "0.3");

    TJsonWriter writer;
    writer.begin_object();
    writer.key("list");
    writer.begin_array();
    // -9007199254740993 is -(2^53 + 1), which no double holds, so the expected text shows integers
    // are written without passing through a double.
    writer.value(int64_t{-9007199254740993});
    writer.value(true);
    writer.begin_object();
    writer.end_object();
    writer.end_array();
    writer.key("b");
    writer.null();
    writer.end_object();
    // Members of the top-level object go on lines of their own, indented by two spaces, while
    // nested arrays and objects stay on one line. The text ends with a newline.
    EXPECT_EQ(writer.text(), "{\n  \"list\":[-9007199254740993,true,{}],\n  \"b\":null\n}\n");
}

// ---- whole runs of the tool

std::vector<uint8_t> tiny_wav() {
    // A minimal RIFF/WAVE file. The size field, 36 + 8, counts everything after it: 36 bytes for
    // the WAVE tag, the format chunk and the data chunk's header, then 8 data bytes written as one
    // zero 64-bit value.
    TByteWriter wav;
    wav.write_text("RIFF");
    wav.write_i32(36 + 8);
    wav.write_text("WAVEfmt ");
    for (int32_t value : {16, 0x00010001, 22050, 44100, 0x00100002})
        wav.write_i32(value);
    wav.write_text("data");
    wav.write_i32(8);
    wav.write_i64(0);
    return wav.bytes;
}

// A game folder: the real samples and models when the build made them, else tiny stand-ins; one
// block set "T" of a single cube; the settings given.
struct TGameFolder {
    explicit TGameFolder(const TGameSettings& settings) {
        fs::create_directories(path() / "dane");
        fs::create_directories(path() / "Klocki");
        const char* samples[] = {"klocopad2.wav", "bzium1.wav", "bum.wav",  "wyb.wav",  "pop.wav",
                                 "obrot.wav",     "spusc.wav",  "etap.wav", "znik3.wav"};
        const fs::path real = fs::path(QUADRELON_GAME_DIR) / "dane";
        for (const char* name : samples) {
            if (fs::exists(real / name))
                fs::copy_file(real / name, path() / "dane" / name);
            else
                write_bytes(path() / "dane" / name, tiny_wav());
        }
        for (const char* name : {"kl.obj", "klp.obj", "bomba.obj", "logo.obj"}) {
            if (fs::exists(real / name)) {
                fs::copy_file(real / name, path() / "dane" / name);
                continue;
            }
            // Three letter groups of one triangle each serve as any model.
            std::ofstream model(path() / "dane" / name);
            for (int letter = 1; letter <= 3; ++letter)
                model << "g Model::lit0" << letter
                      << "_Material::01 - Default  ( Standard )\nv 0 0 0\nv 1 0 0\n"
                      << "v 0 1 0\nf 1 2 3\n";
        }
        write_bytes(path() / "Klocki" / "T.zkloc", block_set_bytes({{1, 1, 1, 0, 0, 0, 1, {1}}}));
        write_bytes(path() / settings_file_name, encode_settings(settings));
    }
    // The game folder sits one level inside the scratch folder, so run_sim can write the script
    // and the captured output beside it without touching the game's own files.
    fs::path path() const { return scratch.path / "game"; }
    TScratchDir scratch;
};

struct TSimResult {
    int status = -1;
    std::string out, err;
};

std::string read_text(const fs::path& path) {
    // Binary mode keeps the bytes exactly, and a file that does not exist reads as empty.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TSimResult run_sim(const fs::path& folder, const std::string& arguments, const std::string& script = "") {
    // work, the folder around the game folder, receives script.txt, out.txt and err.txt. Each run
    // overwrites the files of the run before it.
    const fs::path work = folder.parent_path();
    std::string command =
        "\"" QUADRELON_GAME_DIR "/quadrelon-sim\" --dir \"" + folder.string() + "\" " + arguments;
    // Without a script no --script argument is passed, so the tool runs with no scripted input.
    if (!script.empty()) {
        std::ofstream(work / "script.txt") << script;
        command += " --script \"" + (work / "script.txt").string() + "\"";
    }
    command += " > \"" + (work / "out.txt").string() + "\" 2> \"" + (work / "err.txt").string() + "\"";
    const int raw = std::system(command.c_str());
    TSimResult result;
    // A status of -1 marks a run that did not exit normally, for example one ended by a signal.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = read_text(work / "out.txt");
    result.err = read_text(work / "err.txt");
    return result;
}

TJson run_to_json(const fs::path& folder, const std::string& arguments, const std::string& script = "") {
    const TSimResult result = run_sim(folder, arguments, script);
    // EXPECT rather than ASSERT, so a failed run is reported and its output still parsed. Empty
    // output then throws in the reader, which also fails the test.
    EXPECT_EQ(result.status, 0) << result.err;
    return parse_json(result.out);
}

TGameSettings quick_game_settings() {
    // A 3 x 3 x 7 well with bonuses off and an empty player name, so the scripted games end within
    // the ticks the tests run.
    TGameSettings settings = default_settings();
    settings.well_width = 3;
    settings.well_depth = 3;
    settings.well_height = 7;
    settings.starting_level = 20; // a piece falls a layer every 5 ticks
    settings.slow_well_display = 0;
    settings.bonuses = 0;
    settings.player_name = "";
    return settings;
}

// Three drops for points, then the single cubes pile up in the middle column until one cannot enter.
const std::string start_and_drop = "0 press ENTER\n5 press SPACE\n60 press SPACE\n120 press SPACE\n";

// From tick 1500, on the game over screen: Right Alt with L, Shift with 1, then A and Enter. The
// tests expect these keys to type a three-character name, given as UTF-8 in the report.
const std::string type_name_and_leave = "1500 down RALT\n1501 press L\n1503 up RALT\n"
                                        "1504 down LSHIFT\n1505 press DIGIT1\n1507 up LSHIFT\n"
                                        "1508 press A\n1510 press ENTER\n";

// Orders entries by score, highest first, for std::stable_sort, which keeps equal scores in their
// earlier order.
bool higher_score(const THighScoreEntry& a, const THighScoreEntry& b) {
    return a.entry_score > b.entry_score;
}

struct SimRun : testing::Test {
    // Each test gets a fresh game folder with these settings, so files written by one test never
    // reach another.
    TGameFolder folder{quick_game_settings()};
};

TEST_F(SimRun, TitleScreenAfterLoading) {
    const TJson state = run_to_json(folder.path(), "--seed 1 --ticks 3");
    // After three ticks the title is up: no game is running, the one block set is named in the
    // menu, and no sound has played yet.
    EXPECT_EQ(state["ticks_run"].integer(), 3);
    EXPECT_FALSE(state["game_in_progress"].flag);
    EXPECT_EQ(texts_of(state["menu_items"]).at(1), "BLOCKS SET: T");
    EXPECT_EQ(texts_of(state["block_set_names"]), std::vector<std::string>{"T"});
    EXPECT_EQ(state["scroll_lines"].items.size(), 78u);
    EXPECT_EQ(state["settings"]["well_height"].integer(), 7);
    EXPECT_EQ(state["settings"]["keys"].items.size(), 50u);
    EXPECT_EQ(state["settings"]["keys"][10].integer(), 57);
    EXPECT_EQ(state["high_scores"][0]["entry_score"].integer(), 9);
    EXPECT_TRUE(state["sounds"].items.empty());
}

TEST_F(SimRun, WholeGameToTheNameEntryAndBack) {
    // 1400 ticks cover the scripted drops and the pile-up, ending on the game over screen with a
    // score that earns a place in the table.
    const TJson over = run_to_json(folder.path(), "--seed 42 --ticks 1400", start_and_drop);
    ASSERT_TRUE(over["game_over_screen"].flag);
    ASSERT_TRUE(over["on_high_score_table"].flag);
    EXPECT_FALSE(over["game_in_progress"].flag);
    EXPECT_EQ(texts_of(over["menu_items"]), std::vector<std::string>{"BACK TO TITLE"});
    EXPECT_EQ(over["cells"].items.size(), 7u); // the middle column full
    const int64_t score = over["score"].integer();
    EXPECT_GT(score, 9);

    // The drops and their sounds belong to the ticks of the script.
    bool drop_heard = false;
    // Sound number 6 is expected among the sounds played at tick 5, the tick of the first SPACE.
    for (const TJson& play : over["sounds"].items)
        if (play["number"].integer() == 6) drop_heard = drop_heard || play["tick"].integer() == 5;
    EXPECT_TRUE(drop_heard);

    // A second, longer run from the start plays the same game again and goes on to type the name
    // and leave to the title.
    const TJson title =
        run_to_json(folder.path(), "--seed 42 --ticks 1600", start_and_drop + type_name_and_leave);
    EXPECT_FALSE(title["game_over_screen"].flag);
    EXPECT_EQ(title["menu_items"].items.size(), 12u);
    EXPECT_EQ(title["settings"]["player_name"].string, "\xC5\x81!A"); // Ł!A
    EXPECT_EQ(title["high_scores"][0]["entry_name"].string, "\xC5\x81!A");
    EXPECT_EQ(title["scroll_lines"][6].string.substr(0, 7), " 1.\xC5\x81!A");

    THighScoreTable expected = default_high_scores(); // entry i scores i: entry 0 is the tenth
    // In the table file the name's first letter is a single byte rather than the two bytes of
    // UTF-8. The entry also records level, layers and the 3 x 3 x 7 well, and it takes the place
    // of entry 0 before sorting.
    expected[0] = {"\xA3!A",
                   score,
                   static_cast<int32_t>(over["level"].integer()),
                   static_cast<int32_t>(over["layers_cleared"].integer()),
                   3,
                   3,
                   7};
    // stable_sort puts the new entry above every default entry it outscores, and equal scores keep
    // their order. The result is the table the file must hold byte for byte.
    std::stable_sort(expected.begin(), expected.end(), higher_score);
    EXPECT_EQ(read_bytes(folder.path() / "Klocki" / "T.rek"), encode_high_scores(expected));
}

// The same game as above with the pad alone: a starts it, the right trigger drops, the d-pad and
// the stick move, Start pauses and b goes on; the name is typed with the d-pad. (Its one-cube set
// has nothing to turn: PadWorld checks the turn bindings.)
TEST_F(SimRun, WholeGameWithThePad) {
    const std::string start = "0 pad press a\n";
    // Four ticks after pressing a the game is running; x is the falling piece's column, which the
    // moves below are compared against.
    const TJson first = run_to_json(folder.path(), "--seed 42 --ticks 4", start);
    ASSERT_TRUE(first["game_in_progress"].flag);
    const int64_t x = first["current_piece"]["pos_x"].integer();
    // dpleft at 4 moves one step left. The stick pushed fully right at 20 and centred at 21 moves
    // one step back.
    const std::string moves = "4 pad press dpleft\n20 pad axis leftx 32767\n21 pad axis leftx 0\n";
    const TJson moved = run_to_json(folder.path(), "--seed 42 --ticks 25", start + moves);
    EXPECT_EQ(moved["current_piece"]["pos_x"].integer(), x); // one step left, one back
    // The d-pad press alone, checked two ticks later, leaves the piece one column left. So the
    // earlier result is one step each way, not no step at all.
    const TJson once = run_to_json(folder.path(), "--seed 42 --ticks 6", start + "4 pad press dpleft\n");
    EXPECT_EQ(once["current_piece"]["pos_x"].integer(), x - 1);

    // A trigger pushed fully for one tick and then let go drops the piece at 30, 60 and 120, as
    // SPACE does in start_and_drop.
    const std::string drops = "30 pad axis righttrigger 32767\n31 pad axis righttrigger 0\n"
                              "60 pad axis righttrigger 32767\n61 pad axis righttrigger 0\n"
                              "120 pad axis righttrigger 32767\n121 pad axis righttrigger 0\n";
    const std::string pause = "30 pad press start\n";
    // Start at 30 pauses. In the next run, b at 35 resumes with the game still in progress.
    const TJson paused = run_to_json(folder.path(), "--seed 42 --ticks 35", start + drops + pause);
    EXPECT_TRUE(paused["game_paused"].flag);
    const TJson going =
        run_to_json(folder.path(), "--seed 42 --ticks 40", start + drops + pause + "35 pad press b\n");
    EXPECT_FALSE(going["game_paused"].flag);
    EXPECT_TRUE(going["game_in_progress"].flag);

    // Delete nothing (the name is empty), choose B, add A and turn it back to "-", then Start.
    const std::string name = "1500 pad press dpup\n1502 pad press dpup\n1504 pad press a\n"
                             "1506 pad axis lefty 32767\n1507 pad axis lefty 0\n1510 pad down start\n";
    // The pad game must reach the high-score table just as the keyboard game does before the name
    // script can be used on it.
    const TJson over = run_to_json(folder.path(), "--seed 42 --ticks 1400", start + drops);
    ASSERT_TRUE(over["on_high_score_table"].flag);
    const TJson title = run_to_json(folder.path(), "--seed 42 --ticks 1600", start + drops + name);
    EXPECT_FALSE(title["game_over_screen"].flag);
    EXPECT_FALSE(title["game_in_progress"].flag); // Start held on into the title starts nothing
    const std::vector<TJson>& entries = title["high_scores"].items;
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const TJson& entry) { return entry["entry_name"].string == "B-"; }),
              1);
}

// Scripts can check the statistics: a game the runner finishes counts as the game's own do.
TEST_F(SimRun, AFinishedGameIsCountedInTheStatistics) {
    // The statistics file written by the run is read back with parse_statistics. Its one group is
    // keyed by block set and well size and holds this game's score, ticks and layers.
    const TJson over = run_to_json(folder.path(), "--seed 42 --ticks 1400", start_and_drop);
    ASSERT_TRUE(over["game_over_screen"].flag);
    const TJson& figures = over["figures"];
    EXPECT_GT(figures["pieces_placed"].integer(), 3);
    const std::vector<uint8_t> bytes = read_bytes(folder.path() / "statistics");
    TStatistics statistics;
    std::string problem;
    ASSERT_TRUE(parse_statistics({bytes.begin(), bytes.end()}, statistics, problem)) << problem;
    ASSERT_EQ(statistics.groups.size(), 1u);
    const TStatisticsGroup& group = statistics.groups[0];
    EXPECT_EQ(group.block_set, "T");
    EXPECT_EQ(group.width, 3);
    EXPECT_EQ(group.depth, 3);
    EXPECT_EQ(group.height, 7);
    // last_scores holds only this game's score, because the folder is new to this test.
    EXPECT_EQ(group.last_scores, std::vector<int64_t>{over["score"].integer()});
    EXPECT_EQ(group.ticks, figures["ticks_played"].integer());
    EXPECT_EQ(group.layers, over["layers_cleared"].integer());
    // statistics.all counts the one game across every group.
    EXPECT_EQ(statistics.all.games, 1);
}

TEST_F(SimRun, SameSeedSameRun) {
    const std::string script = start_and_drop + type_name_and_leave;
    const TSimResult first = run_sim(folder.path(), "--seed 9 --ticks 1600", script);
    // The first run writes T.rek with its high score, which the second run would read and show.
    // Removing it makes both runs start from the same files.
    fs::remove(folder.path() / "Klocki" / "T.rek");
    const TSimResult second = run_sim(folder.path(), "--seed 9 --ticks 1600", script);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
}

TEST_F(SimRun, StateHashesEverySixtyTicksFollowTheSeedAndTheScript) {
    const std::string script = start_and_drop + type_name_and_leave;
    // Each call removes T.rek for the same reason as above, then reads the hash file back as
    // lines.
    const auto hashes_of = [&](const std::string& seed, const std::string& name) {
        const fs::path file = folder.scratch.path / name;
        fs::remove(folder.path() / "Klocki" / "T.rek");
        EXPECT_EQ(run_sim(folder.path(),
                          "--seed " + seed + " --ticks 1600 --state-hashes \"" + file.string() + "\"", script)
                      .status,
                  0);
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> first = hashes_of("9", "first.txt");
    // A hash every 60 ticks over 1600 ticks falls at ticks 60, 120, ... 1560. That makes 26 lines,
    // each holding the tick, a space and 16 characters of hash.
    ASSERT_EQ(first.size(), 26u);
    EXPECT_EQ(first[0].substr(0, 3), "60 ");
    EXPECT_EQ(first[25].substr(0, 5), "1560 ");
    EXPECT_EQ(first[25].size(), 5u + 16u);
    // first[0] starts with a two-digit tick and first[1] with a three-digit one, hence offsets 3
    // and 4 to reach the hash alone.
    EXPECT_NE(first[0].substr(3), first[1].substr(4)); // the title page moves on
    EXPECT_EQ(hashes_of("9", "second.txt"), first);
    // The same seed repeats the hashes exactly, and another seed changes them.
    EXPECT_NE(hashes_of("10", "other.txt"), first);
}

TEST_F(SimRun, PauseWithEscapeAndContinueWithAClick) {
    // Enter at 0 starts a game and Escape at 30 pauses it.
    const std::string pause = "0 press ENTER\n30 press ESCAPE\n";
    const TJson paused = run_to_json(folder.path(), "--seed 3 --ticks 40", pause);
    EXPECT_TRUE(paused["game_paused"].flag);
    EXPECT_EQ(texts_of(paused["menu_items"]).at(0), "CONTINUE");

    // "CONTINUE" spans x 62..190 and y 257..273 of the 800 x 480 menu screen.
    const TJson going =
        run_to_json(folder.path(), "--seed 3 --ticks 60", pause + "45 move 100 269\n50 click left\n");
    EXPECT_FALSE(going["game_paused"].flag);
    EXPECT_TRUE(going["game_in_progress"].flag);
    EXPECT_TRUE(going["menu_items"].items.empty());
}

TEST_F(SimRun, QuitGameFromThePauseMenu) {
    const std::string script = "0 press ENTER\n30 press ESCAPE\n"
                               "34 press DOWN\n36 press DOWN\n38 press DOWN\n40 press ENTER\n";
    const TJson over = run_to_json(folder.path(), "--seed 3 --ticks 45", script);
    EXPECT_TRUE(over["game_over_screen"].flag);
    EXPECT_FALSE(over["on_high_score_table"].flag); // no points yet
    const TJson title =
        run_to_json(folder.path(), "--seed 3 --ticks 80", script + "70 press A\n72 press ENTER\n");
    EXPECT_FALSE(title["game_over_screen"].flag);
    EXPECT_EQ(title["settings"]["player_name"].string, ""); // nothing to type for a player not on the table
    EXPECT_FALSE(fs::exists(folder.path() / "Klocki" / "T.rek")); // no new entry: nothing to write
    EXPECT_FALSE(fs::exists(folder.path() / ini_file_name)); // written only when the game closes
}

TEST_F(SimRun, ExitSavesTheChangesOfTheMenus) {
    const std::string script =
        "0 press DOWN\n2 press DOWN\n4 press DOWN\n6 press RIGHT\n" // width 4
        "10 press UP\n12 press UP\n14 press UP\n16 press UP\n18 press UP\n20 press UP\n"
        "22 press ENTER\n"                                                     // options
        "26 press DOWN\n28 press RIGHT\n"                                      // brightness 2
        "32 press UP\n34 press UP\n36 press UP\n38 press UP\n39 press ENTER\n" // back to menu
        "40 press UP\n42 press ENTER\n";                                       // exit
    // The ini file is first written with a comment and one key. This shows that writing it on exit
    // keeps what was there and appends the keys it lacks.
    std::ofstream(folder.path() / ini_file_name) << "# kept\nwindow_x = 40\n";
    const TJson state = run_to_json(folder.path(), "--seed 5 --ticks 100", script);
    EXPECT_TRUE(state["window_closed"].flag);
    // The run stops when the window closes, well short of the 100 ticks asked for.
    EXPECT_EQ(state["ticks_run"].integer(), 44);
    TGameSettings expected = quick_game_settings();
    expected.well_width = 4;
    expected.brightness = 2;
    // In the saved file only the two values changed in the menus differ from the starting
    // settings.
    EXPECT_EQ(read_bytes(folder.path() / settings_file_name), encode_settings(expected));
    EXPECT_EQ(
        read_text(folder.path() / ini_file_name),
        "# kept\nwindow_x = 40\nfullscreen_style = desktop\npause_on_focus_loss = yes\nwindow_width = 0\n"
        "window_height = 0\nwindow_y = centered\nwindow_display = 0\n" +
            later_ini_defaults());
}

TEST_F(SimRun, RefusalsAndFailures) {
    // The script line with the unknown word is its third line, counting the empty one, and nothing
    // reaches stdout.
    const TSimResult bad_line = run_sim(folder.path(), "--ticks 5", "0 press ENTER\n\n3 jump ENTER\n");
    EXPECT_EQ(bad_line.status, 2);
    EXPECT_NE(bad_line.err.find("line 3"), std::string::npos) << bad_line.err;
    EXPECT_TRUE(bad_line.out.empty());

    // Bad numbers, unknown options, options that cannot go together, and dates the tool does not
    // take all exit with 2 and print the usage.
    for (const char* arguments :
         {"--ticks -1", "--ticks 99999999999", "--seed x", "--frames 3", "--out", "--games 2",
          "--bot --games 0", "--bot --replay x.qrp", "--daily 2027-02-29", "--daily 2027-1-05",
          "--daily 1999-12-31", "--daily 2027-01-05 --replay x.qrp", "--daily 2027-01-05 --bot --games 2"}) {
        const TSimResult refused = run_sim(folder.path(), arguments);
        EXPECT_EQ(refused.status, 2) << arguments;
        EXPECT_NE(refused.err.find("usage:"), std::string::npos) << arguments;
    }
    EXPECT_EQ(run_sim(folder.path() / "missing", "").status, 2);
    // Passing the game folder as the script gives a path that exists but cannot be read as a file.
    const TSimResult folder_as_script = run_sim(folder.path(), "--script \"" + folder.path().string() + "\"");
    EXPECT_EQ(folder_as_script.status, 2);
    EXPECT_NE(folder_as_script.err.find("cannot read the script"), std::string::npos) << folder_as_script.err;

    fs::remove(folder.path() / settings_file_name);
    const fs::path report = folder.path().parent_path() / "report.json";
    // With no settings file the run fails with status 1 before any report is written, so --out
    // leaves no file.
    const TSimResult no_settings = run_sim(folder.path(), "--ticks 5 --out \"" + report.string() + "\"");
    EXPECT_EQ(no_settings.status, 1);
    EXPECT_NE(no_settings.err.find("There is no config file! Run game configuration!"), std::string::npos);
    EXPECT_FALSE(fs::exists(report)); // no empty report left behind
    // The words of the game window's box, its help line included.
    std::string refusal;
    {
        // TCurrentFolder makes the game folder current until the end of this block, so the
        // relative settings_file_name is looked up there.
        TCurrentFolder in_game(folder.path());
        refusal = read_settings_file(settings_file_name).refusal;
    }
    EXPECT_NE(refusal.find("\nQuadrelon.kfg is missing. Run quadrelon-setup"), std::string::npos) << refusal;
    // The tool prints the same refusal the window shows, converted by cp1250_to_utf8, after the
    // prefix "Error!: ".
    EXPECT_NE(no_settings.err.find("Error!: " + cp1250_to_utf8(refusal) + "\n"), std::string::npos)
        << no_settings.err;

    // 40 zero bytes make a settings file that exists but cannot be decoded, which the message
    // reports as damaged.
    write_bytes(folder.path() / settings_file_name, std::vector<uint8_t>(40, 0));
    const TSimResult damaged = run_sim(folder.path(), "--ticks 5");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("There is no config file! Run game configuration!\nQuadrelon.kfg is damaged"),
              std::string::npos)
        << damaged.err;
}

// ---- replays: every game the runner plays is saved to replays/ and plays back by --replay

std::vector<fs::path> replays_in(const fs::path& game) {
    // Passing an error_code makes a missing replays folder give an empty list instead of throwing.
    // Sorting gives a fixed order, whatever order the file system lists names in.
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(game / "replays", error))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The report as one text, for comparing whole states.
std::string flat(const TJson& json) {
    // Object members come out in key order because members is a std::map, so equal states always
    // give equal texts.
    switch (json.kind) {
    case TJson::null:
        return "null";
    case TJson::boolean:
        return json.flag ? "true" : "false";
    case TJson::number:
        // std::to_string prints six decimals, so numbers are compared only to that precision.
        return std::to_string(json.value);
    case TJson::text:
        return '"' + json.string + '"';
    case TJson::array: {
        std::string out = "[";
        for (const TJson& item : json.items)
            out += flat(item) + ",";
        return out + "]";
    }
    case TJson::object: {
        std::string out = "{";
        // ticks_run and sounds are left out, because a replay and the run it came from count ticks
        // from different starts.
        for (const auto& [key, value] : json.members)
            if (key != "ticks_run" && key != "sounds") out += key + ":" + flat(value) + ",";
        return out + "}";
    }
    }
    return "";
}

// Puts double quotes around the path for the shell commands that run_sim builds.
std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// A game started by the script's Enter in tick 0 (the title acts on it in tick 1): its replay is
// saved, plays back with every hash as recorded, and ends in the state the game was in at its end.
void expect_replay_round_trip(const fs::path& game, const std::string& script, int32_t ticks, bool finished) {
    // Removing the folder first lets the test expect exactly one replay, the one this run writes.
    fs::remove_all(game / "replays");
    EXPECT_EQ(run_sim(game, "--seed 5 --ticks " + std::to_string(ticks), script).status, 0);
    const std::vector<fs::path> files = replays_in(game);
    ASSERT_EQ(files.size(), 1u);
    // A game cut off by the end of the run is saved with _unfinished in its name; a finished game
    // is saved without it.
    EXPECT_EQ(files[0].filename().string().find("_unfinished") == std::string::npos, finished)
        << files[0].filename();
    const TSimResult played = run_sim(game, "--replay " + quoted(files[0]));
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(replays_in(game).size(), 1u); // the replay itself records nothing
    const TJson end = parse_json(played.out);
    const int64_t replay_ticks = end["ticks_run"].integer();
    EXPECT_EQ(end["game_in_progress"].flag, !finished);
    // The game is not running after one tick and is running after two. So the replay's start is
    // the run's state after two ticks, and its tick n matches the run's tick n + 2.
    ASSERT_FALSE(run_to_json(game, "--seed 5 --ticks 1", script)["game_in_progress"].flag);
    ASSERT_TRUE(run_to_json(game, "--seed 5 --ticks 2", script)["game_in_progress"].flag);
    const TJson original = run_to_json(game, "--seed 5 --ticks " + std::to_string(replay_ticks + 2), script);
    EXPECT_EQ(flat(end), flat(original));

    // --ticks N stops after N ticks of it.
    const int64_t half = replay_ticks / 2;
    // Half the replay's ticks, compared with the run at half + 2 by the same offset.
    const TJson middle =
        run_to_json(game, "--replay " + quoted(files[0]) + " --ticks " + std::to_string(half));
    EXPECT_EQ(middle["ticks_run"].integer(), half);
    EXPECT_EQ(flat(middle), flat(run_to_json(game, "--seed 5 --ticks " + std::to_string(half + 2), script)));
}

TEST_F(SimRun, ReplaysPlayBackAsRecorded) {
    const std::string pause_and_click = "0 press ENTER\n30 press ESCAPE\n45 move 100 269\n50 click left\n";
    const std::string quit = "0 press ENTER\n30 press ESCAPE\n34 press DOWN\n36 press DOWN\n"
                             "38 press DOWN\n40 press ENTER\n";
    // Each case records one game and plays it back: a game played to its end, one paused and
    // continued with the mouse, one quit from the pause menu, and one still running when the run
    // stops.
    const struct {
        const char* what;
        std::string script;
        int32_t ticks;
        bool finished;
    } cases[] = {
        {"game over", start_and_drop, 1400, true},
        {"pause, continue by a click, game over", pause_and_click + "60 press SPACE\n120 press SPACE\n", 1400,
         true},
        {"quit from the pause menu", quit, 60, true},
        {"cut by the end of the run", start_and_drop, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_replay_round_trip(folder.path(), c.script, c.ticks, c.finished);
    }
}

// Every key of Quadrelon.ini away from its default: its last word or a bound other than the default.
std::string ini_away_from_defaults() {
    // The pointer to member key.field reads each key's default from a default TIniSettings.
    const TIniSettings defaults;
    std::string text;
    for (const TIniKey& key : ini_keys) {
        const int32_t now = defaults.*key.field;
        // Where low <= high the key is a range and takes its high end, or its low end when the
        // default already is the high end. A key with low > high keeps its default at this step.
        int32_t away = key.low <= key.high ? (now != key.high ? key.high : key.low) : now;
        // Any named word with a value other than the default then wins, the last such word in the
        // list. For example, a range of 0..1 with default 1 first gives 0, before the words are
        // looked at.
        for (const TIniWord& word : key.words)
            if (word.text && word.value != now) away = word.value;
        // Each key becomes one "name = value" line, printed by print_ini_value in the form the ini
        // file uses.
        text += std::string(key.name) + " = " + print_ini_value(key, away) + "\n";
    }
    return text;
}

// Whatever steers play travels in the replay: a game recorded under one player's Quadrelon.ini
// plays back, every hash checked, under another's. The script holds moves, holds an arrow in the
// pause menu, points at its items and leaves the window.
TEST_F(SimRun, ReplaysPlayTheSameUnderAnybodysSettings) {
    // The hashes fall due about ticks 60, 120, 180, 240 and 300 of the script: the held arrow
    // has repeated by the one at 180, the pointer rests on an item at 240.
    const std::string script = "0 press ENTER\n20 down LEFT\n50 up LEFT\n55 down RIGHT\n95 up RIGHT\n"
                               "100 press ESCAPE\n105 down DOWN\n178 up DOWN\n185 move 300 290\n"
                               "190 move 300 350\n195 move 300 380\n200 move 300 440\n245 press ESCAPE\n"
                               "260 leave\n290 press ESCAPE\n300 down LEFT\n350 up LEFT\n360 press SPACE\n";
    const struct {
        const char* what;
        std::string recorded_under, played_under;
    } cases[] = {
        {"recorded away from the defaults, played under them", ini_away_from_defaults(), ""},
        {"recorded under the defaults, played away from them", "", ini_away_from_defaults()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGameSettings slow = quick_game_settings();
        slow.starting_level = 1; // the game lasts the script
        // Two folders with the same game settings but different ini files: one records the game,
        // the other plays the replay back.
        TGameFolder recording{slow}, playing{slow};
        std::ofstream(recording.path() / ini_file_name) << c.recorded_under;
        std::ofstream(playing.path() / ini_file_name) << c.played_under;
        ASSERT_EQ(run_sim(recording.path(), "--seed 3 --ticks 420", script).status, 0);
        const std::vector<fs::path> files = replays_in(recording.path());
        ASSERT_EQ(files.size(), 1u);
        const TSimResult played = run_sim(playing.path(), "--replay " + quoted(files[0]));
        // Status 0 means every hash matched; a difference would give 3.
        EXPECT_EQ(played.status, 0) << played.err;
    }
}

TEST_F(SimRun, AReplayThatCannotBeSavedIsToldAndThePlayGoesOn) {
    fs::remove_all(folder.path() / "replays");
    write_bytes(folder.path() / "replays", {1}); // a file where the folder should be
    // replays is a file, so saving fails, yet the run still exits with 0 and the failure is
    // reported on stderr.
    const TSimResult run = run_sim(folder.path(), "--seed 5 --ticks 1400", start_and_drop);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("Replay: replays/"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(".qrp could not be written (Not a directory). The replay of this game is not saved"),
              std::string::npos)
        << run.err;
}

// The tick that ends the game seeds the generator from the clock; here it is the 60th recorded
// one, whose hash would be due. Recorded and played back with the clock, as the window does.
TEST_F(SimRun, AGameEndingInTheTickOfAHashPlaysBackWithTheClock) {
    const std::string quit = "0 press ENTER\n30 press ESCAPE\n34 press DOWN\n36 press DOWN\n"
                             "38 press DOWN\n60 press ENTER\n";
    fs::remove_all(folder.path() / "replays");
    ASSERT_EQ(run_sim(folder.path(), "--ticks 80", quit).status, 0);
    const std::vector<fs::path> files = replays_in(folder.path());
    ASSERT_EQ(files.size(), 1u);
    const TSimResult played = run_sim(folder.path(), "--replay " + quoted(files[0]));
    EXPECT_EQ(played.status, 0) << played.err;
    // The replay runs 60 ticks, up to the tick that ended the game.
    EXPECT_EQ(parse_json(played.out)["ticks_run"].integer(), 60);
}

// Random moves, turns and drops in a well with bonus events, through several games.
TEST(SimReplay, GamesWithBonusesPlayBackAsRecorded) {
    TGameSettings settings = quick_game_settings();
    settings.bonuses = 1;
    TGameFolder folder(settings);
    std::string script = "0 press ENTER\n";
    const char* keys[] = {"LEFT", "RIGHT", "Q", "A", "SPACE", "SPACE", "ENTER", "ESCAPE"};
    // The same linear congruential steps from the same start give the same script on every run.
    // Bits 16 and up choose one of the eight keys, and SPACE comes up twice as often as the
    // others.
    uint32_t state = 3;
    for (int32_t tick = 5; tick < 12000; tick += 7) {
        state = state * 1103515245u + 12345u;
        script += std::to_string(tick) + " press " + keys[(state >> 16) % 8] + "\n";
    }
    const TJson played = run_to_json(folder.path(), "--seed 8 --ticks 12000", script);
    const std::vector<TJson>& sounds = played["sounds"].items;
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const TJson& play) {
        return play["number"].integer() == 1;
    })); // a bonus event
    const std::vector<fs::path> files = replays_in(folder.path());
    // Several games are played and each one saved, and every replay must play back with status 0.
    ASSERT_GE(files.size(), 2u);
    for (const fs::path& file : files) {
        const TSimResult played = run_sim(folder.path(), "--replay " + quoted(file));
        EXPECT_EQ(played.status, 0) << file << played.err;
    }
}

// Splits text at newlines; a final newline adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Cubes of 2 x 2 x 2 can never fill a layer of a 3 x 3 well: each bot game ends soon.
TEST_F(SimRun, BotGamesFollowTheirSeedsAndPlayBackAsRecorded) {
    write_bytes(folder.path() / "Klocki" / "T.zkloc", block_set_bytes({{2, 2, 2, 0, 0, 0, 1, {1, 1, 1, 1, 1, 1, 1, 1}}}));
    fs::remove_all(folder.path() / "replays");
    const TSimResult two = run_sim(folder.path(), "--bot --games 2 --seed 3");
    ASSERT_EQ(two.status, 0) << two.err;
    const std::vector<std::string> lines = lines_of(two.out);
    // One JSON line per game, then a last summary line.
    ASSERT_EQ(lines.size(), 3u);
    const TJson second = parse_json(lines[1]);
    // Games after the first take the next seeds. So the second game of --seed 3 has seed 4 and
    // matches the first line of a run started at --seed 4.
    EXPECT_EQ(second["seed"].integer(), 4);
    EXPECT_TRUE(second["finished"].flag);
    EXPECT_GT(second["pieces"].integer(), 2);
    EXPECT_EQ(parse_json(lines[2])["games"].integer(), 2);
    // A repeat of the same bot run prints the same lines.
    EXPECT_EQ(run_sim(folder.path(), "--bot --games 2 --seed 3").out, two.out);
    EXPECT_EQ(lines_of(run_sim(folder.path(), "--bot --seed 4").out)[0], lines[1]);
    const std::vector<fs::path> files = replays_in(folder.path());
    // Two replays come from the first run, two from its repeat and one from the --seed 4 run.
    ASSERT_EQ(files.size(), 5u);
    for (const fs::path& file : files) {
        const TSimResult played = run_sim(folder.path(), "--replay " + quoted(file));
        EXPECT_EQ(played.status, 0) << file << played.err;
    }
}

// Single cubes in a 3 x 3 well: the bot clears layer after layer at level 20 until the run ends.
TEST_F(SimRun, TheBotPlaysOnAfterTheScript) {
    const TSimResult run = run_sim(folder.path(), "--bot --seed 2 --ticks 6000", start_and_drop);
    ASSERT_EQ(run.status, 0) << run.err;
    const TJson game = parse_json(lines_of(run.out)[0]);
    // finished is false: the bot was still playing when the ticks ran out.
    EXPECT_FALSE(game["finished"].flag);
    EXPECT_GE(game["layers"].integer(), 20);
    EXPECT_GE(game["level"].integer(), 20);
}

TEST_F(SimRun, ReplaysThatCannotBePlayedAreRefused) {
    fs::remove_all(folder.path() / "replays");
    // One finished game gives the good replay from which every case below is made.
    ASSERT_EQ(run_sim(folder.path(), "--seed 5 --ticks 1400", start_and_drop).status, 0);
    const fs::path recorded = replays_in(folder.path()).at(0);
    const std::vector<uint8_t> good = read_bytes(recorded);
    const fs::path file = folder.scratch.path / "test.qrp";
    // Writes the given bytes as the replay and plays it with --out, so each case can also check
    // that no report file is left.
    const auto refusal = [&](const std::vector<uint8_t>& bytes) {
        write_bytes(file, bytes);
        return run_sim(folder.path(),
                       "--replay " + quoted(file) + " --out " + quoted(folder.scratch.path / "r.json"));
    };
    // Returns a copy of the good replay with one change made by the given function.
    const auto changed = [&good](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // Cutting the file in half, or flipping bits of a byte near its end, is caught as truncated or
    // corrupt. The other two cases change a header byte, which the expected messages show to be
    // the magic and the format number.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "truncated or corrupt"},
        {"corrupted", changed([](auto& b) { b[b.size() - 20] ^= 0x5A; }), "truncated or corrupt"},
        {"wrong magic", changed([](auto& b) { b[1] = 'X'; }), "not a replay file (wrong magic)"},
        {"newer format", changed([](auto& b) { b[4] = 9; }),
         "(replay format 9); this build reads formats up to 4"},
    };
    for (const auto& c : cases) {
        const TSimResult refused = refusal(c.bytes);
        EXPECT_EQ(refused.status, 2) << c.what;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << c.what << ": " << refused.err;
        EXPECT_FALSE(fs::exists(folder.scratch.path / "r.json")) << c.what;
    }

    // A start state that reads whole but is not one the game can run: its first bad field named.
    TReplay hostile = decode_replay(good).replay;
    // restore_state_bytes loads the start state into the global game, which is changed and then
    // encoded again by state_bytes. reset_session afterwards clears the globals for what follows.
    ASSERT_TRUE(restore_state_bytes(hostile.start_state));
    game.well_size_x += 1; // the cells stay as they were
    game.well_centre_x = game.well_size_x / 2;
    hostile.start_state = state_bytes();
    reset_session();
    const TSimResult damaged = refusal(encode_replay(hostile));
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("damaged (start state: game.well)"), std::string::npos) << damaged.err;
    EXPECT_FALSE(fs::exists(folder.scratch.path / "r.json"));

    // A hash that differs names the tick where it was taken.
    TReplay replay = decode_replay(good).replay;
    ASSERT_GE(replay.hashes.size(), 2u);
    // Hashes are taken every 60 ticks, so a flipped bit in the second one is reported at tick 120.
    // The status is 3, for a replay that reads but plays differently.
    replay.hashes[1] ^= 1;
    const TSimResult differs = refusal(encode_replay(replay));
    EXPECT_EQ(differs.status, 3);
    EXPECT_NE(differs.err.find("differs from its recording at tick 120"), std::string::npos) << differs.err;

    // Headers that cannot be, and headers that tell of another game than the one played to.
    const struct {
        const char* what;
        void (*change)(TReplay&);
        int status;
        const char* message;
    } header_cases[] = {
        {"hash version 0", [](TReplay& r) { r.hash_version = 0; }, 2,
         "truncated or corrupt (header: hash version 0)"},
        {"an unknown hash version", [](TReplay& r) { r.hash_version = 99; }, 2,
         "(state hash version 99); this build reads state hash versions up to"},
        {"an unknown state layout", [](TReplay& r) { r.state_layout = 99; }, 2,
         "(state layout 99); this build reads state layouts up to"},
        {"no hash", [](TReplay& r) { r.hashes.clear(); }, 2, "damaged (no state hash in its"},
        {"another score", [](TReplay& r) { r.score += 1000; }, 3, "the header's score"},
        {"another starting level", [](TReplay& r) { r.starting_level += 1; }, 3, "the header's starting level"},
        {"other layers", [](TReplay& r) { r.layers += 1; }, 3, "the header's layers"},
        {"another ending", [](TReplay& r) { r.ending = TReplayEnding::quit; }, 3,
         "the header's ending quit is not the game over it plays to"},
    };
    // Status 2 covers headers that cannot be read or carry unknown versions. Status 3 covers a
    // header whose score, level, layers or ending disagree with the game the replay plays to.
    for (const auto& c : header_cases) {
        // Each case starts from a fresh decode of the good bytes.
        TReplay changed_header = decode_replay(good).replay;
        c.change(changed_header);
        const TSimResult result = refusal(encode_replay(changed_header));
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
    }

    // The block set changed, then missing (another set is there for the game to load).
    const fs::path set = folder.path() / "Klocki" / "T.zkloc";
    const std::vector<uint8_t> set_bytes = read_bytes(set);
    // A set of the same name with different contents must be refused. The set is then renamed to
    // U, so that a set still exists but T does not.
    write_bytes(set, block_set_bytes({{1, 1, 1, 0, 0, 0, 2, {1}}}));
    const TSimResult set_changed = refusal(good);
    EXPECT_EQ(set_changed.status, 2);
    EXPECT_NE(set_changed.err.find("block set 'T' differs from the one the game was played with"),
              std::string::npos)
        << set_changed.err;
    fs::rename(set, folder.path() / "Klocki" / "U.zkloc");
    const TSimResult set_missing = refusal(good);
    EXPECT_EQ(set_missing.status, 2);
    EXPECT_NE(set_missing.err.find("block set 'T' is missing"), std::string::npos) << set_missing.err;
    fs::rename(folder.path() / "Klocki" / "U.zkloc", set);
    write_bytes(set, set_bytes);
    // With the set restored the good replay plays again, so the refusals above came from the
    // changes.
    EXPECT_EQ(refusal(good).status, 0);

    const TSimResult no_file = run_sim(folder.path(), "--replay " + quoted(folder.scratch.path / "none.qrp"));
    EXPECT_EQ(no_file.status, 2);
    EXPECT_NE(no_file.err.find("cannot read it"), std::string::npos) << no_file.err;
    // Combining --replay with --script is refused.
    EXPECT_EQ(run_sim(folder.path(), "--replay x.qrp --script y").status, 2);
}

// ---- the daily challenge: a date's game is the same in every folder, its first game scores

void add_shipped_block_sets(const fs::path& game) {
    // Copies every .zkloc set from the built game's Klocki folder next to the fixture's own T set.
    for (const auto& entry : fs::directory_iterator(fs::path(QUADRELON_GAME_DIR) / "Klocki"))
        if (entry.path().extension() == ".zkloc")
            fs::copy_file(entry.path(), game / "Klocki" / entry.path().filename());
}

struct SimDaily : testing::Test {
    SimDaily() {
        // Both folders get the shipped block sets besides their own T.
        for (const TGameFolder* folder : {&own, &other})
            add_shipped_block_sets(folder->path());
    }
    // Two players with menus and seeds of their own.
    TGameFolder own{quick_game_settings()}, other{default_settings()};
};

// SPACE drops at 5, 75 and 155, with one step left and one step right in between.
const std::string daily_moves =
    "5 press SPACE\n70 press LEFT\n75 press SPACE\n150 press RIGHT\n155 press SPACE\n";

// What the game is, leaving out the title's and the player's own.
std::string game_of(const TJson& state) {
    // Joins the flattened fields that describe the game itself. Menus, settings and anything else
    // of the player's are left out, so the games of two folders can be compared.
    std::string text;
    for (const char* field : {"daily_date", "well_size_x", "well_size_y", "well_size_z", "level", "score",
                              "cells", "current_piece", "next_piece", "figures"})
        text += flat(state[field]) + ";";
    return text;
}

TEST_F(SimDaily, ADateGivesTheSameGameInEveryFolderAndAnotherDateAnother) {
    // Different seeds and different player settings in the two folders must still give the same
    // game for the same date.
    const TJson mine = run_to_json(own.path(), "--daily 2027-01-05 --seed 1 --ticks 300", daily_moves);
    const TJson theirs = run_to_json(other.path(), "--daily 2027-01-05 --seed 77 --ticks 300", daily_moves);
    EXPECT_EQ(mine["daily_date"].string, "2027-01-05");
    EXPECT_TRUE(mine["game_in_progress"].flag);
    EXPECT_FALSE(mine["practice_game"].flag);
    EXPECT_EQ(game_of(mine), game_of(theirs));
    // The well width and starting level come from daily_setup for the date, not from the folder's
    // settings.
    const TDailySetup& setup = daily_setup(*parse_date("2027-01-05"));
    EXPECT_EQ(mine["well_size_x"].integer(), setup.well_width);
    EXPECT_EQ(mine["level"].integer(), setup.starting_level);

    // The daily file, read below by parse_daily_results, records the dates played in this folder;
    // it is removed before another date is played there.
    fs::remove(other.path() / "daily");
    const TJson next_day = run_to_json(other.path(), "--daily 2027-01-06 --seed 1 --ticks 300", daily_moves);
    EXPECT_NE(game_of(next_day), game_of(mine));
    // The player's menus come back once the date's game is over.
    const TJson after =
        run_to_json(own.path(), "--daily 2027-01-05 --seed 1 --ticks 80",
                    "5 press ESCAPE\n9 press DOWN\n11 press DOWN\n13 press DOWN\n15 press ENTER\n"
                    "70 press ENTER\n");
    // Quitting from the pause menu and leaving the game over screen returns to the title, where
    // the folder's own well height of 7 is back.
    EXPECT_FALSE(after["game_in_progress"].flag);
    EXPECT_EQ(after["settings"]["well_height"].integer(), 7);
}

TEST_F(SimDaily, TheFirstGameOfADateScoresAndLaterOnesArePractice) {
    const TJson first = run_to_json(own.path(), "--daily 2027-01-05 --seed 1 --ticks 300", daily_moves);
    EXPECT_FALSE(first["practice_game"].flag);
    // A second game on the same date is practice, even with another seed.
    const TJson second = run_to_json(own.path(), "--daily 2027-01-05 --seed 2 --ticks 300", daily_moves);
    EXPECT_TRUE(second["practice_game"].flag);
    EXPECT_EQ(game_of(first), game_of(second)); // the same game, unscored

    std::vector<std::string> names;
    for (const fs::path& file : replays_in(own.path()))
        names.push_back(file.filename().string());
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        // Both names start with the date. Exactly one of them carries _practice, which the
        // comparison of the two find results below checks.
        EXPECT_EQ(name.rfind("2027-01-05_", 0), 0u) << name;
        EXPECT_NE(name.find("_daily_Extended_6x6x14_"), std::string::npos) << name;
    }
    EXPECT_NE(names[0].find("_practice") == std::string::npos,
              names[1].find("_practice") == std::string::npos);

    // The attempt is kept from its start: a cut game used the date.
    TDailyResults results;
    std::string problem;
    // The run stopped at 300 ticks with the game still going, yet the date is already recorded.
    ASSERT_TRUE(parse_daily_results(read_text(own.path() / "daily"), results, problem)) << problem;
    ASSERT_EQ(results.days.size(), 1u);
    EXPECT_EQ(date_text(results.days[0].day), "2027-01-05");
}

TEST_F(SimDaily, AFinishedAttemptIsTheDatesResult) {
    std::string drops;
    // A drop every 10 ticks piles pieces up until the game ends within the 3000 ticks.
    for (int32_t tick = 5; tick < 3000; tick += 10)
        drops += std::to_string(tick) + " press SPACE\n";
    const TJson end = run_to_json(own.path(), "--daily 2027-01-05 --seed 3 --ticks 3000", drops);
    ASSERT_TRUE(end["game_over_screen"].flag);
    TDailyResults results;
    std::string problem;
    ASSERT_TRUE(parse_daily_results(read_text(own.path() / "daily"), results, problem)) << problem;
    ASSERT_EQ(results.days.size(), 1u);
    // The recorded result is the finished game's score and the ticks it played.
    EXPECT_EQ(results.days[0].score, end["score"].integer());
    EXPECT_GT(results.days[0].score, 0);
    EXPECT_EQ(results.days[0].ticks, end["figures"]["ticks_played"].integer());
}

// A daily replay tells its date; played back, its game must be that date's, setup and seed.
TEST_F(SimDaily, AReplayIsCheckedAgainstItsDate) {
    run_to_json(own.path(), "--daily 2027-01-05 --seed 1 --ticks 300", daily_moves);
    const std::vector<fs::path> files = replays_in(own.path());
    ASSERT_EQ(files.size(), 1u);
    const TSimResult good = run_sim(own.path(), "--replay " + quoted(files[0]));
    EXPECT_EQ(good.status, 0) << good.err;
    // decode_replay gives the replay and a problem text, which is empty when the bytes read.
    const TReplayRead read = decode_replay(read_bytes(files[0]));
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    EXPECT_EQ(date_text(read.replay.daily_day), "2027-01-05");

    // Twelve days on the setup is the same, the seed is not.
    const int32_t later = read.replay.daily_day + static_cast<int32_t>(daily_setup_count);
    // header_only changes the date in the header alone. whole also changes the day inside the
    // start state, which is restored and encoded again with the game folder current.
    TReplay header_only = read.replay, whole = read.replay;
    header_only.daily_day = later;
    {
        TCurrentFolder in_game(own.path());
        ASSERT_TRUE(restore_state_bytes(whole.start_state, whole.state_layout));
        daily_game.day = later;
        whole.start_state = state_bytes();
        whole.daily_day = later;
    }
    const struct {
        const TReplay* replay;
        const char* message;
    } cases[] = {
        {&header_only, "its header's daily challenge is not its start state's"},
        {&whole, "its game does not start as the daily challenge of "},
    };
    for (const auto& c : cases) {
        const fs::path file = own.scratch.path / "changed.qrp";
        write_bytes(file, encode_replay(*c.replay));
        const TSimResult result = run_sim(own.path(), "--replay " + quoted(file));
        // Both are refused with status 3: the first because its header disagrees with its start
        // state, the second because its start state is not the game of its date.
        EXPECT_EQ(result.status, 3) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

} // namespace
