/*
 * Reads Wavefront OBJ text into a TOBJModel in one pass over its lines. each_line splits the text,
 * and TObjParser handles each line in one of two states: a header of blank and "#" lines, then
 * data. In the data, v, vn and vt lines add scaled positions, normals and texture coordinates, and
 * f lines add faces to the last group. Any other data keyword sends the line back to the header
 * handling, which opens a new group for "g". A group's centre is set when the next group opens or
 * the text ends. On any failure the model is left empty, and load_obj also shows a message box.
 */
#include "assets/obj_reader.h"

#include "base/atomic_file.h"
#include "base/cp1250.h"
#include "base/fatal_messages.h"
#include "base/message_box.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// handle(line) for each line ended by CR, LF or CR LF, while it returns true; false when one did not.
template <typename THandle> bool each_line(std::string_view text, THandle handle) {
    // Example: "a\r\nb\n" gives "a" and "b"; a text ending in a line break gives no empty last
    // line, but "\n\n" gives an empty line between.
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') continue;
        if (!handle(text.substr(start, at - start))) return false;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    return start >= text.size() || handle(text.substr(start));
}

// The first word of a line (empty when the line starts with a space) and the words after it.
struct TLineWords {
    std::string_view keyword;
    std::string_view rest; // everything after the keyword
    std::vector<std::string_view> words;
};

TLineWords split_words(std::string_view line) {
    TLineWords result;
    // Only spaces split words, and runs of them are skipped: "f  1 2 3" gives keyword "f" and
    // words 1, 2, 3. A tab stays inside a word.
    size_t end = line.find(' ');
    result.keyword = line.substr(0, end);
    result.rest = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    for (size_t at = 0; at < result.rest.size();) {
        if (result.rest[at] == ' ') {
            ++at;
            continue;
        }
        size_t stop = std::min(result.rest.find(' ', at), result.rest.size());
        result.words.push_back(result.rest.substr(at, stop - at));
        at = stop;
    }
    return result;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim_blanks(std::string_view text) {
    // Every byte up to space counts as a blank, including tabs and CR.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// Plain decimal with an optional sign; the whole text must be the number.
std::optional<int64_t> parse_integer(std::string_view text) {
    // from_chars takes no '+', so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An OBJ number n as a 0-based index; none when it is unreadable.
std::optional<int32_t> read_index(std::string_view text) {
    std::optional<int64_t> number = parse_integer(text);
    // Excluding the lowest int32 keeps n - 1 inside int32. "1" gives 0 and "0" gives -1; a
    // negative OBJ index stays negative, so index_inside refuses it.
    if (!number || *number <= std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*number - 1);
}

int32_t index_from(std::string_view text) {
    return read_index(text).value_or(-1);
}

class TObjParser {
  public:
    TObjParser(TOBJModel& model, double scale) : model(model), scale(scale) {}

    bool parse(std::string_view text) {
        // One unnamed group exists from the start, so faces before any "g" line have a group, and
        // the first "g" only renames it.
        model.groups.assign(1, TOBJGroup{});
        if (!each_line(text, [this](std::string_view line) { return handle_line(split_words(line)); }))
            return false;
        finish_group(model.groups.back());
        return true;
    }

  private:
    bool handle_line(const TLineWords& line) {
        // A data line whose keyword is not data clears in_data and falls through to the header
        // handling in the same call.
        if (in_data && !handle_data_line(line)) return false;
        return in_data || handle_header_line(line);
    }

    // False when the file opens more groups than a model may have.
    bool handle_header_line(const TLineWords& line) {
        // Any other keyword ends the header, and the line itself is only acted on when it is "g".
        // This "g" check is case-sensitive, unlike the data keywords.
        if (line.keyword.empty() || line.keyword == "#") return true;
        in_data = true;
        if (line.keyword != "g") return true;
        // The check runs before open_group adds a group, so the count never passes
        // most_obj_groups.
        if (model.groups.size() >= most_obj_groups) return false;
        open_group(trim_blanks(line.rest));
        return true;
    }

    // False when a number cannot be read; leaves data position on a line that is no data.
    bool handle_data_line(const TLineWords& line) {
        const std::string_view key = line.keyword;
        if (same_ignoring_case(key, "v") || same_ignoring_case(key, "vn")) {
            std::array<double, 3> xyz{};
            if (!read_reals(line.words, xyz.data(), 3)) return false;
            // v and vn share the reading, and the key length tells them apart. Words past the
            // third are ignored.
            if (key.size() == 1)
                model.vertices.push_back({static_cast<float>(xyz[0] * scale),
                                          static_cast<float>(xyz[1] * scale),
                                          static_cast<float>(xyz[2] * scale)});
            else
                model.normals.push_back(
                    {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])});
        } else if (same_ignoring_case(key, "vt")) {
            std::array<double, 2> uv{};
            if (!read_reals(line.words, uv.data(), 2)) return false;
            model.texcoords.push_back({static_cast<float>(uv[0]), static_cast<float>(uv[1])});
        } else if (same_ignoring_case(key, "f")) {
            model.groups.back().faces.push_back(read_face(line.words));
        } else if (!(key.empty() || key == "#" || same_ignoring_case(key, "usemtl"))) {
            in_data = false;
        }
        return true;
    }

    void open_group(std::string_view name) {
        // The first "g" names the starting group; each later one centres the current group and
        // adds a new one.
        if (group_lines_seen++ > 0) {
            finish_group(model.groups.back());
            model.groups.emplace_back();
        }
        model.groups.back().name = std::string(name);
    }

    // The first number read decides the decimal separator of the whole file.
    bool read_reals(const std::vector<std::string_view>& words, double* values, size_t count) {
        if (words.size() < count) return false;
        for (size_t i = 0; i < count; ++i) {
            std::string text(words[i]);
            // Example: if the first number is "0,5", every later number must use commas: "1,25"
            // reads 1.25 and "1.25" fails.
            if (!separator) separator = text.find(',') != std::string::npos ? ',' : '.';
            if (*separator == ',') {
                if (text.find('.') != std::string::npos) return false;
                std::replace(text.begin(), text.end(), ',', '.');
            }
            std::string_view digits = text;
            if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), values[i]);
            // from_chars accepts "inf" and "nan", so the finite check refuses them.
            if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
                !std::isfinite(values[i]))
                return false;
        }
        return true;
    }

    // Corner words n, n/t, n/t/m or n//m; only the first three corners count.
    static TOBJFace read_face(const std::vector<std::string_view>& words) {
        TOBJFace face;
        // Missing corners get an empty word and so vertex -1. Example: "5/2/3" gives vertex 4,
        // texcoord 1, normal 2; "5//3" gives texcoord -1; "5" gives normal 4.
        for (size_t corner = 0; corner < 3; ++corner) {
            std::string_view word = corner < words.size() ? words[corner] : std::string_view{};
            size_t first_slash = word.find('/');
            size_t second_slash =
                first_slash == std::string_view::npos ? first_slash : word.find('/', first_slash + 1);
            // An unreadable vertex part leaves the normal at 0; a readable one gives it too.
            const std::optional<int32_t> vertex = read_index(word.substr(0, first_slash));
            face.vertex_index[corner] = vertex.value_or(-1);
            face.normal_index[corner] = vertex.value_or(0);
            face.texcoord_index[corner] = -1;
            if (first_slash != std::string_view::npos)
                face.texcoord_index[corner] =
                    index_from(word.substr(first_slash + 1, second_slash - first_slash - 1));
            if (second_slash != std::string_view::npos) {
                std::string_view normal = word.substr(second_slash + 1);
                // Only the part up to any further slash is read.
                face.normal_index[corner] = index_from(normal.substr(0, normal.find('/')));
            }
        }
        return face;
    }

    void finish_group(TOBJGroup& group) const {
        std::array<double, 3> low{}, high{};
        bool any = false;
        for (const TOBJFace& face : group.faces)
            for (int32_t index : face.vertex_index) {
                // Out-of-range and -1 indexes are skipped; with none left, low and high stay 0 and
                // the centre is the origin.
                if (!index_inside(index, model.vertices.size())) continue;
                const std::array<float, 3>& v = model.vertices[index];
                for (int axis = 0; axis < 3; ++axis) {
                    low[axis] = any ? std::min<double>(low[axis], v[axis]) : v[axis];
                    high[axis] = any ? std::max<double>(high[axis], v[axis]) : v[axis];
                }
                any = true;
            }
        // Example: x from -1 to 3 gives centre_x 1.
        group.centre_x = low[0] + (high[0] - low[0]) / 2;
        group.centre_y = low[1] + (high[1] - low[1]) / 2;
        group.centre_z = low[2] + (high[2] - low[2]) / 2;
    }

    TOBJModel& model;
    double scale;
    bool in_data = false;
    int32_t group_lines_seen = 0;
    std::optional<char> separator;
};

} // namespace

bool parse_obj(TOBJModel& model, std::string_view text, double scale) {
    // The model is cleared before and after a failed parse, so a caller never keeps part of a
    // model.
    model = {};
    if (TObjParser(model, scale).parse(text)) return true;
    model = {};
    return false;
}

bool load_obj(TOBJModel& model, const std::string& file_name, double scale) {
    model = {};
    std::vector<uint8_t> bytes;
    std::string help;
    // The help line is built from errno as it stands after the failed read.
    if (!read_whole_file(file_name, bytes, largest_obj_file_bytes))
        help = unreadable_file_help(file_name, errno, reinstall_remedy);
    else if (!parse_obj(model, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        scale))
        help = damaged_file_help(file_name, "it is not a model the game reads (Wavefront OBJ)",
                                 reinstall_remedy);
    else
        return true;
    // The file name is converted for display before it joins the message.
    show_message_box(Fatal::model.caption,
                     with_help_line(Fatal::model.text + utf8_to_cp1250_for_display(file_name), help));
    return false;
}
