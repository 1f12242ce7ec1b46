/*
 * Reads each model named in model_files into its entry of models and gives it a texture slot, a
 * shared grey material and the file's shininess; loading stops at the first model that cannot be
 * read.
 */
#include "assets/model_table.h"

#include "assets/texture_slots.h"

std::vector<TModelSlot> models;

const std::array<TModelFile, model_count> model_files = {{
    {model_cube, "dane/kl.obj", 0.87, Texture::cube_colours[0], 10},
    {model_plain_cube, "dane/klp.obj", 0.82, Texture::cube_colours[0], 20},
    {model_bomb, "dane/bomba.obj", 0.72, Texture::bomb, 20},
    {model_big_bomb, "dane/bomba.obj", 0.92, Texture::big_bomb, 20},
    {model_logo, "dane/logo.obj", 0.1, Texture::cube_colours[0], 20},
}};

bool load_models() {
    // Every slot starts default, so file.index can address all model_count entries whatever the
    // load order.
    models.assign(model_count, TModelSlot{});
    for (const TModelFile& file : model_files) {
        TModelSlot& slot = models[file.index];
        if (!load_obj(slot.model, file.path, file.scale)) return false;
        slot.texture_slot = file.texture_slot;
        slot.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
        slot.diffuse = {0.8f, 0.8f, 0.8f, 1.0f};
        slot.specular = {1.0f, 1.0f, 1.0f, 1.0f};
        slot.shininess = file.shininess;
    }
    return true;
}

int32_t logo_letter_count() {
    // Gives 0 until load_models has filled the table.
    if (models.size() <= size_t(model_logo)) return 0;
    return static_cast<int32_t>(models[model_logo].model.groups.size());
}
