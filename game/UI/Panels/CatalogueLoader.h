#pragma once
// The HUD's catalogue. The shipped catalogue is a data asset whose every entry must name an existing
// template, so it does not load at all while some item templates are not written yet. The HUD then
// reads the same file leniently: an entry whose template is missing keeps its icon and name but no
// template (its slot shows as not yet available), and one warning names the missing templates.
#include <memory>
#include <string>

#include "game/Core/Data/WorldItems.h"

namespace UI::Panels {

class CatalogueLoader {
public:
    // The asset under `key`, else the lenient reading of that file; null (logged) when neither works.
    static std::shared_ptr<::Core::Data::WorldItems> Load(const std::string& key);
};

}  // namespace UI::Panels
