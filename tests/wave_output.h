// OpenAL Soft writing its mix into a wave file of a scratch folder instead of a sound card.
#pragma once

#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// The library reads its configuration once, before the first device opens: make one of these a
// global of the test file, so it is set up first.
struct TWaveOutput {
    TWaveOutput() {
        const auto config = dir.path / "alsoft.conf";
        std::ofstream(config) << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                              << "hrtf=false\n[wave]\nfile=" << file.string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    TScratchDir dir;
    std::filesystem::path file = dir.path / "out.wav";
};
