#pragma once
// RawImage: a whole texture (or the `uvRect` part of it) stretched over the element's rectangle,
// for pictures made at run time (map screenshots, downloaded images). Without a texture it draws
// its colour.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RawImage : public Graphic, public ILayoutElement {
    TY_TYPE(RawImage)
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // texture coordinates, origin bottom-left

    void SetNativeSize();
    void PopulateMesh(UIMesh& mesh) override;
    const Texture* mainTexture() const override { return texture.get(); }

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
};

}  // namespace engine
