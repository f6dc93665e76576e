/*
 * Loads an object template by resource path into the caller's cache slot.
 */
#include "Game/Foundation/CatalogueTemplate.h"
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Debug.h"

engine::TemplatePtr CatalogueTemplate::Load(const std::string& name, const std::string& path,
                                            engine::TemplatePtr& cache) {
    if (!cache) engine::Debug::Log(name + " template is missing, loading it from '" + path + "'");
    // An empty path skips the loader and sets the slot to null, even if it held a template.
    cache = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    return cache;
}
