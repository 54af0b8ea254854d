#include "engine/render/FadeOut.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class FadeOutTest : public Testing::EngineFixture {
protected:
    FadeOut& Fragment(const std::shared_ptr<Material>& material, const FadeSettings& settings,
                      std::shared_ptr<FadeBudget> budget = nullptr) {
        auto& object = scene().CreateGameObject("Fragment");
        // The renderer goes on before the fade, which works on that renderer's material.
        object.AddComponent<MeshRenderer>(Meshes::Box(), material);
        return object.AddComponent<FadeOut>(settings, std::move(budget));
    }
    // Reads the material the renderer has now, which is the fade's own copy once fading has begun.
    static float Alpha(const FadeOut& fade) { return fade.GetComponent<MeshRenderer>()->material()->color().a; }
};

TEST_F(FadeOutTest, StaysOpaqueThenFadesAndShrinksOnItsOwnCopyOfTheMaterial) {
    const auto shared = Material::Lit(Color(0.2f, 0.4f, 0.9f));
    FadeOut& fade = Fragment(shared, {.lifetime = 2.0f, .opaqueShare = 0.5f, .shrink = true, .removeBelow = 0.25f});
    // A weak reference, because the object is gone by the end and a plain one would dangle.
    WeakRef<GameObject> object(fade.gameObject());
    fade.Advance(0.9f);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_FLOAT_EQ(fade.transform().localScale().x, 1.0f);
    // At 1.5 s of 2, with the first second opaque: (2 - 1.5) / 1 = 0.5, for alpha and scale alike.
    fade.Advance(0.6f);  // half way through the fade
    EXPECT_NEAR(Alpha(fade), 0.5f, 1e-4f);
    EXPECT_NEAR(fade.transform().localScale().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(shared->color().a, 1.0f) << "the shared material faded for every fragment";
    fade.Advance(0.3f);  // alpha 0.2: too faint to keep
    Step();
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(FadeOutTest, FadesWhateverMaterialTheGameSetsAfterCreation) {
    FadeOut& fade = Fragment(Material::Lit(Color::White()), {.lifetime = 1.0f, .opaqueShare = 0.0f, .removeBelow = 0.0f});
    fade.Advance(0.1f);
    const auto later = Material::Lit(Color(1.0f, 0.0f, 0.0f, 0.8f));
    // Set after the fade has already worked on the first material, so the fade has to notice the
    // change and start from this one.
    fade.GetComponent<MeshRenderer>()->material_set(later);
    fade.Advance(0.4f);
    // Half the lifetime is over, and the factor multiplies the material's own alpha: 0.8 * 0.5 =
    // 0.4.
    EXPECT_NEAR(Alpha(fade), 0.8f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(later->color().a, 0.8f);
}

// A pooled fragment: its fade hides it instead of removing it, and a restart shows it whole
// again, under the cap as a newcomer, fading the next material into the copy it already has.
TEST_F(FadeOutTest, AHidingFadeRestartsForReuseOnItsOwnMaterialCopy) {
    auto budget = std::make_shared<FadeBudget>(4);
    const FadeSettings settings{.lifetime = 1.0f, .opaqueShare = 0.5f, .removeBelow = 0.25f, .end = FadeEnd::Hide};
    FadeOut& fade = Fragment(Material::Lit(Color::White()), settings, budget);
    WeakRef<GameObject> object(fade.gameObject());
    fade.Advance(0.1f);
    const Material* copy = fade.GetComponent<MeshRenderer>()->material().get();
    EXPECT_EQ(budget->liveCount(), 1);
    fade.Advance(0.85f);  // alpha 0.1
    Step();
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(budget->liveCount(), 0) << "a hidden fragment keeps no place under the cap";

    object->transform().localScale_set(glm::vec3(1.0f));
    fade.Restart();
    object->SetActive(true);
    const auto next = Material::Lit(Color(0.0f, 1.0f, 0.0f, 0.9f));
    fade.GetComponent<MeshRenderer>()->material_set(next);
    fade.Advance(0.1f);
    EXPECT_EQ(fade.GetComponent<MeshRenderer>()->material().get(), copy);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.9f);
    EXPECT_EQ(fade.GetComponent<MeshRenderer>()->material()->color().g, 1.0f);
    EXPECT_FLOAT_EQ(fade.transform().localScale().x, 1.0f);
    EXPECT_FALSE(fade.retiring());
    EXPECT_EQ(budget->liveCount(), 1);
    EXPECT_FLOAT_EQ(next->color().a, 0.9f);
}

TEST_F(FadeOutTest, BudgetRetiresTheOldestFirstFromTheirCurrentAlpha) {
    auto budget = std::make_shared<FadeBudget>(2);
    const auto material = Material::Lit(Color::White());
    const FadeSettings settings{.lifetime = 4.0f, .opaqueShare = 0.5f, .removeBelow = 0.0f, .retireSeconds = 0.5f};
    std::vector<FadeOut*> fades;
    for (int i = 0; i < 3; ++i) {
        fades.push_back(&Fragment(material, settings, budget));
        // Far short of the 2 s that stay opaque (4 * 0.5), so a drop in alpha below can only come
        // from retiring.
        fades.back()->Advance(0.1f);
    }
    EXPECT_TRUE(fades[0]->retiring());
    EXPECT_FALSE(fades[1]->retiring());
    EXPECT_FALSE(fades[2]->retiring());
    // Three fades exist, but one that is retiring no longer counts as live.
    EXPECT_EQ(budget->liveCount(), 2);
    WeakRef<GameObject> oldest(fades[0]->gameObject());
    fades[0]->Advance(0.25f);
    // Retiring takes 0.5 s from the alpha of the moment, here 1, so 0.25 s later half is left.
    EXPECT_NEAR(fades[0]->alpha(), 0.5f, 1e-4f);
    // 0.55 s in all, past the 0.5 s of retiring. After the Step below, fades[0] points at a
    // destroyed object and must not be used again.
    fades[0]->Advance(0.3f);
    Step();
    EXPECT_EQ(oldest.get(), nullptr);
    fades.push_back(&Fragment(material, settings, budget));
    fades.back()->Advance(0.1f);
    EXPECT_TRUE(fades[1]->retiring()) << "the removed fragment left the budget; the next oldest goes";
}

TEST_F(FadeOutTest, RejectsSettingsThatCannotFade) {
    EXPECT_THROW(FadeOut({.lifetime = 0.0f}), std::invalid_argument);
    // An opaque share of 1 would leave no time in which to fade.
    EXPECT_THROW(FadeOut({.opaqueShare = 1.0f}), std::invalid_argument);
    EXPECT_THROW(FadeOut({.removeBelow = 1.0f}), std::invalid_argument);
    EXPECT_THROW(FadeOut({.retireSeconds = 0.0f}), std::invalid_argument);
    EXPECT_THROW(FadeBudget(0), std::invalid_argument);
}

}  // namespace
