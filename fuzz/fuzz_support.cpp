/*
 * Gives each fuzz process its own scratch folder, in /dev/shm when that exists and the system temp
 * folder otherwise, and makes it current. Inputs are then written there under the relative path
 * the reader under test expects, and the run aborts with a message when a checked property fails.
 * enter_fuzz_folder must run before write_fuzz_file, because the relative paths resolve against
 * the folder it makes current.
 */
#include "fuzz_support.h"

#include "base/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Every input is written to a file; in memory that costs microseconds instead of milliseconds.
std::filesystem::path scratch_base() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace

void enter_fuzz_folder() {
    static bool entered = false;
    if (entered) return;
    // The process id in the folder name keeps fuzz processes running side by side out of each
    // other's files.
    const std::filesystem::path folder = scratch_base() / ("quadrelon-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Klocki");
    std::filesystem::create_directories(folder / "dane");
    std::filesystem::current_path(folder);
    set_message_box_handler([](const std::string&, const std::string&, TBoxIcon) {});
    // At exit the handler removes whatever folder is current, which is this scratch folder as long
    // as nothing changes directory later.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::current_path(ignored), ignored);
    });
    entered = true;
}

std::string write_fuzz_file(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A write that cannot be flushed aborts, so a reader is never tested against a file that was
    // cut short.
    if (!file.flush()) fuzz_fault("cannot write the input file");
    return path;
}

void fuzz_fault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}
