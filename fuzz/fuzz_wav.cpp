// A WAV sample as the sound library loads the game's nine samples.
#include "fuzz_support.h"
#include "sound/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    const TWavResult wav = read_wav_file(write_fuzz_file("dane/fuzz.wav", data, size));
    if (!wav.error.empty()) return 0;
    const TWavSample& sample = wav.sample;
    if (sample.frame_count() <= 0 ||
        sample.data.size() != static_cast<size_t>(sample.frame_count()) * sample.frame_bytes())
        fuzz_fault("sample data is not whole frames");
    return 0;
}
