// An OBJ model as the game reads its four models at start-up.
#include "assets/obj_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    TOBJModel model;
    if (!load_obj(model, write_fuzz_file("dane/fuzz.obj", data, size), 0.87)) {
        if (!model.groups.empty() || !model.vertices.empty()) fuzz_fault("a refused model is not empty");
        return 0;
    }
    if (model.groups.empty() || model.groups.size() > most_obj_groups) fuzz_fault("wrong number of groups");
    return 0;
}
