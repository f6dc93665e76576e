#pragma once
#include "Engine/Core/Template.h"
#include <string>

// Object template of a catalogue entry, loaded by its resource path.
class CatalogueTemplate {
public:
    // Logs that `name`'s template is missing while `cache` is empty, then loads `path` (every call, so a
    // failed load is retried next time), stores the result in `cache` and returns it; null when it fails.
    static engine::TemplatePtr Load(const std::string& name, const std::string& path,
                                    engine::TemplatePtr& cache);
};
