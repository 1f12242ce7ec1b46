/*
 * Moves a player's file that cannot be read out of the way under a numbered name, then tells the
 * player. set_damaged_file_aside tries path.damaged, path.damaged-2 and so on, up to 1000 names.
 * It hard-links each name, which fails with EEXIST while that name is taken, and then unlinks the
 * original. Where links are refused, it falls back to checking each name with access and renaming.
 * report_damaged_file builds the box text from the outcome. written_by_newer_version is a separate
 * check on a text's leading "HEADER N".
 */
#include "base/damaged_file.h"

#include "base/cp1250.h"
#include "base/message_box.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int32_t most_damaged_copies = 1000;

std::string aside_name(const std::string& path, int32_t n) {
    // For "hi.dat", n 1 gives "hi.dat.damaged" and n 3 gives "hi.dat.damaged-3".
    return path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
}

// Where the file system has no links (FAT on a memory stick): the first name not there yet.
bool rename_to_free_name(const std::string& path, std::string& aside) {
    for (int32_t n = 1; n <= most_damaged_copies; ++n) {
        aside = aside_name(path, n);
        // rename would replace a file already there, so a taken name is skipped first.
        if (::access(aside.c_str(), F_OK) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0;
    }
    // Every name up to 1000 is taken, and errno says so.
    errno = EEXIST;
    return false;
}

} // namespace

bool set_damaged_file_aside(const std::string& path, std::string& aside) {
    // A link takes a name only while it is free, so two copies of the game never take the same one.
    for (int32_t n = 1; n <= most_damaged_copies; ++n) {
        aside = aside_name(path, n);
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // Both names now reach the file, so removing the original completes the move.
            if (::unlink(path.c_str()) == 0) return true;
            // The file stays only at path; errno still tells why the unlink failed.
            const int error = errno;
            ::unlink(aside.c_str());
            errno = error;
            return false;
        }
        if (errno == EEXIST) continue;
        // These errors mean the file system has no links, not that the name is taken.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) return rename_to_free_name(path, aside);
        return false;
    }
    return false;
}

bool written_by_newer_version(const std::string& text, const std::string& header, int64_t version) {
    const std::string start = header + " ";
    // This is a starts-with test. With header "SAVE", text "SAVE 7" and version 5, found is 7 and
    // the result is true.
    if (text.rfind(start, 0) != 0) return false;
    int64_t found = 0;
    const char* first = text.data() + start.size();
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), found);
    // A missing number, a non-digit or a value beyond int64 makes from_chars fail, so the file
    // counts as not newer.
    return error == std::errc{} && end != first && found > version;
}

bool report_damaged_file(const std::string& caption, const std::string& path, const std::string& problem,
                         const std::string& stuck) {
    std::string aside;
    const bool kept = set_damaged_file_aside(path, aside);
    const std::string remedy =
        kept ? "It is kept as " + utf8_to_cp1250_for_display(aside) + "; a new one is started." : stuck;
    show_message_box(caption, damaged_file_help(path, problem, remedy), TBoxIcon::warning);
    return kept;
}
