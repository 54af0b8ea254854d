/*
 * Emits one item with raw pointers, which do not keep mesh or material alive.
 */
#include "engine/render/MeshRenderer.h"

namespace Engine {

void MeshRenderer::CollectDrawItems(const CameraView&, std::vector<DrawItem>& out) {
    if (mesh_ && material()) {
        out.push_back(DrawItem{mesh_.get(), material().get(), transform().localToWorldMatrix()});
    }
}

}  // namespace Engine
