/*
 * Draws a textured quad over the element's rectangle and takes its preferred size from the texture
 * pixels that uvRect covers.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(RawImage) {
    type.Base<Graphic>();
}

float RawImage::preferredWidth() const {
    // A texture 256 wide with a uvRect width of 0.5 gives 128. No texture gives 0, which still
    // counts as an answer in layout.
    return texture ? texture->width() * uvRect.width : 0;
}
float RawImage::preferredHeight() const {
    return texture ? texture->height() * uvRect.height : 0;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferredHeight());
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    if (RectTransform* rt = rectTransform()) mesh.AddQuad(rt->rect(), uvRect, color);
}

}  // namespace engine
