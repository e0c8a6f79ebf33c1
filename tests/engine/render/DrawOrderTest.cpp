// Draw order: sorting layer, then order in layer, then hierarchy; sorting groups sort as one unit
// (nested groups too). Every sprite covers the origin, so the pixel there shows the last drawn.
#include <map>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Builds small scenes, renders them and checks the draw order in up to two ways: by the list from
// CollectInDrawOrder and by the colour left at the origin. The table test turns Node rows into
// objects, so a parent's row must come before its children's, and it clears each scene before
// building the next. The other two tests place sprites by hand and judge by the pixel. The sorting
// layer list outlives a scene, so the test that replaces it puts it back.
struct Node {
    const char* name;
    const char* parent;  // "" for a root
    bool sprite;         // has a SpriteRenderer
    bool group;          // has a SortingGroup (with the same layer and order)
    const char* layer;
    int order;
};

// Names are keys within a case, so they must be unique there. The expected list leaves out nodes
// that have only a group, and must not be empty because its last entry is looked up for the pixel
// check.
struct OrderCase {
    const char* name;
    std::vector<Node> nodes;
    std::vector<const char*> expected;  // sprites, first drawn first
};

using DrawOrder = RenderFixture;

TEST_F(DrawOrder, SortsByLayerOrderHierarchyAndGroups) {
    // In "nested groups" the roots compare first: w at -1, outer at 0, z at 1. Inside outer, y at
    // 0 goes before inner at 1, and x's -50 counts only inside inner, which gives w, y, x, z.
    const OrderCase cases[] = {
        {"layer beats order",
         {{"a", "", true, false, "Ragdoll", -5}, {"b", "", true, false, "Default", 100}},
         {"b", "a"}},
        {"order within a layer",
         {{"a", "", true, false, "Default", 3},
          {"b", "", true, false, "Default", -1},
          {"c", "", true, false, "Default", 1}},
         {"b", "c", "a"}},
        {"hierarchy breaks ties: later siblings and children on top",
         {{"p", "", true, false, "Default", 0},
          {"c1", "p", true, false, "Default", 0},
          {"c2", "p", true, false, "Default", 0},
          {"q", "", true, false, "Default", 0}},
         {"p", "c1", "c2", "q"}},
        {"a group is one unit placed by its own order",
         {{"g", "", false, true, "Default", 5},
          {"low", "g", true, false, "Default", -100},
          {"high", "g", true, false, "Default", 100},
          {"out", "", true, false, "Default", 10}},
         {"low", "high", "out"}},
        {"a group above an outside sprite keeps its low member above it",
         {{"out", "", true, false, "Default", 4},
          {"g", "", false, true, "Default", 5},
          {"low", "g", true, false, "Default", -100}},
         {"out", "low"}},
        {"a group on a sprite's own object; members keep their own layers inside",
         {{"body", "", true, true, "Ragdoll", 0},
          {"arm", "body", true, false, "Default", 50},
          {"wall", "", true, false, "Default", 1000}},
         {"wall", "arm", "body"}},
        {"nested groups",
         {{"outer", "", false, true, "Default", 0},
          {"inner", "outer", false, true, "Default", 1},
          {"x", "inner", true, false, "Default", -50},
          {"y", "outer", true, false, "Default", 0},
          {"z", "", true, false, "Default", 1},
          {"w", "", true, false, "Default", -1}},
         {"w", "y", "x", "z"}},
        {"members sort by layer inside their group",
         {{"g", "", false, true, "Default", 0},
          {"top", "g", true, false, "Ragdoll", -9},
          {"bottom", "g", true, false, "Default", 9}},
         {"bottom", "top"}},
    };
    // Colours must differ within a case, or the pixel could not tell which sprite is on top. A
    // case with more than six sprites would start to repeat them.
    const Color32 palette[] = {{200, 0, 0, 255},   {0, 200, 0, 255},   {0, 0, 200, 255},
                               {200, 200, 0, 255}, {0, 200, 200, 255}, {200, 0, 200, 255}};
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, GameObject*> made;
        std::map<const Drawable*, std::string> names;
        std::map<std::string, Color32> colours;
        for (const Node& n : c.nodes) {
            // An empty parent string means a root. For a child, at() throws if the parent's row
            // has not been handled yet.
            Transform* parent = *n.parent ? made.at(n.parent)->transform() : nullptr;
            GameObject* go = GameObject::Create(n.name, parent);
            made[n.name] = go;
            if (n.sprite) {
                // The size is read before this sprite's colour is stored, so the first sprite gets
                // entry 0, the second entry 1 and so on.
                Color32 colour = palette[colours.size() % std::size(palette)];
                auto* sr = go->AddComponent<SpriteRenderer>();
                sr->SetSprite(Solid(colour));
                sr->sortingLayerName = n.layer;
                sr->sortingOrder = n.order;
                names[sr] = n.name;
                colours[n.name] = colour;
            }
            // A node with both flags uses the same values twice: the group's place the whole unit
            // among outside sprites, the renderer's sort the sprite among the group's members.
            if (n.group) {
                auto* g = go->AddComponent<SortingGroup>();
                g->sortingLayerName = n.layer;
                g->sortingOrder = n.order;
            }
        }
        std::vector<std::string> got;
        // Drawables that this case did not make are skipped, so the comparison covers its own
        // sprites only.
        for (Drawable* d : CollectInDrawOrder())
            if (names.count(d)) got.push_back(names[d]);
        EXPECT_EQ(got, std::vector<std::string>(c.expected.begin(), c.expected.end()));
        EXPECT_TRUE(Near(At(Frame(), {0, 0}), colours.at(c.expected.back())));
        // Only roots are destroyed, relying on children going with their parent. Sprites left
        // behind would still cover the origin and could decide the next case's pixel.
        for (const Node& n : c.nodes)
            if (!*n.parent) Object::DestroyImmediate(made.at(n.name));
    }
}

TEST_F(DrawOrder, DisabledGroupNoLongerGroupsAndUnknownLayerSortsAsDefault) {
    GameObject* g = GameObject::Create("g");
    auto* group = g->AddComponent<SortingGroup>();
    // With the group on, the member counts as 10 against 5 and red is on top.
    group->sortingOrder = 10;
    SpriteRenderer* member = Place("member", Solid(kRed), {}, g->transform());
    SpriteRenderer* out = Place("out", Solid(kBlue));
    out->sortingOrder = 5;
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kRed));
    // Without the group, the member competes with its own order, still at its default and below 5,
    // so blue wins.
    group->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kBlue));

    member->sortingLayerName = "NoSuchLayer";
    member->sortingOrder = 6;
    // The red pixel below would also appear if an unknown layer sorted above Default, so the index
    // is checked on its own.
    EXPECT_EQ(member->sortingLayerIndex(), SortingLayers::IndexOf("Default"));
    EXPECT_TRUE(Near(At(Frame(), {0, 0}), kRed));
}

TEST_F(DrawOrder, AddedLayersDrawAboveEarlierOnes) {
    // Kept before Set replaces the list, so that later tests find the layers they expect.
    const std::vector<std::string> saved = SortingLayers::Names();
    SortingLayers::Set({"Background", "Default", "Ragdoll", "Effects"});
    SpriteRenderer* back = Place("back", Solid(kRed));
    back->sortingLayerName = "Background";
    // The orders pull against the layers: if order counted first, red at 1000 would cover blue at
    // -1000.
    back->sortingOrder = 1000;
    SpriteRenderer* fx = Place("fx", Solid(kBlue));
    fx->sortingLayerName = "Effects";
    fx->sortingOrder = -1000;
    Place("plain", Solid(kGreen));
    Image img = Frame();
    // Restored only after the frame is drawn, since drawing needs the new layers. The image
    // already holds the pixels for the check.
    SortingLayers::Set(saved);
    EXPECT_TRUE(Near(At(img, {0, 0}), kBlue));
}

}  // namespace
}  // namespace engine::test
