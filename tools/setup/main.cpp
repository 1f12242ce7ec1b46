// quadrelon-setup: creates the game's configuration file or changes chosen settings in it.
#include "base/atomic_file.h"
#include "base/exit_status.h"
#include "base/game_folders.h"
#include "base/version.h"
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "setup_options.h"
#include "show_settings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// status defaults to exit_bad_arguments; failures to find or write files pass exit_cannot_start
// instead.
int refuse(const std::string& reason, int status = exit_bad_arguments) {
    std::fprintf(stderr, "quadrelon-setup: %s\n", reason.c_str());
    return status;
}

// The folder of the settings this program edits without --dir: the game folder it lies in, or an
// installed game's player's config folder (made when missing).
std::optional<fs::path> settings_folder(std::string& problem) {
    // The program's own path comes from /proc/self/exe. A portable layout keeps the settings
    // beside the program; any other layout has its player folders made before the config folder is
    // returned.
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = "cannot find the folder of this program; name it with --dir";
        return std::nullopt;
    }
    const TGameFolders folders = folders_of_program(self.parent_path().string(), problem);
    if (!problem.empty()) return std::nullopt;
    if (folders.layout == TLayout::portable) return self.parent_path();
    make_player_folders(folders);
    return folders.config;
}

// Returns empty when the file cannot be read whole or when decode_settings rejects its bytes.
std::optional<TGameSettings> read_settings(const fs::path& path) {
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) return std::nullopt;
    return decode_settings(bytes);
}

// Quadrelon.ini when --set or --show asks for it; a bad value in it is reported and its default
// taken, as the game does. Empty with the reason in `error` when the file exists but cannot be read.
std::optional<TIniRead> read_ini(const TSetupRequest& request, const fs::path& path, std::string& error) {
    TIniRead read;
    // Without --set or --show the ini file is not read at all, and an empty TIniRead is returned.
    if (request.ini_changes.empty() && !request.show) return read;
    read = read_ini_file(path);
    // When the read may not replace the file, its first complaint becomes the error; otherwise the
    // complaints are printed only as warnings.
    if (!read.may_replace) {
        error = read.complaints.front();
        return std::nullopt;
    }
    for (const std::string& complaint : read.complaints)
        std::fprintf(stderr, "quadrelon-setup: %s\n", complaint.c_str());
    return read;
}

bool write_ini(const TSetupRequest& request, const fs::path& path, TIniRead& ini) {
    if (request.ini_changes.empty()) return true;
    // Checked before writing so the message can say Created or Changed.
    const bool exists = fs::exists(path);
    apply_ini_changes(request, ini.settings);
    // ini_text receives the lines read from the file together with the changed settings.
    const std::string text = ini_text(ini.lines, ini.settings);
    if (!write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()))) return false;
    std::printf("%s %s.\n", exists ? "Changed" : "Created", path.c_str());
    return true;
}

int run(const TSetupRequest& request) {
    std::string folder_problem;
    std::optional<fs::path> dir =
        request.game_dir ? std::optional<fs::path>(*request.game_dir) : settings_folder(folder_problem);
    if (!dir) return refuse(folder_problem, exit_cannot_start);
    std::error_code error;
    if (!fs::is_directory(*dir, error)) return refuse("there is no folder \"" + dir->string() + "\"");
    const fs::path path = *dir / settings_file_name;
    // symlink_status makes a dangling link count as existing, so it is not treated as a missing
    // file.
    const bool exists = fs::exists(fs::symlink_status(path, error));

    std::optional<TGameSettings> settings;
    // With --defaults the old file is not read, so even an unreadable file can be replaced.
    if (exists && !request.defaults) {
        settings = read_settings(path);
        if (!settings)
            return refuse(path.string() + " cannot be read as a configuration file; --defaults replaces it");
    }
    const fs::path ini_path = *dir / ini_file_name;
    std::string ini_error;
    std::optional<TIniRead> ini = read_ini(request, ini_path, ini_error);
    if (!ini) return refuse(ini_error);

    // Only .kfg changes count here. --set or --show on their own leave an existing file untouched,
    // and in that case the message is skipped.
    if (!request.changes_anything() && exists) {
        if (!request.show && request.ini_changes.empty())
            std::printf("%s already exists; left as it is.\n", path.c_str());
    } else if (!request.changes_anything() && request.show) {
        return refuse("there is no " + path.string() +
                          " yet; run quadrelon-setup without options to create it",
                      exit_cannot_start);
    } else {
        // Every other case writes the file. Changes start from the settings read from the file, or
        // from the defaults when there was no file or --defaults was given; with no options at
        // all, a missing file is created this way.
        if (!settings) settings = default_settings();
        apply_changes(request.changes, *settings);
        if (!write_file_atomically(path, encode_settings(*settings)))
            return refuse("cannot write " + path.string() + (exists ? "; the old file is unchanged" : ""),
                          exit_cannot_start);
        std::printf("%s %s.\n", exists ? "Changed" : "Created", path.c_str());
    }
    // The ini file is written only after the .kfg write succeeded, and each file is written
    // atomically.
    if (!write_ini(request, ini_path, *ini))
        return refuse("cannot write " + ini_path.string() + "; the old file is unchanged", exit_cannot_start);
    // settings always holds a value here: with --show it was either read from an existing file or
    // set before writing a new one.
    if (request.show)
        std::printf("%s%s", describe_settings(*settings).c_str(),
                    describe_ini_settings(ini->settings).c_str());
    return exit_ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<TSetupRequest> request = parse_setup_options({argv + 1, argv + argc}, error);
    if (!request) return refuse(error);
    // --help wins over --version, and both end the program before any folder or file is touched.
    if (request->help) {
        std::printf("%s", setup_usage().c_str());
        return exit_ok;
    }
    if (request->version) {
        std::printf("quadrelon-setup %s\n", quadrelon_version);
        return exit_ok;
    }
    return run(*request);
}
