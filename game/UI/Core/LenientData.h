#pragma once
// The catalogue and the id table for the interface. Both are data assets whose every entry must
// name an existing template, so neither loads at all while some item templates are not written
// yet. The interface then reads the same files leniently: a catalogue entry whose template is
// missing keeps its icon and name but no template (its slot shows as not yet available), an id
// table entry whose template is missing is left out, and one warning names what was missing.
#include <memory>
#include <string>

#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/WorldItems.h"
#include "game/UI/Core/GameNamespaces.h"

namespace UI::Core {

class LenientData {
public:
    // The asset under `key`, else the lenient reading of that file; null (logged) when neither works.
    static std::shared_ptr<Data::WorldItems> Catalogue(const std::string& key);
    static std::shared_ptr<Data::ItemIdMapping> IdTable(const std::string& key);
};

}  // namespace UI::Core
